#include "platform/desktop/accelerators.h"

#include "platform/desktop/appfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace platform {

namespace {

class UnusedAltKeys : public QObject {
public:
    using QObject::QObject;

protected:
    // Shortcuts are matched before the key press is delivered, so a press that reaches here
    // found no enabled accelerator.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers mods = key->modifiers();
            if ((mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier))
                && !key->text().isEmpty() && key->text().at(0).isPrint())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void swallowUnusedAltKeys(QCoreApplication& app)
{
    installOncePerApplication<UnusedAltKeys>(app, "unusedAltKeys");
}

} // namespace platform
