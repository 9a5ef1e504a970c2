/*
 * Opens and closes the program around a test and works its main window through simulated clicks
 * and keys, or straight through the grid's store where no typing is wanted. Program applies the
 * application set-up on first use, opens the windows and waits for FrmVelquor to become active;
 * ProgramTest holds one Program per test function. The helpers that work the main window reach it
 * through FrmVelquor, so they need a Program that is still alive.
 */
#include "tests/support/uitest.h"

#include "app/startup.h"
#include "platform/grid/textgridview.h"
#include "platform/widgets/speedbutton.h"
#include "tests/support/grids.h"
#include "ui/UAbrir.h"
#include "ui/UConfig.h"
#include "ui/UProb.h"
#include "ui/USalvar.h"
#include "ui/USobre.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <utility>

namespace uitest {
namespace {

// Run by hand, a widget test still needs no display: the offscreen platform unless one is
// named. Set before QTEST_MAIN creates the application.
[[maybe_unused]] const bool g_beforeTheApplication = [] {
    app::beforeApplication(app::Run::Harness);
    return true;
}();

// The program's own application set-up, once per test process.
void setUpOnce()
{
    // Runs with the first Program rather than at static initialisation, because it needs qApp;
    // later Programs skip it.
    static const bool done = [] {
        app::setUpApplication(*qApp, app::Run::Harness);
        return true;
    }();
    (void)done;
}

} // namespace

Program::Program()
{
    setUpOnce();
    app::openProgram(app::Run::Harness);
    activate(FrmVelquor);
}

Program::~Program()
{
    app::closeProgram();
    QCoreApplication::processEvents();
}

void ProgramTest::init()
{
    // Starts before the program opens, so a box shown during the opening counts as unexpected too.
    watchForUnexpectedBoxes();
    program_ = std::make_unique<Program>();
}

void ProgramTest::cleanup()
{
    // Closed before the list is read, so that a box from the closing is reported as well.
    program_.reset();
    QCOMPARE(unexpectedBoxes(), QStringList());
}

QWidget* windowNamed(const QString& name)
{
    const std::pair<const char*, QWidget*> windows[] = {
        { "FrmVelquor", FrmVelquor },
        { "FrmProb", FrmProb },
        { "FrmSobre", FrmSobre },
        { "FrmConfig", FrmConfig },
        { "FrmSalvar", FrmSalvar },
        { "FrmAbrir", FrmAbrir },
    };
    for (const auto& [reference, window] : windows)
        if (name == QLatin1String(reference))
            return window;
    return nullptr;
}

void enterOrder(const QString& text)
{
    QLineEdit* field = FrmVelquor->EdtOrd1();
    clickInto(field);
    if (QApplication::focusWidget() != field) // leaving the count field sent it into the grid
        clickInto(field);
    // Emptied before typing, so that an empty `text` leaves the field blank instead of keeping its
    // old value.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

void enterCount(const QString& text)
{
    QLineEdit* field = FrmVelquor->EdtNume();
    clickInto(field);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    clickInto(FrmVelquor->GridMat()->viewport());
}

void setCells(const QList<QStringList>& rows)
{
    core::TextGrid& grid = FrmVelquor->GridMat()->store();
    core::TextGrid::Batch batch(grid);
    // The input is indexed row first, setCell() takes the column first: rows[0][1] lands in column
    // 1 of row 0. Rows may differ in length.
    for (int row = 0; row < rows.size(); ++row)
        for (int col = 0; col < rows[row].size(); ++col)
            grid.setCell(col, row, rows[row][col].toStdString());
}

QString gridText()
{
    return QString::fromStdString(core::toString(FrmVelquor->GridMat()->store()));
}

void showGrid(const QString& rows)
{
    // Parsed into a separate grid first, which supplies the counts: "a|b / c|d" sets 2 columns and
    // 2 rows before the cells are written.
    const core::TextGrid given = gridtest::gridOf(rows);
    core::TextGrid& grid = FrmVelquor->GridMat()->store();
    grid.setColCount(given.colCount());
    grid.setRowCount(given.rowCount());
    core::TextGrid::Batch batch(grid);
    for (int row = 0; row < given.rowCount(); ++row)
        for (int col = 0; col < given.colCount(); ++col)
            grid.setCell(col, row, given.cell(col, row));
}

QString buttonStates()
{
    QString states;
    // A result of "100100" means that BitDetMat and BitLimpar are enabled and the other four are
    // not.
    for (const QWidget* button :
        { static_cast<QWidget*>(FrmVelquor->BitDetMat()), static_cast<QWidget*>(FrmVelquor->BitRandMat()),
            static_cast<QWidget*>(FrmVelquor->BitProMat()), static_cast<QWidget*>(FrmVelquor->BitLimpar()),
            static_cast<QWidget*>(FrmVelquor->BitSalvar()), static_cast<QWidget*>(FrmVelquor->BitAbrir()) })
        states += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

} // namespace uitest
