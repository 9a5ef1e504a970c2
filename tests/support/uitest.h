#pragma once

// Support for the widget tests of the program's windows: a fresh run of the program per test,
// the six windows by name, and the main window as a user works it; the boxes, activation and
// clicks of tests/support/widgettest.h as well.

#include "tests/support/widgettest.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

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

// One of the six windows by the name of its program-wide reference ("FrmVelquor" …), not by
// its objectName, so a test can still check that; nullptr for any other name.
QWidget* windowNamed(const QString& name);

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

} // namespace uitest
