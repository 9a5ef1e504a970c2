/*
 * Saves the main window's matrix into numbered slots through the save window, and checks the
 * tooltips by which the save and open windows describe those slots. enterMatrix fills the fields
 * and the grid, inSaveWindow opens the modal window, and clickBox triggers the save with a single
 * click on a box. An accepted save closes the window by itself; a refused one shows an error box
 * and leaves it open. Results are read from Estado.MatSalvas, which keeps its slots between
 * showings, so tests that save several times depend on the order of their saves.
 */
#include "platform/widgets/speedbutton.h"
#include "platform/grid/textgridview.h"
#include "state/estado.h"
#include "tests/support/grids.h"
#include "tests/support/uitest.h"
#include "ui/UAbrir.h"
#include "ui/USalvar.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Puts a matrix into the main window the way the save window finds it: the order field, the
// determinant field and the grid's cells, given row by row as "a|b / c|d".
void enterMatrix(const QString& orderText, const QString& rows, const QString& det)
{
    // Order, determinant and cells are set independently and nothing here makes them agree, which
    // lets a data row pair order 3 with a 2x2 grid.
    FrmVelquor->EdtOrd1()->setText(orderText);
    FrmVelquor->EdtDete()->setText(det);
    uitest::showGrid(rows);
}

// Opens the save window from the main window's BitSalvar and runs `body` inside it.
void inSaveWindow(const std::function<void()>& body)
{
    uitest::whileModal(
        FrmSalvar, [] { FrmVelquor->BitSalvar()->click(); }, body);
}

// The click toggles the box, and a toggle in either direction saves. Slots and boxes are numbered
// from 1.
void clickBox(int k)
{
    uitest::clickIndicator(FrmSalvar->CheckBox(k));
}

// Reads n by n cells whatever order the slot has, so that cells beyond its order can be checked
// for being empty.
QString slotCells(int k, int n)
{
    return gridtest::cellsOf(Estado.MatSalvas.slot(k), n);
}

} // namespace

class TestUSalvar : public uitest::ProgramTest {
    Q_OBJECT
private slots:
    void savesIntoTheClickedSlotAndCloses_data();
    void savesIntoTheClickedSlotAndCloses();
    void checkedBoxSavesToo();
    void refusedSaveKeepsWindowOpen_data();
    void refusedSaveKeepsWindowOpen();
    void boxesSayWhatTheirSlotsHold();
};

void TestUSalvar::savesIntoTheClickedSlotAndCloses_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("orderText");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("det");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("cells"); // slot k, rows and columns 0 to 2

    // The cells are kept as typed: "x", the empty cell and "7,5" must come back unchanged.
    QTest::newRow("3x3 with -2 into slot 4") << 4 << "3"
                                             << "1|2|x / 4||6 / 7,5|8|9"
                                             << "-2" << 3 << "1|2|x / 4||6 / 7,5|8|9";
    // With order 3 and a 2x2 grid, the third row and column are saved as empty cells; an empty
    // determinant is accepted too.
    QTest::newRow("order field ahead of the grid") << 1 << "3"
                                                   << "1|2 / 3|4"
                                                   << "" << 3 << "1|2| / 3|4| / ||";
    // The slot still counts as holding a matrix, since holdsMatrix must be true for this row as
    // well.
    QTest::newRow("order 0 records no cells") << 10 << "0"
                                              << "1|2 / 3|4"
                                              << "5" << 0 << "|| / || / ||";
}

