/*
 * Keeps the bound in the program state and the grid's look here, announcing each saved look by
 * signal.
 */
#include "ui/settings.h"

#include "state/programstate.h"

Settings::Settings(ProgramState& state, QObject* parent)
    : QObject(parent)
    , state_(state)
{
}

std::int32_t Settings::bound() const
{
    return state_.Estado.MaxRand;
}

void Settings::setBound(std::int32_t bound)
{
    state_.Estado.MaxRand = bound;
}

void Settings::saveGridLook(const QColor& color, const QFont& font)
{
    // Stored first, so a slot that calls gridColor() gets the new colour.
    gridColor_ = color;
    emit gridLookSaved(color, font);
}
