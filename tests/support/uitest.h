#pragma once

// Support for the widget tests: a fresh run of the program per test, message boxes that the
// test expects (answered and recorded) and a guard that fails a test on any other box, and
// the Alt accelerators, which fire only in the active window and click about 100 ms later.

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace uitest {

// Zero state, fresh generator, the six windows created hidden, the main window shown and
// active. Destroys them again at the end of the test.
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
};

// Base of the widget test classes: a fresh run for every test function, and a failure for
// any message box that the test did not expect.
class ProgramTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<Program> program_;
};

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

// One of the six windows by the name of its program-wide reference ("FrmVelquor" …), not by
// its objectName, so a test can still check that; nullptr for any other name.
QWidget* windowNamed(const QString& name);

void activate(QWidget* window);
// Alt+letter to the active window, then waits until the accelerator's delayed click (if an
// enabled button took the letter) has run.
void pressAlt(QWidget* window, char letter);
// Moves the focus the way a user does: a mouse click into the widget.
void clickInto(QWidget* widget);
// Clicks a check box on its indicator, where a user's click lands.
void clickIndicator(QWidget* box);

// The main window as a user works it. A field that its exit refuses shows a box: wrap the
// call in expectBox().
// Types `text` over the order field's text and leaves the field with Tab.
void enterOrder(const QString& text);
// Clicks into the count field, types `text` over its text and leaves it for the grid.
void enterCount(const QString& text);
// Writes the main grid's cells row by row from (0, 0); the counts stay as they are.
void setCells(const QList<QStringList>& rows);
// The shown cells of the main grid: cells joined by "|", rows by " / ".
QString gridText();
// Resizes the main grid to the rows given as "a|b / c|d" and writes their cells.
void showGrid(const QString& rows);
// The main window's BitDetMat, BitRandMat, BitProMat, BitLimpar, BitSalvar and BitAbrir as
// 1 (enabled) or 0, in that order.
QString buttonStates();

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
