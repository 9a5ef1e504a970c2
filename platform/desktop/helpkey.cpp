/*
 * Two jobs share the use of event filters. The application-wide filter catches F1 before the
 * focused widget gets it and hands the window and focus widget to a replaceable callback. The
 * other functions keep one modeless window usable beside modal ones by making its native window a
 * transient child of the modal's. That link is set when the window is shown, and again from a
 * filter on the window whenever a modal blocks it later.
 */
#include "platform/desktop/helpkey.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace platform {

namespace {

// HelpKey declares no Q_OBJECT, so findChild matches it by this name alone; no other direct child
// of the application may carry it.
constexpr const char* kFilterName = "helpKey";

class HelpKey : public QObject {
public:
    HelpKey(QObject* parent, HelpOpener open)
        : QObject(parent)
        , open_(std::move(open))
    {
    }
    void setOpener(HelpOpener open) { open_ = std::move(open); }

protected:
    // The key reaches the focused widget first; its window is the one the user is in.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is ignored, but Shift+F1 or Ctrl+F1 passes through untouched.
        if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* window = widget->window();
        // The focus widget is application-wide: when it is null or lies in another window, the
        // receiving widget stands in for it.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != window)
            focus = widget;
        if (open_)
            open_(window, focus);
        // Ends the delivery even with an empty opener, so neither the widget nor its parents see
        // the key.
        return true;
    }

private:
    HelpOpener open_;
};

// A blocked window is told so; the modal window that blocks it is the active modal one by the
// time the event loop turns.
class Unblocker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked && watched->isWidgetType()) {
            // The queued call runs later, when the window may already be destroyed; the guarded
            // pointer is then null.
            QPointer<QWidget> window = static_cast<QWidget*>(watched);
            QMetaObject::invokeMethod(
                this,
                [window] {
                    QWidget* modal = QApplication::activeModalWidget();
                    if (window && window->isVisible() && modal && modal != window && window->windowHandle()
                        && modal->windowHandle())
                        window->windowHandle()->setTransientParent(modal->windowHandle());
                },
                Qt::QueuedConnection);
        }
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            // Closed while it held the activation: back to the modal window it was used beside,
            // else to the window it belongs to, as a window manager would.
            auto* window = static_cast<QWidget*>(watched);
            QWidget* back = QApplication::activeModalWidget();
            if (!back && window->parentWidget())
                back = window->parentWidget()->window();
            if (window->isWindow() && window->windowHandle()
                && window->windowHandle() == QGuiApplication::focusWindow() && back && back != window
                && back->isVisible())
                back->activateWindow();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void routeHelpKey(QCoreApplication& app, HelpOpener open)
{
    const QString name = QString::fromLatin1(kFilterName);
    if (auto* filter = app.findChild<HelpKey*>(name, Qt::FindDirectChildrenOnly)) {
        filter->setOpener(std::move(open));
        return;
    }
    auto* filter = new HelpKey(&app, std::move(open));
    filter->setObjectName(name);
    app.installEventFilter(filter);
}

void stayUsableAboveModals(QWidget* window)
{
    // The window owns its filter. Each call adds another one, so call this once per window.
    window->installEventFilter(new Unblocker(window));
}

void showAboveModal(QWidget* window)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == window)
        modal = nullptr;
    // Showing comes first because the native handles linked below may not exist before it.
    window->show();
    if (modal && window->windowHandle() && modal->windowHandle())
        window->windowHandle()->setTransientParent(modal->windowHandle());
    else if (!modal && window->windowHandle() && window->parentWidget())
        window->windowHandle()->setTransientParent(window->parentWidget()->window()->windowHandle());
    window->raise();
    window->activateWindow();
}

} // namespace platform
