// The settings window: its presets, the save, close and clear paths, the triangular-display
// box, and the colour and font dialogs that hold a choice until the next save.

#include "platform/widgets/speedbutton.h"
#include "platform/grid/textgridview.h"
#include "state/estado.h"
#include "tests/support/uitest.h"
#include "ui/UConfig.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Looks the control up by object name from FrmConfig at each call, so the settings window must
// exist by then; T defaults to QWidget for callers that need no more than that.
template <class T = QWidget> T* control(const char* name)
{
    return uitest::control<T>(FrmConfig, name);
}

void press(const char* name)
{
    control<QAbstractButton>(name)->click();
}

// The colour both the dialog and the grid start with. Every colour picked in these tests differs
// from it, so a copy into the grid always shows.
const QColor kPaleYellow(255, 255, 234);

// Strips the mnemonic marker, so a button written "&Cancelar" is listed as "Cancelar" wherever the
// ampersand stands.
QStringList buttonTexts(QWidget* dialog)
{
    QStringList texts;
    for (const QPushButton* button : dialog->findChildren<QPushButton*>())
        texts << button->text().remove(QLatin1Char('&'));
    return texts;
}

} // namespace

// The tests work on the shared windows and on Estado, and count on the presets at the start of
// each test and of each data row: rows of saveAndClose expect 20 and the pale yellow although
// earlier rows saved other values.
class TestUConfig : public uitest::ProgramTest {
    Q_OBJECT

private slots:
    void presets();
    void opensModallyFromTheMainWindow();
    void saveAndClose_data();
    void saveAndClose();
    void titleBarCloseChecksNothing();
    void clear();
    void triangularDisplayTakesEffectAtOnce();
    void dialogsHoldTheirChoiceUntilSaved_data();
    void dialogsHoldTheirChoiceUntilSaved();
    void dialogsSpeakPortuguese();
};

// Pins the starting values that the later tests take for granted, such as the bound 20 and the
// pale yellow.
void TestUConfig::presets()
{
    QVERIFY(!control<QCheckBox>("ChkMatEsc")->isChecked());
    QVERIFY(!Estado.ExibirTriangular);
    QCOMPARE(FrmConfig->EdtMaxRand()->text(), QStringLiteral("20"));
    QCOMPARE(FrmConfig->randomType(), core::RandomType::Integer);
    auto* casas = control<QSpinBox>("SCasas");
    QCOMPARE(casas->value(), 0);
    QCOMPARE(casas->minimum(), 0);
    QCOMPARE(casas->maximum(), 3);

    QCOMPARE(FrmConfig->DColor()->currentColor(), kPaleYellow);
    QCOMPARE(FrmVelquor->GridMat()->color(), kPaleYellow);
    // Family and size are compared with the grid's font, but the four style flags with false, so
    // the grid's own style is not checked here.
    const QFont held = FrmConfig->DFont()->currentFont();
    QCOMPARE(held.family(), FrmVelquor->GridMat()->font().family());
    QCOMPARE(held.pointSize(), FrmVelquor->GridMat()->font().pointSize());
    QCOMPARE(held.bold() || held.italic() || held.underline() || held.strikeOut(), false);
    // The tests set choices on these dialogs and look for QPushButton children in them, which
    // works only with Qt's own dialogs and not with the platform's.
    QVERIFY(FrmConfig->DColor()->testOption(QColorDialog::DontUseNativeDialog));
    QVERIFY(FrmConfig->DFont()->testOption(QFontDialog::DontUseNativeDialog));
}

void TestUConfig::opensModallyFromTheMainWindow()
{
    // The second argument opens the window and blocks in its modal loop, so the third must close
    // it again, here with Alt+S, or the call would not return.
    uitest::whileModal(
        FrmConfig, [] { uitest::pressAlt(FrmVelquor, 'c'); },
        [] {
            FrmConfig->EdtMaxRand()->setText(QStringLiteral("7"));
            uitest::pressAlt(FrmConfig, 's');
        });
    QCOMPARE(Estado.MaxRand, 7);
    QVERIFY(!FrmConfig->isVisible());
    // Shown again, it keeps its controls.
    uitest::whileModal(
        FrmConfig, [] { FrmVelquor->findChild<QAbstractButton*>(QStringLiteral("BitConfig"))->click(); },
        [] {
            QCOMPARE(FrmConfig->EdtMaxRand()->text(), QStringLiteral("7"));
            press("BitFechar");
        });
}

