// The main window worked as a user works it: the order and count fields and their exits,
// the enabling of the buttons, clear, the random fill, the determinant, print, the
// accelerators and pasting into the grid.

#include "platform/grid/textgridview.h"
#include "platform/widgets/resultfield.h"
#include "platform/widgets/speedbutton.h"
#include "state/estado.h"
#include "tests/support/uitest.h"
#include "ui/UAbrir.h"
#include "ui/UConfig.h"
#include "ui/UProb.h"
#include "ui/USalvar.h"
#include "ui/USobre.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>

// Memory that runs out on request: once armed, the allocations of at least kLarge bytes that
// remain allowed are counted down, and the next one throws as an exhausted heap does.
namespace {
constexpr std::size_t kLarge = 64 * 1024;
std::atomic<int> largeAllocationsLeft { -1 }; // -1: none fails
} // namespace

void* operator new(std::size_t size)
{
    if (size >= kLarge && largeAllocationsLeft.load() >= 0 && largeAllocationsLeft.fetch_sub(1) == 0)
        throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

using uitest::buttonStates;
using uitest::control;
using uitest::enterCount;
using uitest::enterOrder;
using uitest::expectBox;
using uitest::gridText;

namespace {

TFrmVelquor* velquor()
{
    return FrmVelquor;
}

core::TextGrid& store()
{
    return FrmVelquor->GridMat()->store();
}

QString gridSize()
{
    return QStringLiteral("%1x%2").arg(store().colCount()).arg(store().rowCount());
}

void chooseType(int item)
{
    control<QRadioButton>(FrmConfig, item == 0 ? "RdgTipoInteiro" : "RdgTipoReal")->setChecked(true);
}

void hoverRandMat()
{
    QTest::mouseMove(velquor()->BitRandMat(), velquor()->BitRandMat()->rect().center());
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), velquor()->BitRandMat()->mapToGlobal(QPointF(5, 5)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(velquor()->BitRandMat(), &move);
}

// Runs the steps of a short script: "order=3", "count=x", "clear", "experiment", "closeResults"
// (by its button), "titleCloseResults" (by the title bar). A refused order answers its box.
void runSteps(const QString& script)
{
    for (const QString& step : script.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (step.startsWith(QLatin1String("order="))) {
            const QString text = step.mid(6);
            if (text.isEmpty())
                expectBox([&] { enterOrder(text); });
            else
                enterOrder(text);
        } else if (step.startsWith(QLatin1String("count="))) {
            enterCount(step.mid(6));
        } else if (step == QLatin1String("clear")) {
            velquor()->BitLimpar()->click();
        } else if (step == QLatin1String("closeResults") || step == QLatin1String("titleCloseResults")) {
            const bool byButton = step == QLatin1String("closeResults");
            uitest::whileModal(
                FrmProb, [] { velquor()->BitProMat()->click(); },
                [byButton] {
                    if (byButton)
                        control<QAbstractButton>(FrmProb, "BitFechar")->click();
                    else
                        FrmProb->close();
                });
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

} // namespace

class TestUVelquor : public uitest::ProgramTest {
    Q_OBJECT

private slots:
    void startsWithOneEmptyCellAndTheFocusInTheOrder();
    void stateTable_data();
    void stateTable();
    void orderRefused_data();
    void orderRefused();
    void emptyOrderKeepsTheFocus_data();
    void emptyOrderKeepsTheFocus();
    void losingActivationIsNoExit();
    void enterLeavesAField_data();
    void enterLeavesAField();
    void keysReachEveryField_data();
    void keysReachEveryField();
    void keyStraightToTheGridWhileTheOrderIsRefused_data();
    void keyStraightToTheGridWhileTheOrderIsRefused();
    void exitIntoTheGridWaitsForAnotherWindow();
    void closingWindowRunsNoExit();
    void exitsHoldInAWindowThatIsNotActive();
    void orderAccepted_data();
    void orderAccepted();
    void determinantBelongsToTheMatrixShown();
    void clearEmptiesEveryStoredCell();
    void clearWithoutAnIntegerOrderStillClears();
    void countFieldClick();
    void countFieldExit_data();
    void countFieldExit();
    void shortFieldsHoldTheirLength_data();
    void shortFieldsHoldTheirLength();
    void fillFromAFreshGenerator_data();
    void fillFromAFreshGenerator();
    void fillRefusals();
    void hoverHint_data();
    void hoverHint();
    void hoverWithoutAnIntegerBoundShowsNothing();
    void determinantThroughTheButton();
    void determinantErrorShowsItsBox();
    void determinantReadsTheOrderAsTyped();
    void determinantPointsAtTheUnreadableCell_data();
    void determinantPointsAtTheUnreadableCell();
    void determinantFieldShowsItsBeginning_data();
    void determinantFieldShowsItsBeginning();
    void determinantFieldIsReadableAndCopiedWhole();
    void printAnnouncesItIsNotReady();
    void buttonsOpenTheirWindows_data();
    void buttonsOpenTheirWindows();
    void accelerators();
    void paste_data();
    void paste();
    void pasteOutOfMemoryChangesNothing();
    void commandsAreUndoSteps_data();
    void commandsAreUndoSteps();
    void undoKeepsTheOrderAndTheGridTogether_data();
    void undoKeepsTheOrderAndTheGridTogether();
    void undoGivesBackTheDeterminant_data();
    void undoGivesBackTheDeterminant();
    void commandOverAnOpenEditorUndoesInTwoSteps_data();
    void commandOverAnOpenEditorUndoesInTwoSteps();
    void ctrlTabLeavesTheGridForTheOrder();
};

void TestUVelquor::startsWithOneEmptyCellAndTheFocusInTheOrder()
{
    QCOMPARE(gridSize(), QStringLiteral("1x1"));
    QCOMPARE(gridText(), QString());
    QCOMPARE(QApplication::focusWidget(), velquor()->EdtOrd1());
    QVERIFY(!velquor()->GridMat()->scrollBarsBoth());
    QCOMPARE(velquor()->windowTitle(), QStringLiteral("Velquor "));
    QCOMPARE(Estado.MaxRand, 20);
}

void TestUVelquor::stateTable_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("buttons"); // DetMat RandMat ProMat Limpar Salvar Abrir
    QTest::addColumn<bool>("scrollBars");

    QTest::newRow("window created") << ""
                                    << "000010" << false;
    QTest::newRow("order 3 accepted") << "order=3"
                                      << "110110" << false;
    QTest::newRow("order 5: no bars") << "order=5"
                                      << "110110" << false;
    QTest::newRow("order 6: both bars") << "order=6"
                                        << "110110" << true;
    QTest::newRow("order 6 then 2 keeps the bars") << "order=6,order=2"
                                                   << "110110" << true;
    QTest::newRow("order 0 enables the three") << "order=0"
                                               << "110110" << false;
    QTest::newRow("order -3 enables the three") << "order=-3"
                                                << "110110" << false;
    QTest::newRow("empty order changes nothing") << "order="
                                                 << "000010" << false;
    QTest::newRow("count left with text") << "order=3,count=x"
                                          << "111110" << false;
    QTest::newRow("count left empty") << "order=3,count="
                                      << "110110" << false;
    QTest::newRow("clear") << "order=3,count=x,clear"
                           << "000011" << false;
    QTest::newRow("clear keeps the bars") << "order=7,clear"
                                          << "000011" << true;
    QTest::newRow("results closed by its button") << "order=2,count=5,closeResults"
                                                  << "000010" << false;
    QTest::newRow("results closed by the title bar") << "order=2,count=5,titleCloseResults"
                                                     << "111110" << false;
}

void TestUVelquor::stateTable()
{
    QFETCH(QString, steps);
    QFETCH(QString, buttons);
    QFETCH(bool, scrollBars);

    runSteps(steps);
    QCOMPARE(buttonStates(), buttons);
    QCOMPARE(velquor()->GridMat()->scrollBarsBoth(), scrollBars);
    QVERIFY(velquor()->GridMat()->isEnabled());
    QVERIFY(!velquor()->EdtDete()->isEnabled());
}

void TestUVelquor::orderRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("focusBack");

    QTest::newRow("empty") << ""
                           << "Favor Informar a ordem da matriz." << true;
    QTest::newRow("ab") << "ab"
                        << "'ab' is not a valid integer value." << false;
    QTest::newRow("11") << "11"
                        << "A ordem máxima da matriz é 10." << true;
    QTest::newRow("99") << "99"
                        << "A ordem máxima da matriz é 10." << true;
}

void TestUVelquor::orderRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, focusBack);

    enterOrder(QStringLiteral("2"));
    store().setCell(0, 0, "7");
    const uitest::SeenBox box = expectBox([&] { enterOrder(text); });
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text, message);
    QCOMPARE(box.buttons, QStringList { QStringLiteral("OK") });
    QCOMPARE(velquor()->EdtOrd2()->text(), text);
    QCOMPARE(gridSize(), QStringLiteral("2x2"));
    QCOMPARE(gridText(), QStringLiteral("7| / |"));
    QCOMPARE(buttonStates(), QStringLiteral("110110"));
    QCOMPARE(QApplication::focusWidget() == velquor()->EdtOrd1(), focusBack);
}