void TestUSalvar::savesIntoTheClickedSlotAndCloses()
{
    QFETCH(int, k);
    QFETCH(QString, orderText);
    QFETCH(QString, grid);
    QFETCH(QString, det);
    QFETCH(int, order);
    QFETCH(QString, cells);

    enterMatrix(orderText, grid, det);
    bool closedByClick = false;
    inSaveWindow([&] {
        clickBox(k);
        // Read inside the body straight after the click, so that the closing is due to the click
        // and to nothing that follows.
        closedByClick = !FrmSalvar->isVisible();
    });
    QVERIFY(closedByClick);
    QVERIFY(FrmSalvar->CheckBox(k)->isChecked());
    const core::Slot& slot = Estado.MatSalvas.slot(k);
    QVERIFY(slot.holdsMatrix);
    QCOMPARE(slot.order, order);
    QCOMPARE(QString::fromStdString(slot.determinant), det);
    QCOMPARE(slotCells(k, 3), cells);
    // The save writes nothing in the main window.
    QCOMPARE(FrmVelquor->EdtOrd1()->text(), orderText);
    QCOMPARE(FrmVelquor->EdtDete()->text(), det);
}

// The first save checks box 2 and the second clears it, so saving must not depend on the state the
// box ends up in. The second matrix is smaller and has no determinant, so that any leftover of the
// first would show.
void TestUSalvar::checkedBoxSavesToo()
{
    enterMatrix(QStringLiteral("2"), QStringLiteral("1|2 / 3|4"), QStringLiteral("-2"));
    inSaveWindow([] { clickBox(2); });
    enterMatrix(QStringLiteral("1"), QStringLiteral("9"), QString());
    bool closedByClick = false;
    inSaveWindow([&] {
        QVERIFY(FrmSalvar->CheckBox(2)->isChecked()); // the window opens as it was left
        clickBox(2);
        closedByClick = !FrmSalvar->isVisible();
    });
    QVERIFY(closedByClick);
    QVERIFY(!FrmSalvar->CheckBox(2)->isChecked());
    QCOMPARE(Estado.MatSalvas.slot(2).order, 1);
    QCOMPARE(slotCells(2, 2), QStringLiteral("9| / |")); // nothing of the older 2x2 survives
    QVERIFY(Estado.MatSalvas.slot(2).determinant.empty());
}

void TestUSalvar::refusedSaveKeepsWindowOpen_data()
{
    QTest::addColumn<QString>("orderText");
    QTest::addColumn<QString>("det");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("current"); // the grid's current cell afterwards, "column,row"

    // An empty order is an error, while an empty determinant is accepted by a save.
    QTest::newRow("empty order") << ""
                                 << "1"
                                 << "'' is not a valid integer value."
                                 << "1,1";
    QTest::newRow("order not an integer") << "ab"
                                          << "1"
                                          << "'ab' is not a valid integer value."
                                          << "1,1";
    QTest::newRow("order 11") << "11"
                              << "1"
                              << "A ordem máxima da matriz é 10."
                              << "1,1";
    QTest::newRow("determinant not a number") << "2"
                                              << "1,2x"
                                              << "'1,2x' is not a valid floating point value."
                                              << "1,1";
    // Of order 1 the determinant field holds the first cell as typed.
    QTest::newRow("order 1, first cell not a number") << "1"
                                                      << "a"
                                                      << "'a' is not a valid floating point value."
                                                      << "0,0";
}

