#pragma once

// Support for the tests of widgets, with or without the program's windows: message boxes that
// the test expects (answered and recorded) and a guard that fails a test on any other box,
// activation, the Alt accelerators, which fire only in the active window and click about
// 100 ms later, and clicks where a user's land. It needs the platform layer alone.

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace uitest {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Runs `action`, which must open exactly one message box; answers it with OK and returns
// what it showed. A test that sees no box, or more than one, fails.
SeenBox expectBox(const std::function<void()>& action);

// Runs `action`, which must open the modal dialog `dialog`; `whileOpen` runs inside the
// dialog's own loop (it should close the dialog, else the dialog is rejected afterwards).
void whileModal(QWidget* dialog, const std::function<void()>& action, const std::function<void()>& whileOpen);

// Fails the current test when a message box opens that no expectBox() is waiting for; such a
// box is closed so the test does not hang. Install once per test (init), check in cleanup.
void watchForUnexpectedBoxes();
QStringList unexpectedBoxes(); // and forgets them

void activate(QWidget* window);
// Alt+letter to the active window, then waits until the accelerator's delayed click (if an
// enabled button took the letter) has run.
void pressAlt(QWidget* window, char letter);
// Moves the focus the way a user does: a mouse click into the widget.
void clickInto(QWidget* widget);
// Clicks a check box on its indicator, where a user's click lands.
void clickIndicator(QWidget* box);

// The controls of a window: its named widgets, without the parts that Qt builds inside its
// own widgets (viewports, scroll bars, the spin box's editor), which it names "qt_…", and
// without the windows that have it as their parent.
QList<QWidget*> controlsOf(QWidget* window);

// A window's control by its objectName; nullptr when it has none of that name and type.
template <class T = QWidget> T* control(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

} // namespace uitest