void TestUVelquor::emptyOrderKeepsTheFocus_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Tab") << "tab";
    QTest::newRow("click into the grid") << "grid";
    QTest::newRow("click into the count") << "count";
}

void TestUVelquor::emptyOrderKeepsTheFocus()
{
    QFETCH(QString, how);
    const uitest::SeenBox box = expectBox([&] {
        if (how == QLatin1String("tab"))
            QTest::keyClick(velquor()->EdtOrd1(), Qt::Key_Tab);
        else if (how == QLatin1String("grid"))
            uitest::clickInto(velquor()->GridMat()->viewport());
        else
            uitest::clickInto(velquor()->EdtNume());
    });
    QCOMPARE(box.text, QStringLiteral("Favor Informar a ordem da matriz."));
    QTRY_COMPARE(QApplication::focusWidget(), velquor()->EdtOrd1());
    QCOMPARE(buttonStates(), QStringLiteral("000010"));
}

void TestUVelquor::losingActivationIsNoExit()
{
    // A box taking the activation from the order field runs no exit.
    uitest::clickInto(velquor()->EdtOrd1());
    QTest::keyClicks(velquor()->EdtOrd1(), QStringLiteral("3"));
    expectBox([] { control<QAbstractButton>(velquor(), "BitImprimir")->click(); });
    QCOMPARE(velquor()->EdtOrd2()->text(), QString());
    QCOMPARE(gridSize(), QStringLiteral("1x1"));
    QTRY_COMPARE(QApplication::focusWidget(), velquor()->EdtOrd1());
}

void TestUVelquor::enterLeavesAField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box"); // the exit's box, if it refuses
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("states");
    QTest::newRow("order 3") << "EdtOrd1"
                             << "3"
                             << ""
                             << "3x3"
                             << "110110";
    QTest::newRow("order empty") << "EdtOrd1"
                                 << ""
                                 << "Favor Informar a ordem da matriz."
                                 << "1x1"
                                 << "000010";
    QTest::newRow("count") << "EdtNume"
                           << "x"
                           << ""
                           << "1x1"
                           << "111110";
}

// Enter does what Tab does: the exit runs, and an accepted field sends the focus to the grid.
void TestUVelquor::enterLeavesAField()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, box);
    QFETCH(QString, size);
    QFETCH(QString, states);
    auto* edit = control<QLineEdit>(velquor(), qPrintable(field));
    if (edit == velquor()->EdtNume()) {
        enterOrder(QStringLiteral("1"));
        uitest::clickInto(edit);
    }
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    edit->setText(text);
    if (box.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), velquor()->GridMat());
    } else {
        QCOMPARE(expectBox([&] { QTest::keyClick(edit, Qt::Key_Return); }).text, box);
        QTRY_COMPARE(QApplication::focusWidget(), edit);
    }
    QCOMPARE(gridSize(), size);
    QCOMPARE(buttonStates(), states);
}

void TestUVelquor::keysReachEveryField_data()
{
    QTest::addColumn<QString>("keys"); // n: Ctrl+Tab, p: Ctrl+Shift+Tab, a: Alt+N
    QTest::addColumn<QStringList>("focus"); // after each key
    const QString ord1 = QStringLiteral("EdtOrd1");
    const QString grid = QStringLiteral("GridMat");
    const QString nume = QStringLiteral("EdtNume");
    QTest::newRow("forwards round") << "nnnn" << QStringList { grid, nume, ord1, grid };
    QTest::newRow("backwards round") << "ppp" << QStringList { nume, grid, ord1 };
    QTest::newRow("Alt+N from the order") << "a" << QStringList { nume };
    QTest::newRow("Alt+N from the grid") << "na" << QStringList { grid, nume };
}

// Ctrl+Tab, Ctrl+Shift+Tab and Alt+N reach the count field, which Tab never does; the order
// field left this way runs its exit, as with Tab.
void TestUVelquor::keysReachEveryField()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, focus);
    velquor()->EdtOrd1()->setText(QStringLiteral("4"));
    QTRY_COMPARE(QApplication::focusWidget(), velquor()->EdtOrd1());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QWidget* from = QApplication::focusWidget();
        if (keys[i] == u'n')
            QTest::keyClick(from, Qt::Key_Tab, Qt::ControlModifier);
        else if (keys[i] == u'p')
            QTest::keyClick(from, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClick(from, Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus[i]);
    }
    QCOMPARE(gridSize(), QStringLiteral("4x4"));
    QCOMPARE(velquor()->EdtNume()->text(), QString());
}

void TestUVelquor::keyStraightToTheGridWhileTheOrderIsRefused_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "Favor Informar a ordem da matriz.";
    QTest::newRow("too large") << "11"
                               << "A ordem máxima da matriz é 10.";
    QTest::newRow("no integer") << "ab"
                                << "'ab' is not a valid integer value.";
}

// A key sent to the grid itself (an accessibility action, a synthetic event) opens a cell
// editor while the order field has the focus; the exit's box must not pull that editor away
// while Qt is still giving it the focus.
void TestUVelquor::keyStraightToTheGridWhileTheOrderIsRefused()
{
    QFETCH(QString, order);
    QFETCH(QString, message);
    QTRY_COMPARE(QApplication::focusWidget(), velquor()->EdtOrd1());
    velquor()->EdtOrd1()->setText(order);
    platform::TextGridView* grid = velquor()->GridMat();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    const uitest::SeenBox box = expectBox([grid] { QTest::keyClick(grid, Qt::Key_F2); });
    QCOMPARE(box.text, message);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // what the box left to delete
    QCOMPARE(velquor()->EdtOrd2()->text(), order);
    QCOMPARE(gridSize(), QStringLiteral("1x1"));
    // The program goes on: a valid order is taken as usual.
    enterOrder(QStringLiteral("2"));
    QCOMPARE(gridSize(), QStringLiteral("2x2"));
}

// The order left for a cell editor that a key opened is taken once Qt has handed the focus
// over, in the main window: a window opened before that runs its loop without it.
void TestUVelquor::exitIntoTheGridWaitsForAnotherWindow()
{
    QTRY_COMPARE(QApplication::focusWidget(), velquor()->EdtOrd1());
    velquor()->EdtOrd1()->setText(QStringLiteral("3"));
    platform::TextGridView* grid = velquor()->GridMat();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QString seenInside;
    uitest::whileModal(
        FrmSobre,
        [grid] {
            QTest::keyClick(grid, Qt::Key_F2);
            FrmSobre->exec();
        },
        [&seenInside] {
            seenInside = gridSize() + u' ' + velquor()->EdtOrd2()->text();
            FrmSobre->close();
        });
    QCOMPARE(seenInside, QStringLiteral("1x1 "));
    QTRY_COMPARE(gridSize(), QStringLiteral("3x3"));
    QCOMPARE(velquor()->EdtOrd2()->text(), QStringLiteral("3"));
}

