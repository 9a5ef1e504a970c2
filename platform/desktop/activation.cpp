#include "platform/desktop/activation.h"

#include "platform/desktop/appfilter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace platform {

namespace {

class ActivationReturn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            auto* closing = static_cast<QWidget*>(watched);
            QWidget* opener = closing->parentWidget() ? closing->parentWidget()->window() : nullptr;
            // Only the window that holds the activation gives it back; one hidden while
            // another application is in front takes nothing from it. (By now the widget
            // layer has already let the activation go; the window system has not.)
            if (closing->isWindow() && closing->isModal() && closing->windowHandle()
                && closing->windowHandle() == QGuiApplication::focusWindow() && opener && opener->isVisible())
                opener->activateWindow();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void returnActivationOnClose(QCoreApplication& app)
{
    installOncePerApplication<ActivationReturn>(app, "activationReturn");
}

} // namespace platform
