// The invertibility experiment from the main window's button to the results window, and the
// results window's two ways of closing.

#include "platform/widgets/speedbutton.h"
#include "platform/grid/textgridview.h"
#include "state/estado.h"
#include "tests/support/uitest.h"
#include "ui/UConfig.h"
#include "ui/UProb.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using uitest::buttonStates;

// Reads the label whether or not the results window is showing; showsItsCountsAtEveryShowing calls
// it before the first experiment.
QString label(const char* name)
{
    return uitest::control<QLabel>(FrmProb, name)->text();
}

QAbstractButton* button(QWidget* window, const char* name)
{
    return uitest::control<QAbstractButton>(window, name);
}

// Copies of the label texts, taken while the results window is open, so that a test can compare
// them after it has closed.
struct Shown {
    QString num, inv, nInv;
};

// Presses BitProMat; inside the results window reads its labels, then closes it by its
// button or by the title bar.
Shown runExperiment(bool byButton)
{
    Shown shown;
    uitest::whileModal(
        FrmProb, [] { uitest::pressAlt(FrmVelquor, 'p'); },
        [&] {
            shown = { label("LblNum"), label("LblInv"), label("LblNInv") };
            // A size equal to sizeHint means that each label has been fitted to the text it now
            // holds, so a longer one such as "0005" is shown whole.
            for (const char* name : { "LblNum", "LblInv", "LblNInv" }) {
                auto* value = FrmProb->findChild<QLabel*>(QString::fromLatin1(name));
                QCOMPARE(value->size(), value->sizeHint());
            }
            if (byButton)
                button(FrmProb, "BitFechar")->click();
            else
                FrmProb->close();
        });
    return shown;
}

void prepare(const QString& order, const QString& count)
{
    uitest::enterOrder(order);
    uitest::enterCount(count);
}

} // namespace

// The fixed counts expected below hold for a generator in its starting state. No test here sets
// Semente, so each test, and each data row, relies on the ProgramTest fixture to start it anew.
class TestUProb : public uitest::ProgramTest {
    Q_OBJECT

private slots:
    void countsFromAFreshGenerator_data();
    void countsFromAFreshGenerator();
    void closeButtonReadiesTheMainWindow();
    void titleBarCloseLeavesTheMainWindowAsItWas();
    void showsItsCountsAtEveryShowing();
    void refusals_data();
    void refusals();
    void emptyCountAsksForIt();
    void countNotAnIntegerKeepsTheCounters();
};

// For a positive count the last two columns add up to it, as each matrix is counted once: 4 + 1, 3
// + 2 and 5 + 0 for five. The split comes from the generator's sequence, so a change in the number
// or order of the draws can change these rows.
void TestUProb::countsFromAFreshGenerator_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("inv");
    QTest::addColumn<QString>("nInv");

    QTest::newRow("order 2, five matrices") << "2"
                                            << "5"
                                            << "4"
                                            << "1";
    QTest::newRow("order 1, five matrices") << "1"
                                            << "5"
                                            << "3"
                                            << "2";
    QTest::newRow("order 3, five matrices") << "3"
                                            << "5"
                                            << "5"
                                            << "0";
    QTest::newRow("02 is order 2") << "02"
                                   << "5"
                                   << "4"
                                   << "1";
    // The results window repeats the count field's text, not the number read from it: five
    // matrices are counted, 4 + 1, yet LblNum must show "0005".
    QTest::newRow("count shown as typed") << "2"
                                          << "0005"
                                          << "4"
                                          << "1";
    // Zero and negative counts are not refused: the results window still opens, with both counters
    // at 0 and the count as typed.
    QTest::newRow("count 0: no pass") << "2"
                                      << "0"
                                      << "0"
                                      << "0";
    QTest::newRow("negative count: no pass") << "3"
                                             << "-3"
                                             << "0"
                                             << "0";
}

void TestUProb::countsFromAFreshGenerator()
{
    QFETCH(QString, order);
    QFETCH(QString, count);
    QFETCH(QString, inv);
    QFETCH(QString, nInv);

    prepare(order, count);
    const Shown shown = runExperiment(true);
    QCOMPARE(shown.num, count);
    QCOMPARE(shown.inv, inv);
    QCOMPARE(shown.nInv, nInv);
    QCOMPARE(QString::number(Estado.QtdInv), inv);
    QCOMPARE(QString::number(Estado.QtdNInv), nInv);
    // The matrices drawn do not reach the main window's grid, which keeps its one column even for
    // order 2 or 3.
    QCOMPARE(uitest::gridText(), QString());
    QCOMPARE(FrmVelquor->GridMat()->store().colCount(), 1);
}

void TestUProb::closeButtonReadiesTheMainWindow()
{
    prepare(QStringLiteral("2"), QStringLiteral("5"));
    FrmVelquor->BitLimpar()->setEnabled(true);
    // Started from the count field: moving the focus out of it is the close button's doing,
    // not the user leaving the field, so it does not end up in the grid.
    uitest::clickInto(FrmVelquor->EdtNume());
    runExperiment(true);
    for (const QLineEdit* field :
        { FrmVelquor->EdtDete(), FrmVelquor->EdtOrd1(), FrmVelquor->EdtOrd2(), FrmVelquor->EdtNume() })
        QCOMPARE(field->text(), QString());
    // The title bar close leaves 111110 after the same entries; here the first four flags must
    // have dropped.
    QCOMPARE(buttonStates(), QStringLiteral("000010"));
    QCOMPARE(FrmVelquor->focusWidget(), FrmVelquor->EdtOrd1());
    // A window remembers its own focus widget while inactive, but QApplication::focusWidget()
    // needs the window to be active, hence the activation between the two checks.
    uitest::activate(FrmVelquor);
    QCOMPARE(QApplication::focusWidget(), FrmVelquor->EdtOrd1());
    QVERIFY(!FrmProb->isVisible());
    // The order fields are empty now, yet the order held in Estado stays 2.
    QCOMPARE(Estado.OrdemAtual, 2);
}