// A window that is closing hands its focus on: nobody left the field, no box may open.
void TestUVelquor::closingWindowRunsNoExit()
{
    QTRY_COMPARE(QApplication::focusWidget(), velquor()->EdtOrd1());
    velquor()->EdtOrd1()->setText(QStringLiteral("ab"));
    velquor()->hide();
    velquor()->GridMat()->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(velquor()->EdtOrd2()->text(), QString());
    velquor()->show();
}

// Without a window manager the window may take keys and clicks while another window is the
// active one; its fields' exits still run when its own focus moves on.
void TestUVelquor::exitsHoldInAWindowThatIsNotActive()
{
    QWidget other;
    uitest::activate(&other);
    QVERIFY(!velquor()->isActiveWindow());

    QTest::keyClicks(velquor()->EdtOrd1(), QStringLiteral("3"));
    QTest::keyClick(velquor()->EdtOrd1(), Qt::Key_Tab);
    QCOMPARE(gridSize(), QStringLiteral("3x3"));
    QCOMPARE(velquor()->EdtOrd2()->text(), QStringLiteral("3"));
    QCOMPARE(velquor()->focusWidget(), velquor()->GridMat());

    uitest::clickInto(velquor()->EdtNume());
    QTest::keyClicks(velquor()->EdtNume(), QStringLiteral("5"));
    uitest::clickInto(velquor()->EdtOrd1());
    QVERIFY(velquor()->BitProMat()->isEnabled());
    QCOMPARE(velquor()->focusWidget(), velquor()->GridMat());
    QVERIFY(!velquor()->isActiveWindow());
}

void TestUVelquor::orderAccepted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("size");
    QTest::newRow("3") << "3"
                       << "3x3";
    QTest::newRow("10") << "10"
                        << "10x10";
    QTest::newRow("0") << "0"
                       << "1x1";
    QTest::newRow("-3") << "-3"
                        << "1x1";
    QTest::newRow("hexadecimal $A") << "$A"
                                    << "10x10";
}

void TestUVelquor::orderAccepted()
{
    QFETCH(QString, text);
    QFETCH(QString, size);
    enterOrder(text);
    QCOMPARE(gridSize(), size);
    QCOMPARE(velquor()->EdtOrd2()->text(), text);
    QVERIFY(velquor()->GridMat()->isAncestorOf(QApplication::focusWidget())
        || QApplication::focusWidget() == velquor()->GridMat());
    QCOMPARE(Estado.OrdemAtual, 0); // the exit does not read the order into the state
}

void TestUVelquor::determinantBelongsToTheMatrixShown()
{
    enterOrder(QStringLiteral("2"));
    uitest::setCells({ { "2", "1" }, { "4", "3" } });
    velquor()->BitDetMat()->click();
    QCOMPARE(velquor()->EdtDete()->text(), QStringLiteral("2"));

    enterOrder(QStringLiteral("2")); // same size: the determinant still belongs to the grid
    QCOMPARE(velquor()->EdtDete()->text(), QStringLiteral("2"));

    // Typing into a cell voids it.
    velquor()->GridMat()->setCurrentIndex(velquor()->GridMat()->model()->index(1, 1));
    QTest::keyClick(velquor()->GridMat(), Qt::Key_5);
    QTRY_COMPARE(velquor()->EdtDete()->text(), QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(gridText(), QStringLiteral("2|1 / 4|5"));

    velquor()->BitDetMat()->click();
    QCOMPARE(velquor()->EdtDete()->text(), QStringLiteral("6"));
    enterOrder(QStringLiteral("3")); // another size: voided
    QCOMPARE(velquor()->EdtDete()->text(), QString());
}

void TestUVelquor::clearEmptiesEveryStoredCell()
{
    enterOrder(QStringLiteral("3"));
    enterCount(QStringLiteral("5"));
    uitest::setCells({ { "1", "2", "3" }, { "4", "5", "6" }, { "7", "8", "9" } });
    store().setCell(6, 6, "hidden");
    velquor()->EdtDete()->setText(QStringLiteral("0"));
    velquor()->BitLimpar()->click();

    QCOMPARE(Estado.OrdemAtual, 3);
    QCOMPARE(gridSize(), QStringLiteral("1x1"));
    for (const QLineEdit* field :
        { velquor()->EdtDete(), velquor()->EdtOrd1(), velquor()->EdtOrd2(), velquor()->EdtNume() })
        QCOMPARE(field->text(), QString());
    QCOMPARE(QApplication::focusWidget(), velquor()->EdtOrd1());
    QCOMPARE(buttonStates(), QStringLiteral("000011"));

    enterOrder(QStringLiteral("7"));
    QCOMPARE(gridText(), QStringLiteral("||||||") + QStringLiteral(" / ||||||").repeated(6));
}

void TestUVelquor::clearWithoutAnIntegerOrderStillClears()
{
    enterOrder(QStringLiteral("2"));
    velquor()->BitRandMat()->click();
    Estado.OrdemAtual = 4;
    velquor()->EdtOrd1()->setText(QStringLiteral("ab")); // changed without leaving the field
    velquor()->BitLimpar()->click();
    QCOMPARE(Estado.OrdemAtual, 4);
    QCOMPARE(gridSize(), QStringLiteral("1x1"));
    QCOMPARE(store().cell(1, 1), std::string());
    QCOMPARE(velquor()->EdtOrd1()->text(), QString());
    QCOMPARE(buttonStates(), QStringLiteral("000011"));
}

void TestUVelquor::countFieldClick()
{
    enterOrder(QStringLiteral("3"));
    uitest::setCells({ { "1", "2", "3" }, { "4", "5", "6" }, { "7", "8", "9" } });
    velquor()->EdtDete()->setText(QStringLiteral("0"));
    uitest::clickInto(velquor()->EdtNume());
    QCOMPARE(gridSize(), QStringLiteral("1x1"));
    QCOMPARE(velquor()->EdtDete()->text(), QString());
    QCOMPARE(velquor()->EdtOrd1()->text(), QStringLiteral("3"));
    QCOMPARE(buttonStates(), QStringLiteral("110110"));

    // Also while the field has the focus; and nothing hidden survives to show again.
    QCOMPARE(QApplication::focusWidget(), velquor()->EdtNume());
    store().setCell(0, 0, "again");
    uitest::clickInto(velquor()->EdtNume());
    QCOMPARE(store().cell(0, 0), std::string());
    enterOrder(QStringLiteral("3"));
    QCOMPARE(gridText(), QStringLiteral("|| / || / ||"));
}

void TestUVelquor::countFieldExit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("proMat");
    QTest::newRow("x enables ProMat") << "x" << true;
    QTest::newRow("empty leaves it") << "" << false;
}

void TestUVelquor::countFieldExit()
{
    QFETCH(QString, text);
    QFETCH(bool, proMat);
    enterOrder(QStringLiteral("2"));
    uitest::clickInto(velquor()->EdtNume());
    QTest::keyClicks(velquor()->EdtNume(), text);
    uitest::clickInto(velquor()->EdtOrd1()); // whichever control takes it, the focus lands in the grid
    QCOMPARE(velquor()->BitProMat()->isEnabled(), proMat);
    QCOMPARE(QApplication::focusWidget(), velquor()->GridMat());
}

void TestUVelquor::shortFieldsHoldTheirLength_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("count") << "EdtNume";
    QTest::newRow("order") << "EdtOrd1";
}

// Typing, pasting, undo and redo, each followed by a look at the length: the field's own undo
// puts back texts that its maximum length never saw.
void TestUVelquor::shortFieldsHoldTheirLength()
{
    QFETCH(QString, field);
    enterOrder(QStringLiteral("2"));
    auto* edit = control<QLineEdit>(velquor(), field.toLatin1().constData());
    uitest::clickInto(edit);
    const auto paste = [edit](const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    };
    const std::function<void()> actions[] = {
        [edit] { QTest::keyClicks(edit, QStringLiteral("2")); },
        [edit] { QTest::keyClicks(edit, QStringLiteral("11")); },
        [edit] { QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); },
        [edit] { QTest::keyClicks(edit, QStringLiteral("3")); },
        [paste] { paste(QStringLiteral(" 5")); },
        [edit] { QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); },
        [edit] { QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); },
        [edit] { QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier); },
        [paste] { paste(QStringLiteral("abcdef")); },
        [edit] { QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); },
        [edit] { QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier); },
    };
    int step = 0;
    for (const auto& action : actions) {
        action();
        ++step;
        QVERIFY2(edit->text().size() <= edit->maxLength(),
            qPrintable(QStringLiteral("after step %1: \"%2\"").arg(step).arg(edit->text())));
    }
}