// Each row gives a button, a typed bound and what must follow. Saving an empty bound keeps 20,
// warns and stays open, yet hands colour and font to the grid; saving "abc" hands over nothing.
void TestUConfig::saveAndClose_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<int>("maxRand");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<bool>("applied"); // colour and font copied into the grid
    QTest::addColumn<QString>("box"); // title: text, or empty for none

    const QString warning = QStringLiteral("Warning: Favor informar o máximo valor randômico");
    QTest::newRow("save 7") << "BitSalvar"
                            << "7" << 7 << false << true << QString();
    QTest::newRow("save 999") << "BitSalvar"
                              << "999" << 999 << false << true << QString();
    // A negative bound is saved as typed, without a message.
    QTest::newRow("save -5") << "BitSalvar"
                             << "-5" << -5 << false << true << QString();
    QTest::newRow("save empty") << "BitSalvar"
                                << "" << 20 << true << true << warning;
    QTest::newRow("save abc") << "BitSalvar"
                              << "abc" << 20 << true << false << "Error: 'abc' is not a valid integer value.";
    QTest::newRow("save 1.5") << "BitSalvar"
                              << "1.5" << 20 << true << false << "Error: '1.5' is not a valid integer value.";
    // Closing drops the typed 7 and the held colour and font: the stored bound stays 20 and the
    // grid stays as it was.
    QTest::newRow("close 7") << "BitFechar"
                             << "7" << 20 << false << false << QString();
    // Closing objects to an empty bound only; text that is no number goes unnoticed because it is
    // never stored.
    QTest::newRow("close abc") << "BitFechar"
                               << "abc" << 20 << false << false << QString();
    QTest::newRow("close empty") << "BitFechar"
                                 << "" << 20 << true << false << warning;
}

void TestUConfig::saveAndClose()
{
    QFETCH(QString, button);
    QFETCH(QString, bound);
    QFETCH(int, maxRand);
    QFETCH(bool, staysOpen);
    QFETCH(bool, applied);
    QFETCH(QString, box);

    // The choices are set on the dialogs without opening them. Colour and size (14 against the
    // grid's 8) both differ from the presets, so either being copied is seen.
    const QColor chosen(10, 20, 30);
    QFont chosenFont = FrmVelquor->GridMat()->font();
    chosenFont.setPointSize(14);
    FrmConfig->DColor()->setCurrentColor(chosen);
    FrmConfig->DFont()->setCurrentFont(chosenFont);

    uitest::activate(FrmConfig);
    FrmConfig->EdtMaxRand()->setText(bound);
    // The pointer from qPrintable is valid only until the end of this statement, so it goes
    // straight into the look-up and is not kept.
    QAbstractButton* pressed = control<QAbstractButton>(qPrintable(button));
    if (box.isEmpty()) {
        pressed->click();
    } else {
        // The click happens inside expectBox because a modal message box holds up the click until
        // something answers it. Title and text are then joined the way the rows spell them.
        const uitest::SeenBox seen = uitest::expectBox([&] { pressed->click(); });
        QCOMPARE(seen.title + QStringLiteral(": ") + seen.text, box);
    }
    QCOMPARE(Estado.MaxRand, maxRand);
    QCOMPARE(FrmConfig->isVisible(), staysOpen);
    QCOMPARE(FrmVelquor->GridMat()->color(), applied ? chosen : kPaleYellow);
    QCOMPARE(FrmVelquor->GridMat()->font().pointSize(), applied ? 14 : 8);
    // Both rows with an empty bound, save and close, must send the user back to the field that
    // needs filling.
    if (bound.isEmpty())
        QCOMPARE(FrmConfig->focusWidget(), FrmConfig->EdtMaxRand());
}

// With the same empty field, BitFechar would warn and keep the window open; close(), which is what
// the title bar calls for, must hide it without a message.
void TestUConfig::titleBarCloseChecksNothing()
{
    uitest::activate(FrmConfig);
    FrmConfig->EdtMaxRand()->clear();
    FrmConfig->close();
    QVERIFY(!FrmConfig->isVisible());
    QCOMPARE(Estado.MaxRand, 20);
}