void TestUSalvar::refusedSaveKeepsWindowOpen()
{
    QFETCH(QString, orderText);
    QFETCH(QString, det);
    QFETCH(QString, message);
    QFETCH(QString, current);

    // Slot 6 already holds a matrix; a refused save must leave it as it was.
    enterMatrix(QStringLiteral("2"), QStringLiteral("1|2 / 3|4"), QStringLiteral("-2"));
    inSaveWindow([] { clickBox(6); });
    enterMatrix(orderText, QStringLiteral("a|b / c|d"), det);
    platform::TextGridView* grid = FrmVelquor->GridMat();
    // Starts the current cell at 1,1 so that a move shows. Only the order 1 row expects one, to
    // 0,0, the cell its determinant field stands for; the other rows expect 1,1 still.
    grid->setCurrentIndex(grid->model()->index(1, 1));

    uitest::SeenBox seen;
    bool stayedOpen = false;
    inSaveWindow([&] {
        seen = uitest::expectBox([] { clickBox(6); });
        stayedOpen = FrmSalvar->isVisible();
        QVERIFY(!FrmSalvar->CheckBox(6)->isChecked()); // toggled by the click all the same
        FrmSalvar->close();
    });
    QCOMPARE(seen.title, QStringLiteral("Error"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, message);
    QVERIFY(stayedOpen);
    QCOMPARE(
        QStringLiteral("%1,%2").arg(grid->currentCell().column()).arg(grid->currentCell().row()), current);
    const core::Slot& slot = Estado.MatSalvas.slot(6);
    // The old order, determinant and cells must all survive, so a save has to check the new order
    // and determinant before it changes the slot.
    QCOMPARE(slot.order, 2);
    QCOMPARE(QString::fromStdString(slot.determinant), QStringLiteral("-2"));
    QCOMPARE(slotCells(6, 2), QStringLiteral("1|2 / 3|4"));
}

// In both windows, each box's tooltip names its slot's order and determinant, or says it is
// empty, as the slot is when the window opens and after the open window has emptied it.
void TestUSalvar::boxesSayWhatTheirSlotsHold()
{
    // Slot k lands at index k - 1, so expected[1], expected[3] and expected[9] below belong to
    // slots 2, 4 and 10.
    const auto tips = [](const std::function<QCheckBox*(int)>& box) {
        QStringList all;
        for (int k = 1; k <= NUM_SLOTS; ++k)
            all << box(k)->toolTip();
        return all;
    };
    const auto saveBox = [](int k) { return FrmSalvar->CheckBox(k); };
    const auto openBox = [](int k) { return FrmAbrir->ChkMatA(k); };
    QStringList expected(NUM_SLOTS, QStringLiteral("vazia"));
    QStringList seen;
    inSaveWindow([&] { seen = tips(saveBox); });
    QCOMPARE(seen, expected);

    enterMatrix(QStringLiteral("3"), QStringLiteral("6|2|1 / 3|5|7 / 9|4|8"), QStringLiteral("117"));
    inSaveWindow([] { clickBox(2); });
    enterMatrix(QStringLiteral("2"), QStringLiteral("1|2 / 3|4"), QString());
    inSaveWindow([] { clickBox(10); });
    enterMatrix(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("-2,5"));
    inSaveWindow([] { clickBox(4); });
    // A positive order reads as n × n and order 0 as "ordem 0"; a missing determinant is spelled
    // out rather than left blank.
    expected[1] = QStringLiteral("3 × 3, determinante 117");
    expected[3] = QStringLiteral("ordem 0, determinante -2,5");
    expected[9] = QStringLiteral("2 × 2, sem determinante");
    inSaveWindow([&] {
        seen = tips(saveBox);
        FrmSalvar->close();
    });
    QCOMPARE(seen, expected);
    // The description goes into the tooltip, while the caption keeps its fixed text.
    QCOMPARE(FrmSalvar->CheckBox(2)->text(), QStringLiteral("Matriz 2"));

    // A disabled Qt button ignores click(), so the button is enabled by hand first.
    FrmVelquor->BitAbrir()->setEnabled(true);
    QStringList afterErase;
    uitest::whileModal(
        FrmAbrir, [] { FrmVelquor->BitAbrir()->click(); },
        [&] {
            seen = tips(openBox);
            uitest::clickIndicator(FrmAbrir->ChkMatA(2));
            // The tooltips are read again in the same showing, so the erase itself has to refresh
            // them; slot 2 alone goes back to "vazia".
            FrmAbrir->BitApagar()->click();
            afterErase = tips(openBox);
            FrmAbrir->close();
        });
    QCOMPARE(seen, expected);
    expected[1] = QStringLiteral("vazia");
    QCOMPARE(afterErase, expected);
}

QTEST_MAIN(TestUSalvar)
#include "tst_usalvar.moc"