void TestUVelquor::fillFromAFreshGenerator_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fills");
    QTest::addColumn<bool>("byAlt");
    QTest::addColumn<QString>("rows");

    QTest::newRow("order 3 integers, Alt+R") << "3" << 0 << 1 << true << "0|4|6 / 0|5|3 / 17|13|7";
    QTest::newRow("order 3 integers, mouse") << "3" << 0 << 1 << false << "0|4|6 / 0|5|3 / 17|13|7";
    QTest::newRow("second fill continues") << "3" << 0 << 2 << false << "8|1|5 / 1|16|18 / 9|1|7";
    QTest::newRow("order 3 reals") << "3" << 1 << 1 << false
                                   << "0|1,33333333333333|2 / 0|1,66666666666667|1 / "
                                      "5,66666666666667|4,33333333333333|2,33333333333333";
    QTest::newRow("order 1") << "1" << 0 << 1 << true << "0";
}

void TestUVelquor::fillFromAFreshGenerator()
{
    QFETCH(QString, order);
    QFETCH(int, type);
    QFETCH(int, fills);
    QFETCH(bool, byAlt);
    QFETCH(QString, rows);

    chooseType(type);
    enterOrder(order);
    velquor()->EdtDete()->setText(QStringLiteral("5"));
    for (int i = 0; i < fills; ++i) {
        if (byAlt)
            uitest::pressAlt(velquor(), 'r');
        else
            QTest::mouseClick(velquor()->BitRandMat(), Qt::LeftButton);
    }
    QCOMPARE(gridText(), rows);
    QCOMPARE(Estado.OrdemAtual, order.toInt());
    QCOMPARE(velquor()->EdtDete()->text(), QString());
    QCOMPARE(velquor()->GridMat()->isAncestorOf(QApplication::focusWidget())
            || QApplication::focusWidget() == velquor()->GridMat(),
        true);
}

void TestUVelquor::fillRefusals()
{
    // Bound -5 through the hover, order 2: the draws of a negative bound.
    FrmConfig->EdtMaxRand()->setText(QStringLiteral("-5"));
    enterOrder(QStringLiteral("2"));
    hoverRandMat();
    QCOMPARE(Estado.MaxRand, -5);
    velquor()->BitRandMat()->click();
    QCOMPARE(gridText(), QStringLiteral("0|-596792294 / 134775813|870078618"));

    // No type: the warning, nothing drawn or written.
    control<QAbstractButton>(FrmConfig, "BitLimpar")->click();
    const std::uint32_t before = Semente;
    uitest::SeenBox box = expectBox([] { velquor()->BitRandMat()->click(); });
    QCOMPARE(box.title, QStringLiteral("Warning"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.text, QStringLiteral("Favor informar o tipo no config do sistema"));
    QCOMPARE(Semente, before);

    // An order above 10 typed without leaving the field: refused before anything is drawn.
    chooseType(0);
    velquor()->EdtOrd1()->setText(QStringLiteral("11"));
    box = expectBox([] { velquor()->BitRandMat()->click(); });
    QCOMPARE(box.text, QStringLiteral("A ordem máxima da matriz é 10."));
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(Semente, before);
    QCOMPARE(Estado.OrdemAtual, 2);

    // Not an integer: the conversion error.
    velquor()->EdtOrd1()->setText(QStringLiteral("x"));
    box = expectBox([] { velquor()->BitRandMat()->click(); });
    QCOMPARE(box.text, QStringLiteral("'x' is not a valid integer value."));
    QCOMPARE(gridText(), QStringLiteral("0|-596792294 / 134775813|870078618"));
}

void TestUVelquor::hoverHint_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("hint");
    QTest::newRow("integers to 20") << 0 << "20"
                                    << "Matrizes Randômicas. Inteiros até: 20";
    QTest::newRow("reals to 7") << 1 << "7"
                                << "Matrizes Randômicas. Reais até: 7";
    QTest::newRow("hexadecimal bound") << 0 << "$1F"
                                       << "Matrizes Randômicas. Inteiros até: 31";
}

void TestUVelquor::hoverHint()
{
    QFETCH(int, type);
    QFETCH(QString, bound);
    QFETCH(QString, hint);

    QCOMPARE(velquor()->BitRandMat()->toolTip(), QString());
    hoverRandMat(); // disabled: receives no move
    QCOMPARE(velquor()->BitRandMat()->toolTip(), QString());

    enterOrder(QStringLiteral("2"));
    chooseType(type);
    FrmConfig->EdtMaxRand()->setText(bound);
    hoverRandMat();
    QCOMPARE(velquor()->BitRandMat()->toolTip(), hint);

    // No type chosen: the bound is taken, the hint stays.
    control<QAbstractButton>(FrmConfig, "BitLimpar")->click();
    FrmConfig->EdtMaxRand()->setText(QStringLiteral("9"));
    hoverRandMat();
    QCOMPARE(Estado.MaxRand, 9);
    QCOMPARE(velquor()->BitRandMat()->toolTip(), hint);
}

void TestUVelquor::hoverWithoutAnIntegerBoundShowsNothing()
{
    enterOrder(QStringLiteral("2"));
    hoverRandMat();
    FrmConfig->EdtMaxRand()->setText(QStringLiteral("ab"));
    hoverRandMat();
    FrmConfig->EdtMaxRand()->clear();
    hoverRandMat();
    QCOMPARE(Estado.MaxRand, 20);
    QCOMPARE(velquor()->BitRandMat()->toolTip(), QStringLiteral("Matrizes Randômicas. Inteiros até: 20"));
    // The cleanup's guard fails the test on any box.
}

void TestUVelquor::determinantThroughTheButton()
{
    enterOrder(QStringLiteral("3"));
    uitest::setCells({ { "6", "2", "1" }, { "3", "5", "7" }, { "9", "4", "8" } });
    velquor()->BitDetMat()->click();
    QCOMPARE(velquor()->EdtDete()->text(), QStringLiteral("117"));
    QCOMPARE(gridText(), QStringLiteral("6|2|1 / 3|5|7 / 9|4|8"));

    control<QCheckBox>(FrmConfig, "ChkMatEsc")->click();
    QVERIFY(Estado.ExibirTriangular);
    uitest::pressAlt(velquor(), 'd');
    QCOMPARE(velquor()->EdtDete()->text(), QStringLiteral("117")); // the display keeps it
    QCOMPARE(gridText(), QStringLiteral("6|2|1 / 0|4|6,5 / 0|0|4,875"));
    QCOMPARE(Estado.OrdemAtual, 3);
}

void TestUVelquor::determinantErrorShowsItsBox()
{
    enterOrder(QStringLiteral("2"));
    uitest::setCells({ { "0", "1" }, { "1", "0" } });
    velquor()->EdtDete()->setText(QStringLiteral("before"));
    const uitest::SeenBox box = expectBox([] { velquor()->BitDetMat()->click(); });
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(velquor()->EdtDete()->text(), QStringLiteral("before"));
    QCOMPARE(buttonStates(), QStringLiteral("110110"));
}

