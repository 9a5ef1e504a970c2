/*
 * Tests the window that previews, loads and deletes saved matrices. Slots are filled in the shared
 * Estado, a click on the main window's button opens the window, and the test's body runs while it
 * is modal. Each body ends by getting the window closed, through a load, close() or a key, and
 * checks on the main window follow. Grids are compared as text, with "|" between cells and " / "
 * between rows. Slots count from 1; the grid store takes the column first, a slot's cells the row
 * first.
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

using gridtest::gridOf;
using gridtest::shown;

namespace {

// Fills slot k directly in the store; the save window has its own tests.
void fillSlot(int k, const QString& order, const QString& rows, const QString& det)
{
    // Mind the order of the arguments: save() takes the determinant before the cells, fillSlot()
    // after them.
    Estado.MatSalvas.save(k, order.toStdString(), det.toStdString(), gridOf(rows), ',');
}

void inOpenWindow(const std::function<void()>& body)
{
    // click() does nothing on a disabled button, so the button is enabled by hand, whatever state
    // the main window is in.
    FrmVelquor->BitAbrir()->setEnabled(true);
    uitest::whileModal(
        FrmAbrir, [] { FrmVelquor->BitAbrir()->click(); }, body);
}

void clickBox(int k)
{
    uitest::clickIndicator(FrmAbrir->ChkMatA(k));
}

QString checkedBoxes()
{
    // Joining the numbers of all checked boxes lets one comparison also prove the others
    // unchecked: "2" means slot 2 alone, and an empty text means none.
    QStringList checked;
    for (int k = 1; k <= NUM_SLOTS; ++k)
        if (FrmAbrir->ChkMatA(k)->isChecked())
            checked << QString::number(k);
    return checked.join(QLatin1Char(','));
}

// The main window as a larger matrix left it, every control the opposite of what a load sets.
void mainWindowShowsOrder6()
{
    FrmVelquor->EdtOrd1()->setText(QStringLiteral("6"));
    FrmVelquor->EdtOrd2()->setText(QStringLiteral("6"));
    FrmVelquor->EdtDete()->setText(QStringLiteral("123"));
    FrmVelquor->EdtNume()->setText(QStringLiteral("12"));
    core::TextGrid& grid = FrmVelquor->GridMat()->store();
    grid.setColCount(6);
    grid.setRowCount(6);
    // Marks all 36 cells, so load() can later look for any "old" that survived.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            grid.setCell(j, i, "old");
    FrmVelquor->GridMat()->setScrollBarsBoth(false);
    FrmVelquor->BitLimpar()->setEnabled(false);
    FrmVelquor->BitDetMat()->setEnabled(false);
    FrmVelquor->BitRandMat()->setEnabled(true);
    FrmVelquor->BitProMat()->setEnabled(true);
    FrmVelquor->BitSalvar()->setEnabled(false);
}

} // namespace

class TestUAbrir : public uitest::ProgramTest {
    Q_OBJECT
private slots:
    void pickPreviewsTheSlotAsItWillLoad();
    void clickingThePickedBoxUnchecksOnly();
    void load_data();
    void load();
    void savedThenLoadedThroughBothWindows();
    void refusedLoadWarns_data();
    void refusedLoadWarns();
    void uncheckAllClearsPreview();
    void deleteEmptiesTheCheckedSlot();
    void accelerators();
};

void TestUAbrir::pickPreviewsTheSlotAsItWillLoad()
{
    // Order 5 is one more than the preview's 4 rows and columns. Distinct letters show which cells
    // were cut and whether rows and columns were swapped.
    fillSlot(1, "5", "a|b|c|d|e / f|g|h|i|j / k|l|m|n|o / p|q|r|s|t / u|v|w|x|y", "7,5");
    fillSlot(2, "2", "1|2 / 3|4", "-2");
    inOpenWindow([] {
        clickBox(1);
        // The preview shows the top left part: "e" is cut from the first row, and the row from "u"
        // to "y" is missing altogether.
        QCOMPARE(
            shown(FrmAbrir->GridPreview()->store()), QStringLiteral("a|b|c|d / f|g|h|i / k|l|m|n / p|q|r|s"));
        QCOMPARE(FrmAbrir->EdtDetPre()->text(), QStringLiteral("7,5"));

        // Rows stay rows, and nothing of the larger slot shows around the smaller one.
        clickBox(2);
        // "1|2||" is a row of four cells whose last two are empty. The "c" and "d" of slot 1 must
        // be gone from them.
        QCOMPARE(shown(FrmAbrir->GridPreview()->store()), QStringLiteral("1|2|| / 3|4|| / ||| / |||"));
        QCOMPARE(FrmAbrir->EdtDetPre()->text(), QStringLiteral("-2"));
        // Picking slot 2 has also unchecked slot 1, so the boxes act like a single choice.
        QCOMPARE(checkedBoxes(), QStringLiteral("2"));
        QCOMPARE(Estado.MatSelecionada, 2);

        // An empty slot can be picked as well: its box stays checked, the preview goes blank and
        // no warning opens. The refusal comes only when loading.
        clickBox(9); // never saved
        QCOMPARE(shown(FrmAbrir->GridPreview()->store()), QStringLiteral("||| / ||| / ||| / |||"));
        QVERIFY(FrmAbrir->EdtDetPre()->text().isEmpty());
        QCOMPARE(checkedBoxes(), QStringLiteral("9"));
        QVERIFY(FrmAbrir->isVisible());
        FrmAbrir->close();
    });
    // The preview is never resized.
    QCOMPARE(FrmAbrir->GridPreview()->store().colCount(), 4);
    QCOMPARE(FrmAbrir->GridPreview()->store().rowCount(), 4);
}

void TestUAbrir::clickingThePickedBoxUnchecksOnly()
{
    fillSlot(2, "2", "1|2 / 3|4", "-2");
    inOpenWindow([] {
        clickBox(2);
        // The second click takes the check away and nothing else. Preview, determinant and
        // Estado.MatSelecionada stay, because the load goes by that number and not by the boxes.
        clickBox(2);
        QCOMPARE(checkedBoxes(), QString());
        QCOMPARE(shown(FrmAbrir->GridPreview()->store()), QStringLiteral("1|2|| / 3|4|| / ||| / |||"));
        QCOMPARE(FrmAbrir->EdtDetPre()->text(), QStringLiteral("-2"));
        QCOMPARE(Estado.MatSelecionada, 2);
        FrmAbrir->BitAbrir()->click(); // still loads the slot last picked
    });
    QCOMPARE(FrmVelquor->EdtOrd1()->text(), QStringLiteral("2"));
}

void TestUAbrir::load_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("det");
    QTest::addColumn<QString>("grid"); // the main grid after loading, shown cells
    // The grid's setting before the load; the next column holds it afterwards. Order 3 leaves the
    // setting as it was, on or off, while order 5 turns it on.
    QTest::addColumn<bool>("barsBefore");
    QTest::addColumn<bool>("scrollBars");

    // The "x" is no number: cells are loaded as the text they were saved with.
    QTest::newRow("order 3") << "3"
                             << "1|2|3 / 4|5|6 / 7|8|x"
                             << "-2"
                             << "1|2|3 / 4|5|6 / 7|8|x" << false << false;
    QTest::newRow("order 3 leaves both scroll bars on") << "3"
                                                        << "1|2|3 / 4|5|6 / 7|8|9"
                                                        << "0"
                                                        << "1|2|3 / 4|5|6 / 7|8|9" << true << true;
    // An empty determinant has to arrive as an empty field, replacing the old "123".
    QTest::newRow("no determinant found") << "2"
                                          << "1|2 / 3|4"
                                          << ""
                                          << "1|2 / 3|4" << false << false;
    // 1E400 is beyond the range of a double, which ends near 1.8E308, so it survives only if the
    // determinant is carried as text.
    QTest::newRow("order 5 sets both scroll bars")
        << "5"
        << "1|1|1|1|1 / 2|2|2|2|2 / 3|3|3|3|3 / 4|4|4|4|4 / 5|5|5|5|5"
        << "1E400"
        << "1|1|1|1|1 / 2|2|2|2|2 / 3|3|3|3|3 / 4|4|4|4|4 / 5|5|5|5|5" << false << true;
    // The slot does hold a cell "1", but order 0 shows none of it. A grid with a count of 0 still
    // displays one cell, hence the empty text and not a missing grid.
    QTest::newRow("order 0: one empty cell") << "0"
                                             << "1"
                                             << "0"
                                             << "" << false << false;
    QTest::newRow("negative order: one empty cell") << "-3"
                                                    << "1"
                                                    << ""
                                                    << "" << false << false;
}

void TestUAbrir::load()
{
    QFETCH(QString, order);
    QFETCH(QString, rows);
    QFETCH(QString, det);
    QFETCH(QString, grid);
    QFETCH(bool, barsBefore);
    QFETCH(bool, scrollBars);

    // Slot 8 is there to be ignored: the load must follow the pick, not the latest save, so
    // neither "other" nor "99" may turn up.
    fillSlot(7, order, rows, det);
    fillSlot(8, "1", "other", "99"); // saved later, into another slot
    mainWindowShowsOrder6();
    // Has to follow mainWindowShowsOrder6(), which switches the bars off.
    FrmVelquor->GridMat()->setScrollBarsBoth(barsBefore);
    bool closedByLoad = false;
    inOpenWindow([&] {
        clickBox(7);
        FrmAbrir->BitAbrir()->click();
        // Read inside the body, straight after the click, so it records that the load itself
        // closed the window.
        closedByLoad = !FrmAbrir->isVisible();
    });
    QVERIFY(closedByLoad);
    QCOMPARE(FrmVelquor->EdtOrd1()->text(), order);
    QCOMPARE(FrmVelquor->EdtOrd2()->text(), order);
    QCOMPARE(FrmVelquor->EdtDete()->text(), det);
    // The field held "12". A slot brings no value for it, so a load has to empty it.
    QVERIFY(FrmVelquor->EdtNume()->text().isEmpty());
    const core::TextGrid& cells = FrmVelquor->GridMat()->store();
    QCOMPARE(shown(cells), grid);
    QVERIFY(FrmVelquor->BitLimpar()->isEnabled());
    QVERIFY(FrmVelquor->BitDetMat()->isEnabled());
    QVERIFY(!FrmVelquor->BitRandMat()->isEnabled());
    QVERIFY(!FrmVelquor->BitProMat()->isEnabled());
    QVERIFY(FrmVelquor->BitSalvar()->isEnabled());
    QVERIFY(FrmVelquor->GridMat()->isEnabled());
    QCOMPARE(FrmVelquor->GridMat()->scrollBarsBoth(), scrollBars);
    // The whole grid was cleared: no text of the order-6 matrix shows when it grows again.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            QVERIFY(cells.cell(j, i) != "old");
}

void TestUAbrir::savedThenLoadedThroughBothWindows()
{
    // Slot 1 at order 3, then slot 2 at order 2: slot 1 still loads as it was saved.
    auto save = [](int k, const QString& order, const QString& det, const core::TextGrid& from) {
        // Sets the main window up as it stands after a matrix was entered, and then saves through
        // the real save window.
        FrmVelquor->EdtOrd1()->setText(order);
        FrmVelquor->EdtDete()->setText(det);
        core::TextGrid& grid = FrmVelquor->GridMat()->store();
        grid.setColCount(from.colCount());
        grid.setRowCount(from.rowCount());
        for (int i = 0; i < from.rowCount(); ++i)
            for (int j = 0; j < from.colCount(); ++j)
                grid.setCell(j, i, from.cell(j, i));
        // Clicking box k is all the body does here: no further button is pressed to save.
        uitest::whileModal(
            FrmSalvar, [] { FrmVelquor->BitSalvar()->click(); }, [k] { FrmSalvar->CheckBox(k)->click(); });
    };
    save(1, QStringLiteral("3"), QStringLiteral("0"), gridOf(QStringLiteral("1|2|3 / 4|5|6 / 7|8|9")));
    save(2, QStringLiteral("2"), QStringLiteral("-2"), gridOf(QStringLiteral("1|2 / 3|4")));
    inOpenWindow([] {
        clickBox(1);
        FrmAbrir->BitAbrir()->click();
    });
    // The second save left "2" in this field, so the "3" can come only from slot 1.
    QCOMPARE(FrmVelquor->EdtOrd1()->text(), QStringLiteral("3"));
    QCOMPARE(FrmVelquor->EdtDete()->text(), QStringLiteral("0"));
    QCOMPARE(shown(FrmVelquor->GridMat()->store()), QStringLiteral("1|2|3 / 4|5|6 / 7|8|9"));
}

void TestUAbrir::refusedLoadWarns_data()
{
    QTest::addColumn<int>("pick"); // 0: pick nothing
    QTest::addColumn<bool>("deleteFirst");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing picked") << 0 << false << "Favor selecionar uma matriz.";
    QTest::newRow("slot never saved") << 3 << false << "A Matriz 3 está vazia.";
    QTest::newRow("slot deleted") << 5 << true << "A Matriz 5 está vazia.";
    // A two-digit slot, so the number in the message is checked beyond a single figure.
    QTest::newRow("slot 10 never saved") << 10 << false << "A Matriz 10 está vazia.";
}

void TestUAbrir::refusedLoadWarns()
{
    QFETCH(int, pick);
    QFETCH(bool, deleteFirst);
    QFETCH(QString, message);

    // Filled in every row, though only the deleting row picks it. There the slot is empty because
    // of the delete and not because it was never saved.
    fillSlot(5, "2", "1|2 / 3|4", "-2");
    mainWindowShowsOrder6();
    // Kept as text, since the store itself would change along with a load that went through by
    // mistake.
    const QString before = shown(FrmVelquor->GridMat()->store());
    uitest::SeenBox seen;
    bool stayedOpen = false;
    inOpenWindow([&] {
        if (pick > 0)
            clickBox(pick);
        if (deleteFirst)
            FrmAbrir->BitApagar()->click(); // empties the slot, keeps it picked
        // The warning opens above the window, which is itself still modal, so the box is awaited
        // from inside the body.
        seen = uitest::expectBox([] { FrmAbrir->BitAbrir()->click(); });
        stayedOpen = FrmAbrir->isVisible();
        FrmAbrir->close();
    });
    QCOMPARE(seen.title, QStringLiteral("Warning"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.text, message);
    QVERIFY(stayedOpen);
    // From here on, the main window has to stand as mainWindowShowsOrder6() left it. A refusal
    // must come before anything is cleared or filled.
    QCOMPARE(FrmVelquor->EdtOrd1()->text(), QStringLiteral("6"));
    QCOMPARE(FrmVelquor->EdtDete()->text(), QStringLiteral("123"));
    QCOMPARE(FrmVelquor->EdtNume()->text(), QStringLiteral("12"));
    QCOMPARE(shown(FrmVelquor->GridMat()->store()), before);
    // A load would have switched both of these buttons the other way.
    QVERIFY(!FrmVelquor->BitSalvar()->isEnabled());
    QVERIFY(FrmVelquor->BitRandMat()->isEnabled());
}

void TestUAbrir::uncheckAllClearsPreview()
{
    fillSlot(2, "2", "1|2 / 3|4", "-2");
    inOpenWindow([] {
        clickBox(2);
        // Unlike a second click on the box, this also blanks the preview and the determinant. The
        // number of the picked slot stays at 2 all the same.
        FrmAbrir->BitDesmarcar()->click();
        QCOMPARE(checkedBoxes(), QString());
        QCOMPARE(shown(FrmAbrir->GridPreview()->store()), QStringLiteral("||| / ||| / ||| / |||"));
        QVERIFY(FrmAbrir->EdtDetPre()->text().isEmpty());
        QCOMPARE(Estado.MatSelecionada, 2);
        QVERIFY(FrmAbrir->isVisible());
        FrmAbrir->close();
    });
}

void TestUAbrir::deleteEmptiesTheCheckedSlot()
{
    // Two filled slots, so the test can tell that deleting one leaves the other alone.
    fillSlot(3, "3", "1|2|3 / 4|5|6 / 7|8|9", "0");
    fillSlot(4, "2", "1|2 / 3|4", "-2");
    inOpenWindow([] {
        FrmAbrir->BitApagar()->click(); // no box checked: nothing changes
        QVERIFY(Estado.MatSalvas.slot(3).holdsMatrix);
        QVERIFY(Estado.MatSalvas.slot(4).holdsMatrix);

        clickBox(3);
        // With box 3 checked, the same button now empties slot 3, unchecks the box and clears the
        // preview, but keeps the window open.
        FrmAbrir->BitApagar()->click();
        QCOMPARE(checkedBoxes(), QString());
        QCOMPARE(shown(FrmAbrir->GridPreview()->store()), QStringLiteral("||| / ||| / ||| / |||"));
        QVERIFY(FrmAbrir->EdtDetPre()->text().isEmpty());
        QVERIFY(FrmAbrir->isVisible());
        FrmAbrir->close();
    });
    const core::Slot& slot = Estado.MatSalvas.slot(3);
    QVERIFY(!slot.holdsMatrix);
    QCOMPARE(slot.order, 0);
    QVERIFY(slot.determinant.empty());
    // Goes through every cell the slot has, not only the 3 by 3 that were filled.
    for (const auto& row : slot.cells)
        for (const auto& cell : row)
            QVERIFY(cell.empty());
    QCOMPARE(Estado.MatSalvas.slot(4).order, 2);
    // Row 1, column 0 of "1|2 / 3|4" is "3". Swapped indexes would give "2".
    QCOMPARE(Estado.MatSalvas.slot(4).cells[1][0], std::string("3"));
}

void TestUAbrir::accelerators()
{
    fillSlot(1, "2", "1|2 / 3|4", "-2");
    fillSlot(2, "1", "5", "5");
    inOpenWindow([] {
        clickBox(2);
        // Alt+P acts on the checked slot, like a click on the delete button.
        uitest::pressAlt(FrmAbrir, 'p');
        QVERIFY(!Estado.MatSalvas.slot(2).holdsMatrix);
        uitest::pressAlt(FrmAbrir, 'i'); // prints nothing, opens nothing
        QVERIFY(FrmAbrir->isVisible());
        uitest::pressAlt(FrmAbrir, 'f');
        QVERIFY(!FrmAbrir->isVisible());
    });
    // Alt+F closed the window, so it is opened again for the last key. Slot 1 is used because slot
    // 2 has just been emptied.
    inOpenWindow([] {
        clickBox(1);
        uitest::pressAlt(FrmAbrir, 'a');
        QVERIFY(!FrmAbrir->isVisible());
    });
    QCOMPARE(shown(FrmVelquor->GridMat()->store()), QStringLiteral("1|2 / 3|4"));
}

QTEST_MAIN(TestUAbrir)
#include "tst_uabrir.moc"
