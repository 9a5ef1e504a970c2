#pragma once

// A field's exit event, which Qt widgets lack: the focus leaving a watched field for another
// control of the same window runs that field's exit handler. A message box, another window or
// another application taking the activation leaves the window's own focus where it was, so it
// is no exit; the window's focus is followed also while the window is not active, so that
// leaving a field does not depend on anyone activating it.
//
//     exits_ = std::make_unique<platform::ExitWatcher>(this);
//     exits_->watch(ui->EdtOrd1, [this] { EdtOrd1Exit(); });
//     exits_->deferInto(ui->GridMat);
//     exits_->moveFocus(ui->GridMat); // a handler's own move: no exit

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

namespace platform {

class ExitWatcher : public QObject {
public:
    // Watches `window`'s focus; the window outlives the watcher.
    explicit ExitWatcher(QWidget* window);
    ~ExitWatcher() override;

    void watch(QWidget* field, std::function<void()> exit);
    // A container whose children take the focus while a field still has it (a grid's cell
    // editor, opened by a key sent straight to the grid): an exit towards one of them runs once
    // Qt has finished handing the focus over, after the focus has gone back to the container.
    // It runs in this window before anything else happens there: before events already
    // waiting, and at the latest before the window's next input or focus move; never while
    // another window's modal loop runs.
    void deferInto(QWidget* container);
    // Focus moves made by the handlers themselves are not the user leaving a field: they run
    // no exit handler.
    void moveFocus(QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void focusChanged(QWidget* old, QWidget* now);
    // The deferred exit, if one waits and no other window is modal over this one.
    void runPendingExit();
    bool isInputToWindow(QObject* receiver, const QEvent* event) const;
    void windowFocusMoved(QObject* now);
    void focusMovedWithinWindow(QWidget* now);

    struct Field {
        QWidget* field;
        std::function<void()> exit;
    };
    QWidget* window_;
    QWidget* container_ = nullptr;
    std::vector<Field> fields_;
    bool movingFocus_ = false;
    std::function<void()> pendingExit_;
    // The control that last held the window's focus.
    QPointer<QWidget> lastFocus_;
};

} // namespace platform