void TestUVelquor::determinantPointsAtTheUnreadableCell_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("current"); // "column,row"; the cell made current beforehand is 0,2
    QTest::newRow("first of two unreadable texts") << "3"
                                                   << "1|2|3 / 4|5|b / 6|a|7"
                                                   << "'b' is not a valid floating point value."
                                                   << "2,1";
    QTest::newRow("empty cell") << "3"
                                << "1|2|3 / 4||6 / 7|8|9"
                                << "'' is not a valid floating point value."
                                << "1,1";
    QTest::newRow("order not an integer: no cell") << "x"
                                                   << "1|2|3 / 4|5|6 / 7|8|a"
                                                   << "'x' is not a valid integer value."
                                                   << "0,2";
    QTest::newRow("division by zero: no cell") << "3"
                                               << "0|1|1 / 1|0|1 / 1|1|0"
                                               << "Floating point division by zero."
                                               << "0,2";
}

// After the box about a text that does not read, the cell that held it is the current one.
void TestUVelquor::determinantPointsAtTheUnreadableCell()
{
    QFETCH(QString, order);
    QFETCH(QString, rows);
    QFETCH(QString, message);
    QFETCH(QString, current);
    uitest::showGrid(rows);
    velquor()->EdtOrd1()->setText(order);
    platform::TextGridView* grid = velquor()->GridMat();
    grid->setCurrentIndex(grid->model()->index(2, 0));
    QCOMPARE(expectBox([] { velquor()->BitDetMatClick(); }).text, message);
    QCOMPARE(
        QStringLiteral("%1,%2").arg(grid->currentCell().column()).arg(grid->currentCell().row()), current);
}

// The button takes no focus, so the order typed after the last exit is read without the exit
// running: the grid stays 3 x 3 while the determinant reads order 4 and fails on an empty cell.
void TestUVelquor::determinantReadsTheOrderAsTyped()
{
    enterOrder(QStringLiteral("3"));
    uitest::setCells({ { "6", "2", "1" }, { "3", "5", "7" }, { "9", "4", "8" } });
    uitest::clickInto(velquor()->EdtOrd1());
    velquor()->EdtOrd1()->selectAll();
    QTest::keyClicks(velquor()->EdtOrd1(), QStringLiteral("4"));
    const uitest::SeenBox box = expectBox([] { uitest::pressAlt(velquor(), 'd'); });
    QCOMPARE(box.text, QStringLiteral("'' is not a valid floating point value."));
    QCOMPARE(Estado.OrdemAtual, 4);
    QCOMPARE(gridSize(), QStringLiteral("3x3"));
    QCOMPARE(velquor()->EdtOrd2()->text(), QStringLiteral("3"));
    QCOMPARE(QApplication::focusWidget(), velquor()->EdtOrd1());
}

void TestUVelquor::determinantFieldShowsItsBeginning_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("kept"); // what follows the "…"
    QTest::newRow("fits") << "117" << false << "";
    QTest::newRow("rows 3, 1 / 1, 2") << "5,00000000000001" << true << "";
    QTest::newRow("exponent form") << "-1,23456789012346E-17" << true << "E-17";
}

void TestUVelquor::determinantFieldShowsItsBeginning()
{
    QFETCH(QString, text);
    QFETCH(bool, cut);
    QFETCH(QString, kept);
    auto* field = static_cast<platform::ResultField*>(velquor()->EdtDete());
    field->setText(text);
    const QString shown = field->shownText();
    if (cut) {
        const QString tail = QChar(0x2026) + kept;
        QVERIFY2(shown.endsWith(tail), qPrintable(shown));
        const QString beginning = shown.chopped(tail.size());
        QVERIFY2(text.startsWith(beginning) && beginning.size() > 2, qPrintable(shown));
    } else {
        QCOMPARE(shown, text);
    }
    QVERIFY(field->fontMetrics().horizontalAdvance(shown) <= field->textArea().width());
    // What is drawn is that text: the field looks the same when it holds only that.
    const QImage drawn = field->grab().toImage();
    field->setText(shown);
    QCOMPARE(field->grab().toImage(), drawn);
}

namespace {

double luminance(QColor colour)
{
    const auto channel
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Hovering and copying give the whole result, whatever the field shows of it; and what it
// shows is drawn as the window's captions are, not faded as a disabled field's text.
void TestUVelquor::determinantFieldIsReadableAndCopiedWhole()
{
    enterOrder(QStringLiteral("2"));
    uitest::setCells({ { "3", "1" }, { "1", "2" } });
    velquor()->BitDetMat()->click();
    auto* field = static_cast<platform::ResultField*>(velquor()->EdtDete());
    const QString whole = QStringLiteral("5,00000000000001");
    QCOMPARE(field->text(), whole);
    QVERIFY(!field->isEnabled());
    QCOMPARE(field->focusPolicy(), Qt::NoFocus);

    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    // Then the steps' shortcut, and the exact value of the typed texts where it is not the result.
    QCOMPARE(QToolTip::text(),
        QStringLiteral("Determinante da matriz informada\n") + whole
            + QStringLiteral("\nF3: passos da eliminação\nValor exato: 5\nDígitos corretos: 14 de 15: "
                             "5,00000000000001 ≈ 5,0000000000000 com 14 dígitos, como o valor exato."));
    QToolTip::hideText();

    // Copied whole from wherever the focus is in the window, and from the field's menu.
    QClipboard* clipboard = QGuiApplication::clipboard();
    platform::TextGridView* grid = velquor()->GridMat();
    grid->edit(grid->model()->index(0, 0)); // an open cell editor keeps its own keys
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && grid->isAncestorOf(editor));
    for (QWidget* focus : { editor, static_cast<QWidget*>(velquor()->EdtOrd1()) }) {
        focus->setFocus();
        clipboard->clear();
        QTest::keyClick(velquor()->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard->text(), whole);
    }

    clipboard->clear();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &rightClick);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 2); // and the steps window's entry
    QCOMPARE(actions.first()->text(), QStringLiteral("Copiar"));
    actions.first()->trigger();
    menu->close();
    QCOMPARE(clipboard->text(), whole);

    // Contrast of the drawn text on the field's own background, by their pixels.
    field->setText(QStringLiteral("8"));
    const QImage image = field->grab().toImage();
    const QRect area = field->textArea();
    const QColor background = image.pixelColor(area.right() - 2, area.center().y());
    double best = 1.0;
    const int textRight = area.left() + field->fontMetrics().horizontalAdvance(QStringLiteral("8"));
    for (int x = area.left(); x < textRight; ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            best = std::max(best, contrast(image.pixelColor(x, y), background));
    QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
}

void TestUVelquor::printAnnouncesItIsNotReady()
{
    const uitest::SeenBox box = expectBox([] { uitest::pressAlt(velquor(), 'i'); });
    QCOMPARE(box.title, QStringLiteral("Warning"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.text, QStringLiteral("Desculpe este módulo encontra-se em construção."));
    QCOMPARE(box.buttons, QStringList { QStringLiteral("OK") });
}

void TestUVelquor::buttonsOpenTheirWindows_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("window");
    QTest::newRow("Alt+S save") << 's' << "FrmSalvar";
    QTest::newRow("Alt+A open") << 'a' << "FrmAbrir";
    QTest::newRow("Alt+C settings") << 'c' << "FrmConfig";
    QTest::newRow("Alt+O about") << 'o' << "FrmSobre";
}

void TestUVelquor::buttonsOpenTheirWindows()
{
    QFETCH(char, letter);
    QFETCH(QString, window);
    if (letter == 'a') {
        velquor()->BitLimpar()->setEnabled(true);
        velquor()->BitLimpar()->click(); // the only way to enable it
    }
    QWidget* dialog = nullptr;
    for (QWidget* w : { static_cast<QWidget*>(FrmSalvar), static_cast<QWidget*>(FrmAbrir),
             static_cast<QWidget*>(FrmConfig), static_cast<QWidget*>(FrmSobre) })
        if (w->objectName() == window)
            dialog = w;
    QVERIFY(dialog);
    bool modal = false;
    uitest::whileModal(
        dialog, [&] { uitest::pressAlt(velquor(), letter); },
        [&] { modal = dialog->isModal() || QApplication::activeModalWidget() == dialog; });
    QVERIFY(modal);
    QTRY_VERIFY(!dialog->isVisible());
}

