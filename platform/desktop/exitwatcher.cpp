#include "platform/desktop/exitwatcher.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace platform {

namespace {
const QEvent::Type kRunPendingExit = QEvent::Type(QEvent::registerEventType());
} // namespace

ExitWatcher::ExitWatcher(QWidget* window)
    : window_(window)
{
    connect(qApp, &QApplication::focusChanged, this, &ExitWatcher::focusChanged);
    window_->installEventFilter(this);
    qApp->installEventFilter(this);
}

ExitWatcher::~ExitWatcher()
{
    // The window's base destructor moves the focus away; nobody must hear of it any more,
    // from the application or from the native window.
    window_->removeEventFilter(this);
    qApp->removeEventFilter(this);
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    if (QWindow* handle = window_->windowHandle())
        disconnect(handle, &QWindow::focusObjectChanged, this, nullptr);
}

void ExitWatcher::watch(QWidget* field, std::function<void()> exit)
{
    fields_.push_back({ field, std::move(exit) });
}

void ExitWatcher::deferInto(QWidget* container)
{
    container_ = container;
}

bool ExitWatcher::isInputToWindow(QObject* receiver, const QEvent* event) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
        break;
    default:
        return false;
    }
    // Events a widget passes on while it handles one (a key the grid hands to the editor it
    // opened) belong to that one.
    if (!event->spontaneous() || !receiver->isWidgetType())
        return false;
    return static_cast<QWidget*>(receiver)->window() == window_;
}

bool ExitWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // The user goes on in the window: the exit of the field left comes first.
    if (pendingExit_ && isInputToWindow(watched, event))
        runPendingExit();
    // Another window's modal loop held the exit back; it has ended.
    if (pendingExit_ && watched == window_ && event->type() == QEvent::WindowUnblocked)
        QCoreApplication::postEvent(this, new QEvent(kRunPendingExit), Qt::HighEventPriority);
    // The native window exists from the first showing on; its focus object changes also
    // while no window manager has made it the active window.
    if (watched == window_ && event->type() == QEvent::Show)
        if (QWindow* handle = window_->windowHandle())
            connect(handle, &QWindow::focusObjectChanged, this, &ExitWatcher::windowFocusMoved,
                Qt::UniqueConnection);
    return QObject::eventFilter(watched, event);
}

void ExitWatcher::focusChanged(QWidget* /*old*/, QWidget* now)
{
    // The application's focus moves into the window only while it is active.
    if (now && now->window() == window_)
        focusMovedWithinWindow(now);
}

void ExitWatcher::windowFocusMoved(QObject* now)
{
    // While the window is active the application's own signal follows, once the focus
    // events have been sent; an exit run from here would be undone by them.
    if (!window_->isActiveWindow() && now && now->isWidgetType())
        focusMovedWithinWindow(static_cast<QWidget*>(now));
}

void ExitWatcher::focusMovedWithinWindow(QWidget* now)
{
    // Out of the container, the hand-over that deferred an exit is over.
    if (!container_ || !now || (now != container_ && !container_->isAncestorOf(now)))
        runPendingExit();
    QWidget* old = lastFocus_;
    lastFocus_ = now;
    // A window that is closing hands its focus on too: nobody left a field.
    if (movingFocus_ || old == now || !window_->isVisible())
        return;
    const auto left
        = std::find_if(fields_.begin(), fields_.end(), [old](const Field& f) { return f.field == old; });
    if (left == fields_.end())
        return;
    const std::function<void()>& exit = left->exit;
    // Qt is still handing the focus to the container's child: a box shown or a focus moved
    // now would delete that child under it. The exit runs once that focus change is over.
    // Posted ahead of the events already waiting, which may open another window.
    if (now && container_ && now != container_ && container_->isAncestorOf(now)) {
        pendingExit_ = exit;
        QCoreApplication::postEvent(this, new QEvent(kRunPendingExit), Qt::HighEventPriority);
    } else {
        exit();
    }
}

bool ExitWatcher::event(QEvent* event)
{
    if (event->type() == kRunPendingExit) {
        runPendingExit();
        return true;
    }
    return QObject::event(event);
}

void ExitWatcher::runPendingExit()
{
    if (!pendingExit_)
        return;
    // Inside another window's modal loop the user is not where the field was left: the exit
    // waits until the window is worked in again.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window_)
        return;
    const std::function<void()> exit = std::exchange(pendingExit_, nullptr);
    // The child closes first, the focus back in the container: a box that took the activation
    // from an open editor would close it and leave the container the window's focus unseen.
    QWidget* focused = QApplication::focusWidget();
    if (focused && container_->isAncestorOf(focused))
        moveFocus(container_);
    exit();
}

void ExitWatcher::moveFocus(QWidget* target)
{
    const bool wasMoving = std::exchange(movingFocus_, true);
    target->setFocus(Qt::OtherFocusReason);
    movingFocus_ = wasMoving;
}

} // namespace platform