void TestUProb::titleBarCloseLeavesTheMainWindowAsItWas()
{
    prepare(QStringLiteral("2"), QStringLiteral("5"));
    runExperiment(false);
    QCOMPARE(FrmVelquor->EdtOrd1()->text(), QStringLiteral("2"));
    QCOMPARE(FrmVelquor->EdtOrd2()->text(), QStringLiteral("2"));
    QCOMPARE(FrmVelquor->EdtNume()->text(), QStringLiteral("5"));
    QCOMPARE(FrmVelquor->EdtDete()->text(), QString());
    QCOMPARE(buttonStates(), QStringLiteral("111110"));
    // And it can be run again at once, the generator going on.
    const Shown again = runExperiment(false);
    QCOMPARE(again.num, QStringLiteral("5"));
    // The counts depend on where the generator stands by now, so the label is compared with the
    // counter rather than with a fixed number.
    QCOMPARE(again.inv, QString::number(Estado.QtdInv));
}

void TestUProb::showsItsCountsAtEveryShowing()
{
    QCOMPARE(label("LblNum"), QStringLiteral("Nº"));
    QCOMPARE(label("LblInv"), QStringLiteral("Inv"));
    QCOMPARE(label("LblNInv"), QStringLiteral("NInv"));
    prepare(QStringLiteral("1"), QStringLiteral("5"));
    QCOMPARE(runExperiment(false).inv, QStringLiteral("3"));
    FrmVelquor->EdtNume()->setText(QStringLiteral("2")); // the draws go on: 13 and 6
    const Shown second = runExperiment(false);
    QCOMPARE(second.num, QStringLiteral("2"));
    // A matrix of order 1 is invertible unless its one element is 0, so 13 and 6 both count. The
    // result is 2, not 3 + 2 = 5, because each run resets the counters.
    QCOMPARE(second.inv, QStringLiteral("2"));
    QCOMPARE(second.nInv, QStringLiteral("0"));
}

void TestUProb::refusals_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("clearType");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");

    QTest::newRow("order 4")
        << "4" << false << "Warning"
        << "A probabilidade de inversão é calculada somente para matrizes de ordem 1, 2 ou 3.";
    QTest::newRow("order 0")
        << "0" << false << "Warning"
        << "A probabilidade de inversão é calculada somente para matrizes de ordem 1, 2 ou 3.";
    QTest::newRow("no random type") << "2" << true << "Warning"
                                    << "Favor informar o tipo no config do sistema";
    // A text that cannot be converted gives a box titled Error; a value that is read but refused
    // gives one titled Warning.
    QTest::newRow("order not an integer") << "x" << false << "Error"
                                          << "'x' is not a valid integer value.";
}

void TestUProb::refusals()
{
    QFETCH(QString, order);
    QFETCH(bool, clearType);
    QFETCH(QString, title);
    QFETCH(QString, message);

    // The entries are valid at first, so that the refusal comes from the order or the type changed
    // below.
    prepare(QStringLiteral("2"), QStringLiteral("5"));
    FrmVelquor->GridMat()->store().setCell(0, 0, "9");
    FrmVelquor->EdtOrd1()->setText(order); // changed without leaving the field
    if (clearType)
        button(FrmConfig, "BitLimpar")->click();
    // An unchanged seed at the end shows that no number was drawn before the refusal.
    const std::uint32_t before = Semente;
    Estado.QtdInv = 7;
    Estado.QtdNInv = 7;
    // One box, then the handler ends: the guard fails the test on a second box or the results.
    const uitest::SeenBox box = uitest::expectBox([] { FrmVelquor->BitProMat()->click(); });
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, message);
    // The counters were reset once the count was read, before the order is read or refused.
    QCOMPARE(Estado.QtdInv, 0);
    QCOMPARE(Estado.QtdNInv, 0);
    QVERIFY(!FrmProb->isVisible());
    QCOMPARE(Semente, before);
    QCOMPARE(FrmVelquor->GridMat()->store().cell(0, 0), std::string("9"));
    QCOMPARE(FrmVelquor->EdtNume()->text(), QStringLiteral("5"));
}

void TestUProb::emptyCountAsksForIt()
{
    prepare(QStringLiteral("2"), QStringLiteral("5"));
    FrmVelquor->EdtNume()->clear();
    Estado.QtdInv = 7;
    const uitest::SeenBox box = uitest::expectBox([] { FrmVelquor->BitProMat()->click(); });
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, QStringLiteral("O favor informar a quantidade de matrizes desejada."));
    QCOMPARE(FrmVelquor->focusWidget(), FrmVelquor->EdtNume());
    // The empty field is caught before the counters are reset, so the 7 set above survives.
    QCOMPARE(Estado.QtdInv, 7);
}

// Together with refusals this pins the order of steps: read the count, reset the counters, read
// the order. A bad count such as "5x" stops before the reset, a bad order after it.
void TestUProb::countNotAnIntegerKeepsTheCounters()
{
    prepare(QStringLiteral("2"), QStringLiteral("5"));
    Estado.QtdInv = 7;
    FrmVelquor->EdtNume()->setText(QStringLiteral("5x"));
    const uitest::SeenBox box = uitest::expectBox([] { FrmVelquor->BitProMat()->click(); });
    QCOMPARE(box.text, QStringLiteral("'5x' is not a valid integer value."));
    QCOMPARE(Estado.QtdInv, 7); // counters keep their values
    QVERIFY(!FrmProb->isVisible());
}

QTEST_MAIN(TestUProb)
#include "tst_uprob.moc"