void TestUVelquor::accelerators()
{
    // A disabled button ignores its letter, and the focused field does not type it either.
    QVERIFY(velquor()->EdtOrd1()->hasFocus());
    for (char letter : { 'd', 'r', 'p', 'l', 'a', 'x' })
        uitest::pressAlt(velquor(), letter);
    QCOMPARE(velquor()->EdtDete()->text(), QString());
    QCOMPARE(velquor()->EdtOrd1()->text(), QString());
    // Alt+F closes the main window.
    uitest::pressAlt(velquor(), 'f');
    QVERIFY(!velquor()->isVisible());
}

// The shown cells of an n × n grid whose first row is `first` and the rest empty.
QString firstRowOnly(const QStringList& first, int n)
{
    QStringList rows { first.join(u'|') };
    for (int row = 1; row < n; ++row)
        rows << QString(n - 1, u'|');
    return rows.join(QStringLiteral(" / "));
}

// n rows of n cells "1" to "n × n", blank-separated.
QString squareBlock(int n)
{
    QStringList rows;
    for (int row = 0; row < n; ++row) {
        QStringList cells;
        for (int col = 0; col < n; ++col)
            cells << QString::number(row * n + col + 1);
        rows << cells.join(u' ');
    }
    return rows.join(u'\n');
}

void TestUVelquor::paste_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("held"); // the cells before the paste; empty: none
    QTest::addColumn<QPoint>("at"); // the current cell, (column, row)
    QTest::addColumn<QString>("clipboard"); // a null text: an empty clipboard
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("orderAfter");
    QTest::addColumn<QString>("warning"); // empty: no box
    const QString matrix = QStringLiteral("6|2|1 / 3|5|7 / 9|4|8");
    const QString leftOut = QStringLiteral("Parte do bloco colado não coube na matriz e não foi colada: ");

    QTest::newRow("tab-separated from a spreadsheet, CRLF")
        << "3"
        << "" << QPoint(0, 0) << "1,5\t-2\t3\r\n4\t5\t6E-3\r\n"
        << "1,5|-2|3 / 4|5|6E-3 / ||"
        << "3"
        << "";
    QTest::newRow("semicolons, blanks trimmed") << "3"
                                                << "" << QPoint(0, 1) << "1;2;3\n 4 ; 5 ;6\n"
                                                << "|| / 1|2|3 / 4|5|6"
                                                << "3"
                                                << "";
    QTest::newRow("blank-separated as a terminal prints it, kept as written")
        << "3"
        << "" << QPoint(1, 1) << "   1.5   -2\n  3e4    4  \n"
        << "|| / |1.5|-2 / |3e4|4"
        << "3"
        << "";
    QTest::newRow("one separator for the whole block") << "3" << matrix << QPoint(0, 1) << "2;0\t1\n1;1;1"
                                                       << "6|2|1 / 2;0|1|7 / 1;1;1|4|8"
                                                       << "3"
                                                       << "";
    QTest::newRow("a lone CR ends a line") << "3" << matrix << QPoint(0, 1) << "1\r1\t3"
                                           << "6|2|1 / 1|5|7 / 1|3|8"
                                           << "3"
                                           << "";
    QTest::newRow("a short row leaves the cells beyond it") << "3" << matrix << QPoint(0, 0) << "7\t8\t9\n6"
                                                            << "7|8|9 / 6|5|7 / 9|4|8"
                                                            << "3"
                                                            << "";
    QTest::newRow("quoted cells, as spreadsheets write CSV")
        << "3"
        << "" << QPoint(0, 0) << "\"1,5\";\"2\";\" 3 \"\r\n\"a;b\";\"x\"\"y\";\"\"\r\n"
        << "1,5|2| 3  / a;b|x\"y| / ||"
        << "3"
        << "";
    QTest::newRow("a block larger than the grid") << "2"
                                                  << "" << QPoint(1, 0) << "1\t2\t3\n4\t5\t6\n7\t8\t9"
                                                  << "|1 / |4"
                                                  << "2" << leftOut + QStringLiteral("1 linha e 2 colunas.");
    QTest::newRow("a block one row taller than the grid") << "2"
                                                          << "" << QPoint(0, 0) << "1\t2\n3\t4\n5\t6"
                                                          << "1|2 / 3|4"
                                                          << "2" << leftOut + QStringLiteral("1 linha.");
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << QString::number(i);
    QTest::newRow("a block wider than 10")
        << "10"
        << "" << QPoint(0, 0) << twelve.join(u' ') << firstRowOnly(twelve.mid(0, 10), 10) << "10"
        << leftOut + QStringLiteral("2 colunas.");
    QTest::newRow("a square block at the first cell sets the order")
        << "2"
        << "" << QPoint(0, 0) << "1 2 3\n4 5 6\n7 8 9\n"
        << "1|2|3 / 4|5|6 / 7|8|9"
        << "3"
        << "";
    QTest::newRow("a 2 x 2 block at the first cell of a 3 x 3 sets the order 2")
        << "3" << matrix << QPoint(0, 0) << "1\t2\n3\t4"
        << "1|2 / 3|4"
        << "2"
        << "";
    QTest::newRow("a short row of a block that sets the order leaves empty cells")
        << "3" << matrix << QPoint(0, 0) << "1\t2\t3\n4\n7\t8\t9"
        << "1|2|3 / 4|| / 7|8|9"
        << "3"
        << "";
    QTest::newRow("a single cell at the first cell keeps the order")
        << "3" << matrix << QPoint(0, 0) << "5\r\n"
        << "5|2|1 / 3|5|7 / 9|4|8"
        << "3"
        << "";
    QStringList ten;
    for (int row = 0; row < 10; ++row)
        ten << squareBlock(12).split(u'\n')[row].split(u' ').mid(0, 10).join(u'|');
    QTest::newRow("a square block larger than 10 sets the order 10")
        << "5"
        << "" << QPoint(0, 0) << squareBlock(12) << ten.join(QStringLiteral(" / ")) << "10"
        << leftOut + QStringLiteral("2 linhas e 2 colunas.");
    QTest::newRow("an empty clipboard") << "2"
                                        << "" << QPoint(0, 0) << QString() << "| / |"
                                        << "2"
                                        << "A área de transferência não contém uma matriz.";
    QTest::newRow("blanks only") << "3" << matrix << QPoint(0, 0) << " \n  \n"
                                 << matrix << "3"
                                 << "A área de transferência não contém uma matriz.";
    QTest::newRow("1 MB of text") << "3"
                                  << "" << QPoint(0, 0) << QStringLiteral("1\t2\t3\t4\n").repeated(1 << 17)
                                  << "1|2|3 / 1|2|3 / 1|2|3"
                                  << "3" << leftOut + QStringLiteral("131069 linhas e 1 coluna.");
}

void TestUVelquor::paste()
{
    QFETCH(QString, order);
    QFETCH(QString, held);
    QFETCH(QPoint, at);
    QFETCH(QString, clipboard);
    QFETCH(QString, cells);
    QFETCH(QString, orderAfter);
    QFETCH(QString, warning);

    if (clipboard.isNull())
        QApplication::clipboard()->clear();
    else
        QApplication::clipboard()->setText(clipboard);
    enterOrder(order);
    if (!held.isEmpty())
        uitest::showGrid(held);
    const QString before = gridText();
    platform::TextGridView* grid = velquor()->GridMat();
    grid->setCurrentIndex(grid->model()->index(at.y(), at.x()));
    velquor()->EdtDete()->setText(QStringLiteral("7"));
    const auto pasteKey = [grid] { QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier); };
    if (warning.isEmpty()) {
        pasteKey();
    } else {
        const uitest::SeenBox box = expectBox(pasteKey);
        QCOMPARE(box.title, QStringLiteral("Warning"));
        QCOMPARE(box.text, warning);
    }
    QCOMPARE(gridText(), cells);
    QCOMPARE(velquor()->EdtOrd1()->text(), orderAfter);
    QCOMPARE(velquor()->EdtOrd2()->text(), orderAfter);
    QCOMPARE(buttonStates(), QStringLiteral("110110"));
    // Like a typed change, a paste voids the determinant shown; one that changes nothing keeps it.
    const bool changed = cells != before || orderAfter != order;
    QCOMPARE(velquor()->EdtDete()->text(), changed ? QString() : QStringLiteral("7"));
    // The paste is one step, with the order it set: undone, the cells are as before, and so
    // are the order and the determinant shown that it changed.
    if (changed) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(gridText(), before);
        QCOMPARE(velquor()->EdtOrd1()->text(), order);
        if (orderAfter != order)
            QCOMPARE(velquor()->EdtDete()->text(), QStringLiteral("7"));
    }
}