// Clearing empties the bound's field and the choice of type, but leaves the check box, the number
// of places and the stored bound alone. Hence 2 and 20 are still expected after Alt+L.
void TestUConfig::clear()
{
    uitest::activate(FrmConfig);
    control<QCheckBox>("ChkMatEsc")->click();
    control<QSpinBox>("SCasas")->setValue(2);
    uitest::pressAlt(FrmConfig, 'l');
    QCOMPARE(FrmConfig->EdtMaxRand()->text(), QString());
    QCOMPARE(FrmConfig->randomType(), core::RandomType::None);
    QVERIFY(control<QCheckBox>("ChkMatEsc")->isChecked());
    QVERIFY(Estado.ExibirTriangular);
    QCOMPARE(control<QSpinBox>("SCasas")->value(), 2);
    QCOMPARE(Estado.MaxRand, 20);
    // A type can be chosen again, one at a time.
    control<QAbstractButton>("RdgTipoReal")->click();
    QCOMPARE(FrmConfig->randomType(), core::RandomType::Real);
    control<QAbstractButton>("RdgTipoInteiro")->click();
    QCOMPARE(FrmConfig->randomType(), core::RandomType::Integer);
    // After a clear that left no type chosen, the two buttons must exclude each other again, or
    // Real would stay checked beside Integer.
    QVERIFY(!control<QAbstractButton>("RdgTipoReal")->isChecked());
}

// Toggles the box once by mouse and once by the space bar, with no save between, so Estado must
// follow each change by itself.
void TestUConfig::triangularDisplayTakesEffectAtOnce()
{
    uitest::activate(FrmConfig);
    auto* box = control<QCheckBox>("ChkMatEsc");
    uitest::clickIndicator(box);
    QVERIFY(Estado.ExibirTriangular);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(!Estado.ExibirTriangular);
}

void TestUConfig::dialogsHoldTheirChoiceUntilSaved_data()
{
    QTest::addColumn<bool>("colour");
    QTest::newRow("colour") << true;
    QTest::newRow("font") << false;
}

void TestUConfig::dialogsHoldTheirChoiceUntilSaved()
{
    QFETCH(bool, colour);
    uitest::activate(FrmConfig);
    // The cast gives both branches of the conditional a common type; without it the two dialog
    // pointers would not match.
    QDialog* dialog = colour ? static_cast<QDialog*>(FrmConfig->DColor()) : FrmConfig->DFont();
    const char* opener = colour ? "BitColor" : "BitFont";
    // Three sizes tell the outcomes apart: 8 means nothing was applied, 20 the confirmed font, and
    // 6 would mean that the cancelled one got through.
    QFont big = FrmVelquor->GridMat()->font();
    big.setPointSize(20);
    QFont small = big;
    small.setPointSize(6);

    // Opens the dialog by its button, sets the choice inside the modal loop, then ends that loop
    // by accepting or rejecting.
    auto runDialog = [&](bool confirm, const QColor& pick, const QFont& pickFont) {
        uitest::whileModal(
            dialog, [&] { press(opener); },
            [&] {
                if (colour)
                    FrmConfig->DColor()->setCurrentColor(pick);
                else
                    FrmConfig->DFont()->setCurrentFont(pickFont);
                confirm ? dialog->accept() : dialog->reject();
            });
    };
    runDialog(true, Qt::blue, big);
    runDialog(false, Qt::green, small); // cancelled: the earlier choice stays held

    // Nothing reaches the grid before a save.
    QCOMPARE(FrmVelquor->GridMat()->color(), kPaleYellow);
    QCOMPARE(FrmVelquor->GridMat()->font().pointSize(), 8);
    press("BitSalvar");
    // Blue was confirmed and green cancelled, so the save must bring blue; for the font, likewise
    // 20 and not 6.
    if (colour)
        QCOMPARE(FrmVelquor->GridMat()->color(), QColor(Qt::blue));
    else
        QCOMPARE(FrmVelquor->GridMat()->font().pointSize(), 20);
}

void TestUConfig::dialogsSpeakPortuguese()
{
    QVERIFY(buttonTexts(FrmConfig->DColor()).contains(QStringLiteral("Cancelar")));
    QVERIFY(buttonTexts(FrmConfig->DFont()).contains(QStringLiteral("Cancelar")));
}

// Supplies main() with a QApplication; the moc file is included below because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestUConfig)
#include "tst_uconfig.moc"
