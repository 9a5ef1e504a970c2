/*
 * Keeps the bound in the global Estado, and stores the colour before emitting, so slots calling
 * gridColor() see the new one.
 */
#include "ui/settings.h"

#include "state/estado.h"

Settings::Settings(QObject* parent)
    : QObject(parent)
{
}

std::int32_t Settings::bound() const
{
    return Estado.MaxRand;
}

void Settings::setBound(std::int32_t bound)
{
    Estado.MaxRand = bound;
}

void Settings::saveGridLook(const QColor& color, const QFont& font)
{
    gridColor_ = color;
    emit gridLookSaved(color, font);
}