// A paste that sets the order, with memory running out at each of its large allocations in
// turn: each time the box says so and nothing has changed, not the order, a cell or the
// determinant shown.
void TestUVelquor::pasteOutOfMemoryChangesNothing()
{
    const QString wide(100000, u'1');
    QApplication::clipboard()->setText(QStringList { wide, wide, wide, wide }.join(u'\t') + u'\n'
        + QStringList { wide, wide, QStringLiteral("5"), wide }.join(u'\t') + QStringLiteral("\n1\n1"));
    platform::TextGridView* grid = velquor()->GridMat();
    const auto setUp = [grid] {
        enterOrder(QStringLiteral("3"));
        uitest::showGrid(QStringLiteral("6|2|1 / 3|5|7 / 9|4|8"));
        velquor()->EdtDete()->setText(QStringLiteral("117"));
        grid->setCurrentIndex(grid->model()->index(0, 0));
    };
    const auto paste = [grid] { QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier); };
    const auto state = [] {
        return QStringList { gridText(), velquor()->EdtOrd1()->text(), velquor()->EdtOrd2()->text(),
            velquor()->EdtDete()->text(), buttonStates() };
    };

    // With memory enough: how many large allocations the paste makes.
    setUp();
    constexpr int plenty = 1000;
    largeAllocationsLeft = plenty;
    paste();
    const int large = plenty - largeAllocationsLeft.exchange(-1);
    QCOMPARE(gridSize(), QStringLiteral("4x4"));
    QCOMPARE(store().cell(3, 1).size(), std::size_t(100000));
    QCOMPARE(gridText().right(11), QStringLiteral("1||| / 1|||")); // row 2 no longer shows the 4
    QVERIFY(large > 0);

    setUp();
    const QStringList before = state();
    const int steps = grid->undoHistory()->count();
    for (int allowed = 0; allowed < large; ++allowed) {
        largeAllocationsLeft = allowed;
        const uitest::SeenBox box = expectBox(paste);
        largeAllocationsLeft = -1;
        QCOMPARE(box.text, QStringLiteral("Memória insuficiente: o comando foi interrompido."));
        QCOMPARE(state(), before);
        QCOMPARE(gridSize(), QStringLiteral("3x3"));
        QCOMPARE(grid->undoHistory()->count(), steps);
    }
}

namespace {

// All that undo must put back: the cells of every order (12 × 12 covers the clearing loops'
// extra row and column), the four fields, the counts, the scroll bars and the buttons.
QString windowState()
{
    QStringList cells;
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 12; ++col)
            cells << QString::fromStdString(store().cell(col, row));
    const platform::TextGridView* grid = velquor()->GridMat();
    return QStringLiteral("%1 [%2] %3|%4|%5|%6 buttons %7 grid %8 bars %9 at %10,%11")
        .arg(gridSize(), cells.join(u'|'), velquor()->EdtOrd1()->text(), velquor()->EdtOrd2()->text(),
            velquor()->EdtNume()->text(), velquor()->EdtDete()->text(), buttonStates())
        .arg(grid->isEnabled())
        .arg(grid->scrollBarsBoth())
        .arg(grid->horizontalScrollBar()->value())
        .arg(grid->verticalScrollBar()->value());
}

void keyToTheFocus(Qt::Key key)
{
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, key, Qt::ControlModifier);
}

} // namespace

void TestUVelquor::commandsAreUndoSteps_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("step");
    QTest::newRow("clear") << "clear" << true;
    QTest::newRow("fill") << "fill" << true;
    QTest::newRow("experiment") << "experiment" << true;
    QTest::newRow("triangular determinant") << "triangular" << true;
    QTest::newRow("determinant alone") << "determinant" << false;
    QTest::newRow("order change") << "order" << true;
    QTest::newRow("count field click") << "countClick" << true;
    QTest::newRow("slot loaded") << "load" << true;
    QTest::newRow("paste that sets the order") << "paste" << true;
}

// Each command that changes the grid is one step: Ctrl+Z, wherever the focus is after it,
// gives back the window as it was, and Ctrl+Y the window as the command left it.
void TestUVelquor::commandsAreUndoSteps()
{
    QFETCH(QString, command);
    QFETCH(bool, step);
    chooseType(0);
    enterOrder(QStringLiteral("6"));
    enterOrder(QStringLiteral("3"));
    uitest::setCells({ { "3", "1", "0" }, { "1", "2", "0" }, { "0", "0", "1" } });
    store().setCell(7, 7, "hidden"); // a cell of a larger order, out of sight
    velquor()->BitDetMat()->click();
    velquor()->EdtNume()->setText(QStringLiteral("5"));
    velquor()->BitProMat()->setEnabled(true);
    // What the user typed before the command is part of what undo gives back, but for the
    // order the command takes: undone, it gives back the order the grid was sized to.
    if (command == QLatin1String("experiment"))
        velquor()->EdtOrd1()->setText(QStringLiteral("2"));
    const QString before = windowState();
    if (command == QLatin1String("order")) {
        velquor()->EdtOrd1()->setFocus();
        velquor()->EdtOrd1()->setText(QStringLiteral("7"));
    }
    core::UndoHistory* history = velquor()->GridMat()->undoHistory();
    const int steps = history->count();

    if (command == QLatin1String("clear")) {
        velquor()->BitLimpar()->click();
    } else if (command == QLatin1String("fill")) {
        velquor()->BitRandMat()->click();
    } else if (command == QLatin1String("experiment")) {
        uitest::whileModal(
            FrmProb, [] { velquor()->BitProMat()->click(); },
            [] { control<QAbstractButton>(FrmProb, "BitFechar")->click(); });
    } else if (command == QLatin1String("triangular") || command == QLatin1String("determinant")) {
        Estado.ExibirTriangular = command == QLatin1String("triangular");
        velquor()->BitDetMat()->click();
    } else if (command == QLatin1String("order")) {
        QTest::keyClick(velquor()->EdtOrd1(), Qt::Key_Tab);
    } else if (command == QLatin1String("countClick")) {
        uitest::clickInto(velquor()->EdtNume());
    } else if (command == QLatin1String("load")) {
        core::TextGrid saved(2, 2);
        saved.setCell(0, 0, "9");
        Estado.MatSalvas.save(4, "2", "-8", saved, ',');
        Estado.MatSelecionada = 4;
        FrmAbrir->BitAbrirClick();
    } else if (command == QLatin1String("paste")) {
        platform::TextGridView* grid = velquor()->GridMat();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QApplication::clipboard()->setText(QStringLiteral("1\t2\t3\t4\n5\t6\t7\t8\n9\t1\t2\t3\n4\t5\t6\t7"));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    }
    const QString after = windowState();
    QCOMPARE(history->count(), steps + (step ? 1 : 0));
    if (!step)
        return;
    QVERIFY(after != before);
    uitest::activate(velquor());

    keyToTheFocus(Qt::Key_Z);
    QCOMPARE(windowState(), before);
    keyToTheFocus(Qt::Key_Y);
    QCOMPARE(windowState(), after);
    keyToTheFocus(Qt::Key_Z);
    QCOMPARE(windowState(), before);
}

namespace {

// The order taken, both order fields and the grid's size say the same order.
void checkOrderAgrees(const QString& order)
{
    QCOMPARE(velquor()->acceptedOrder(), order);
    QCOMPARE(velquor()->EdtOrd1()->text(), order);
    QCOMPARE(velquor()->EdtOrd2()->text(), order);
    QCOMPARE(gridSize(), order + u'x' + order);
}

} // namespace

void TestUVelquor::undoKeepsTheOrderAndTheGridTogether_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("typed and Tab") << "tab";
    QTest::newRow("typed and Enter") << "enter";
    QTest::newRow("a paste that sets the order") << "paste";
    QTest::newRow("a slot loaded") << "load";
    QTest::newRow("typed after a refused order") << "refused";
}

// Order 2 and its determinant, then order 3 by each route: undone, the order fields, the order
// taken and the grid all say 2 again (and redone 3), and leaving the order field without
// typing changes nothing.
void TestUVelquor::undoKeepsTheOrderAndTheGridTogether()
{
    QFETCH(QString, how);
    enterOrder(QStringLiteral("2"));
    uitest::setCells({ { "1", "2" }, { "3", "4" } });
    velquor()->BitDetMat()->click();
    QCOMPARE(velquor()->EdtDete()->text(), QStringLiteral("-2"));
    if (how == QLatin1String("refused")) {
        expectBox([] { enterOrder(QStringLiteral("ab")); });
        QCOMPARE(velquor()->EdtOrd2()->text(), QStringLiteral("ab"));
    }
    const QString before = windowState();
    QLineEdit* order = velquor()->EdtOrd1();
    if (how == QLatin1String("tab") || how == QLatin1String("refused")) {
        enterOrder(QStringLiteral("3"));
    } else if (how == QLatin1String("enter")) {
        uitest::clickInto(order);
        order->selectAll();
        QTest::keyClicks(order, QStringLiteral("3"));
        QTest::keyClick(order, Qt::Key_Return);
    } else if (how == QLatin1String("paste")) {
        platform::TextGridView* grid = velquor()->GridMat();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QApplication::clipboard()->setText(QStringLiteral("1\t2\t3\n4\t5\t6\n7\t8\t0"));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    } else {
        core::TextGrid saved(3, 3);
        saved.setCell(0, 0, "9");
        Estado.MatSalvas.save(4, "3", "0", saved, ',');
        Estado.MatSelecionada = 4;
        FrmAbrir->BitAbrirClick();
    }
    checkOrderAgrees(QStringLiteral("3"));
    const QString after = windowState();
    uitest::activate(velquor());

    for (int round = 0; round < 2; ++round) {
        keyToTheFocus(Qt::Key_Z);
        checkOrderAgrees(QStringLiteral("2"));
        if (how != QLatin1String("refused")) // the refused text is no longer shown
            QCOMPARE(windowState(), before);
        QCOMPARE(velquor()->EdtDete()->text(), QStringLiteral("-2"));
        keyToTheFocus(Qt::Key_Y);
        checkOrderAgrees(QStringLiteral("3"));
        QCOMPARE(windowState(), after);
    }
    keyToTheFocus(Qt::Key_Z);
    const QString undone = windowState();
    const int steps = velquor()->GridMat()->undoHistory()->count();
    uitest::clickInto(order);
    QTest::keyClick(order, Qt::Key_Tab);
    QCOMPARE(windowState(), undone);
    QCOMPARE(velquor()->GridMat()->undoHistory()->count(), steps);
    velquor()->BitDetMat()->click();
    QCOMPARE(velquor()->EdtDete()->text(), QStringLiteral("-2"));
}

void TestUVelquor::undoGivesBackTheDeterminant_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("typed cell") << "typed";
    QTest::newRow("paste of one cell") << "pasteCell";
    QTest::newRow("paste of a block not at the first cell") << "pasteBlock";
    QTest::newRow("delete") << "delete";
    QTest::newRow("fill") << "fill";
}

// What EdtDete showed before the command comes back with the cells, and redone the command
// empties it again.
void TestUVelquor::undoGivesBackTheDeterminant()
{
    QFETCH(QString, command);
    chooseType(0);
    enterOrder(QStringLiteral("3"));
    uitest::setCells({ { "6", "2", "1" }, { "3", "5", "7" }, { "9", "4", "8" } });
    velquor()->BitDetMat()->click();
    QCOMPARE(velquor()->EdtDete()->text(), QStringLiteral("117"));
    const QString before = windowState();
    platform::TextGridView* grid = velquor()->GridMat();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 1));
    if (command == QLatin1String("typed")) {
        QTest::keyClicks(grid, QStringLiteral("8"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), grid);
    } else if (command == QLatin1String("pasteCell") || command == QLatin1String("pasteBlock")) {
        QApplication::clipboard()->setText(
            command == QLatin1String("pasteCell") ? QStringLiteral("8") : QStringLiteral("1\t2\n3\t4"));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    } else if (command == QLatin1String("delete")) {
        QTest::keyClick(grid, Qt::Key_Delete);
    } else {
        velquor()->BitRandMat()->click();
    }
    QCOMPARE(velquor()->EdtDete()->text(), QString());
    const QString after = windowState();
    QVERIFY(after != before);

    keyToTheFocus(Qt::Key_Z);
    QCOMPARE(windowState(), before);
    keyToTheFocus(Qt::Key_Y);
    QCOMPARE(windowState(), after);
    keyToTheFocus(Qt::Key_Z);
    QCOMPARE(velquor()->EdtDete()->text(), QStringLiteral("117"));
}

void TestUVelquor::commandOverAnOpenEditorUndoesInTwoSteps_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("fill") << "fill";
    QTest::newRow("clear") << "clear";
    QTest::newRow("triangular determinant") << "triangular";
}

// A speed button takes no focus, so its command runs over an open cell editor and reads what
// has been typed so far. The typed text is a step of its own before the command's: undone, the
// command gives back the typed text, one more undo the cell before it, and the steps before
// that undo as they were (here an order change, which keeps the cells).
void TestUVelquor::commandOverAnOpenEditorUndoesInTwoSteps()
{
    QFETCH(QString, command);
    chooseType(0);
    enterOrder(QStringLiteral("3"));
    uitest::setCells({ { "1", "2" }, { "3", "4" } });
    const QString larger = windowState();
    enterOrder(QStringLiteral("2"));
    const QString sized = windowState();
    platform::TextGridView* grid = velquor()->GridMat();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClicks(grid, QStringLiteral("7"));
    QVERIFY(grid->isAncestorOf(QApplication::focusWidget()));
    const QString typed = windowState();
    core::UndoHistory* history = grid->undoHistory();
    const int steps = history->count();

    if (command == QLatin1String("fill")) {
        QTest::mouseClick(velquor()->BitRandMat(), Qt::LeftButton);
    } else if (command == QLatin1String("clear")) {
        QTest::mouseClick(velquor()->BitLimpar(), Qt::LeftButton);
    } else {
        Estado.ExibirTriangular = true;
        QTest::mouseClick(velquor()->BitDetMat(), Qt::LeftButton);
        Estado.ExibirTriangular = false;
        QCOMPARE(velquor()->EdtDete()->text(), QStringLiteral("22"));
    }
    const QString after = windowState();
    QVERIFY(after != typed);
    QCOMPARE(history->count(), steps + 2);

    grid->undo();
    QCOMPARE(windowState(), typed);
    grid->undo();
    QCOMPARE(windowState(), sized);
    grid->undo();
    QCOMPARE(windowState(), larger);
    grid->redo();
    grid->redo();
    QCOMPARE(windowState(), typed);
    grid->redo();
    QCOMPARE(windowState(), after);
}

// Tab goes round the cells; Ctrl+Tab leaves them also from an open editor, whose text the
// cell keeps, and Ctrl+Shift+Tab from the grid reaches the order field.
void TestUVelquor::ctrlTabLeavesTheGridForTheOrder()
{
    enterOrder(QStringLiteral("2"));
    platform::TextGridView* grid = velquor()->GridMat();
    QCOMPARE(QApplication::focusWidget(), grid);
    QTest::keyClicks(grid, QStringLiteral("7"));
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && grid->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), velquor()->EdtNume());
    QCOMPARE(gridText(), QStringLiteral("7| / |"));
    uitest::clickInto(grid->viewport());
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), velquor()->EdtOrd1());
}

QTEST_MAIN(TestUVelquor)
#include "tst_uvelquor.moc"
