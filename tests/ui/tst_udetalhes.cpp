// The details window of the experiment: opened from the results window by F3 and by its panel's
// menu, its text, its two copies and its plot; an exact count on its own thread; the results
// window as it was.

#include "platform/desktop/decimalseparator.h"
#include "platform/widgets/contrast.h"
#include "platform/widgets/convergenceplot.h"
#include "state/estado.h"
#include "tests/support/uitest.h"
#include "ui/UDetalhes.h"
#include "ui/UProb.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// Reached through the results window at each call. Tests pass the result to whileModal before the
// key or menu has opened anything, so it must be valid while the details are still hidden.
TFrmDetalhes* details()
{
    return FrmProb->FrmDetalhes();
}

// Paragraph ends come back as '\n', which is why tests can split this text into lines.
QString detailsShown()
{
    return uitest::control<QTextEdit>(details(), "TxtDetalhes")->toPlainText();
}

platform::ConvergencePlotView* plot()
{
    return uitest::control<platform::ConvergencePlotView>(details(), "GrafConvergencia");
}

// The results window's labels and geometry, to see that the details leave them alone.
QString resultsWindow()
{
    QStringList parts { QStringLiteral("%1x%2").arg(FrmProb->width()).arg(FrmProb->height()) };
    // The parts are joined in the order the controls are listed, so two snapshots compare equal
    // only if that order is stable too.
    for (QWidget* control : uitest::controlsOf(FrmProb)) {
        const QRect r = control->geometry();
        parts << QStringLiteral("%1 %2,%3 %4x%5")
                     .arg(control->objectName())
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height());
        // Labels add their text as a part of its own; other controls add just name and geometry,
        // so a changed caption on a button would not show here.
        if (auto* label = qobject_cast<QLabel*>(control))
            parts << label->text();
    }
    return parts.join(QLatin1Char('|'));
}

// Runs the experiment and, inside the results window, `whileOpen`; then closes the results by
// their button.
void inResults(const QString& order, const QString& count, const std::function<void()>& whileOpen)
{
    // Order and count have to be in their fields before Alt+P, which runs the experiment and
    // blocks until the results window closes.
    uitest::enterOrder(order);
    uitest::enterCount(count);
    uitest::whileModal(
        FrmProb, [] { uitest::pressAlt(FrmVelquor, 'p'); },
        [&] {
            // A failed check inside whileOpen returns from that function only, so the click below
            // is still reached and ends the modal loop. whileOpen has to close any window it
            // opened.
            whileOpen();
            uitest::control<QAbstractButton>(FrmProb, "BitFechar")->click();
        });
}

void pressF3()
{
    // Shortcuts are matched against the active window, so FrmProb is made active before the key is
    // sent.
    uitest::activate(FrmProb);
    QTest::keyClick(FrmProb, Qt::Key_F3);
}

// Opens the panel's menu and picks its one command.
void pickFromMenu()
{
    // Queued before the menu opens, because the menu's own loop holds up the code below; the timer
    // fires inside that loop.
    QTimer::singleShot(0, [] {
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QAction* action = menu->actions().first();
        QCOMPARE(action->text(), QStringLiteral("Detalhes do experimento…"));
        QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F3));
        // trigger() runs the action without closing the popup, as a user's choice would, so the
        // menu is closed by hand to end its loop.
        action->trigger();
        menu->close();
    });
    QWidget* panel = uitest::control(FrmProb, "Panel1");
    // Emits what a right click on the panel would, and comes back once the queued function above
    // has closed the menu.
    emit panel->customContextMenuRequested(panel->rect().center());
    // The command runs once the menu has closed.
    QCoreApplication::sendPostedEvents();
}

// Opens the panel's menu and chooses its command as a user does, with Enter on the entry; the
// menu has closed when this returns.
void chooseFromMenu()
{
    // Unlike pickFromMenu, this delivers no posted events afterwards, so whatever the command left
    // waiting is still waiting on return. opensOneAtATime depends on that.
    QTimer::singleShot(0, [] {
        // Waits until the popup is there and is a QMenu, which is what makes the static_cast on
        // the next line valid.
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = static_cast<QMenu*>(QApplication::activePopupWidget());
        menu->setActiveAction(menu->actions().first());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QWidget* panel = uitest::control(FrmProb, "Panel1");
    emit panel->customContextMenuRequested(panel->rect().center());
}

// A text written with decimal commas, with `separator` between the digits instead.
QString withSeparator(QString text, char separator)
{
    // Only a comma between two digits matches: "80,00 %" becomes "80.00 %" with '.', while a comma
    // in a sentence stays. With ',' the text comes back unchanged.
    static const QRegularExpression decimalComma(QStringLiteral("(\\d),(\\d)"));
    return text.replace(decimalComma, QStringLiteral("\\1") + QLatin1Char(separator) + QStringLiteral("\\2"));
}

// With VELQUOR_SCREENSHOTS naming a folder, the window as shown is saved there to be looked at.
void saveShot(QWidget* window, const QString& name)
{
    // Unset and empty both mean no picture. The folder has to exist already, since saving does not
    // create it, and a failed save does not fail the test.
    const QString folder = qEnvironmentVariable("VELQUOR_SCREENSHOTS");
    if (!folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Looks at every second pixel in both directions, about a quarter of the image, so the result is a
// lower bound: 100 by 60 pixels give 1500 samples. That is enough to tell a drawn plot from a
// blank one.
int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

} // namespace

// The windows nest: inResults opens the results modally over the main window, and whileModal opens
// the details over those, so checks sit in nested lambdas and each level closes its own window. A
// test that needs another bound sets Estado.MaxRand before inResults, as the run and the exact
// count go by it.
class TestUDetalhes : public uitest::ProgramTest {
    Q_OBJECT
private slots:
    void opensByF3AndByTheMenu();
    void opensOneAtATime();
    void copiesTextAndImage();
    void countKeptForTheRun();
    void copyDuringACount();
    void stoppedCountGoesOn();
    void scalesOfThePlot_data();
    void scalesOfThePlot();
    void inksReadableInLightAndDark_data();
    void inksReadableInLightAndDark();
};

void TestUDetalhes::opensByF3AndByTheMenu()
{
    QString before;
    inResults(QStringLiteral("2"), QStringLiteral("5"), [&] {
        // Taken before the details first open, then compared after each of the two ways in, so any
        // label or geometry they disturb shows up.
        before = resultsWindow();
        // Snapshot parts are separated by '|', so this finds a label reading exactly 4, the
        // invertible matrices among the 5.
        QVERIFY(before.contains(QStringLiteral("|4|")));
        const QString hint = uitest::control(FrmProb, "Panel1")->toolTip();
        QVERIFY(hint.contains(QStringLiteral("F3")) && hint.contains(QStringLiteral("menu")));

        uitest::whileModal(details(), pressF3, [] {
            saveShot(details(), QStringLiteral("FrmDetalhes-order2-bound20-5"));
            QCOMPARE(details()->objectName(), QStringLiteral("FrmDetalhes"));
            QCOMPARE(details()->windowTitle(), QStringLiteral("Detalhes do Experimento"));
            // Equal minimum and maximum sizes would mean a fixed window; the details must be
            // resizable.
            QVERIFY(details()->minimumSize() != details()->maximumSize());
            const QStringList lines = detailsShown().split(QLatin1Char('\n'));
            // The list's contains() compares whole lines, so extra text on the line fails too. The
            // interval is Wilson's with z = 1.96: for 4 of 5 the centre is about 66,97 % and the
            // half width 29,41 %, giving 37,55 % to 96,38 %.
            QVERIFY(lines.contains(
                QStringLiteral("Contadas como invertíveis: 4 de 5 (80,00 %); IC 95 %: 37,55 % a 96,38 %")));
            // The preset bound 20 means entries 0 to 19, so 20^4 = 160000 matrices of order 2. Of
            // these 2672 are singular, and 157328/160000 reduces to 9833/10000.
            QVERIFY(lines.contains(QStringLiteral(
                "Com entradas independentes e uniformes nesses valores (o gerador é tratado como uniforme), "
                "uma matriz de ordem 2 é invertível com probabilidade 9833/10000 = 98,33 %.")));
            QCOMPARE(plot()->plot().passes, 5);
            QVERIFY(plot()->accessibleDescription().contains(QStringLiteral("80,00 %")));
            // A screen reader reads the text line by line.
            auto* text = uitest::control<QTextEdit>(details(), "TxtDetalhes");
            QVERIFY(text->isReadOnly());
            // The interface may be null, so the check below tests it before asking for its text
            // part. Qt owns it; it must not be deleted here.
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(text);
            QVERIFY(reader && reader->textInterface());
            // The offset plus 3 lands inside the line instead of on its edge. Were the text
            // missing, -1 + 3 = 2 would point into the first line and the comparison would fail.
            const int at = int(detailsShown().indexOf(QStringLiteral("Contadas como singulares")));
            int start = 0, end = 0;
            // The line may come with its line end, hence trimmed(). The expected interval mirrors
            // the one above: 100 - 96,38 = 3,62 and 100 - 37,55 = 62,45.
            QCOMPARE(reader->textInterface()
                         ->textAtOffset(at + 3, QAccessible::LineBoundary, &start, &end)
                         .trimmed(),
                QStringLiteral("Contadas como singulares: 1 de 5 (20,00 %); IC 95 %: 3,62 % a 62,45 %"));
            // Goes to the native window handle and not to a widget, so Qt routes the key as it
            // does a real one; the close is waited for.
            QTest::keyClick(details()->windowHandle(), Qt::Key_Escape);
            QTRY_VERIFY(!details()->isVisible());
        });
        QCOMPARE(resultsWindow(), before);

        uitest::whileModal(details(), pickFromMenu, [] {
            QVERIFY(detailsShown().contains(QStringLiteral("Invertíveis de fato: 4 de 5")));
            uitest::control<QAbstractButton>(details(), "BitFechar")->click();
        });
        QCOMPARE(resultsWindow(), before);
        // Showing the details twice must not count anything again: 4 and 1 still add up to the 5
        // matrices of the run.
        QCOMPARE(Estado.QtdInv, 4);
        QCOMPARE(Estado.QtdNInv, 1);
    });
    // The results window's close button still readies the main window.
    QCOMPARE(FrmVelquor->EdtOrd1()->text(), QString());
    QCOMPARE(FrmVelquor->EdtNume()->text(), QString());
    QCOMPARE(uitest::buttonStates(), QStringLiteral("000010"));
}

// The menu's command, then F3 the moment the menu has closed, before anything else has run: the
// details open for the one and then for the other, never over themselves; asked for while open,
// they stay the one window on top.
void TestUDetalhes::opensOneAtATime()
{
    inResults(QStringLiteral("2"), QStringLiteral("5"), [] {
        // Qt only warns when exec() is called on a dialog that is already running; this turns the
        // warning into a failure.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Recursive call")));
        int showings = 0;
        // Both ways of opening block until the details close, so the checks run from a timer that
        // ticks inside the details' own loop.
        QTimer inDetails;
        inDetails.setInterval(5);
        QObject::connect(&inDetails, &QTimer::timeout, [&] {
            // Ticks before, between and after the showings do nothing; the details must be visible
            // and the topmost modal window.
            if (!details()->isVisible() || QApplication::activeModalWidget() != details())
                return;
            // Each showing is counted once, as the tick that counts it also closes the window at
            // its end.
            ++showings;
            // Whatever waited to run has run, inside the details' loop.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            // Asks for the details while they are open: the call must return at once, leaving the
            // same window visible and on top.
            FrmProb->DetalhesClick();
            QVERIFY(details()->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), details());
            details()->close();
        });
        // Has to run before the menu is used, or nothing would close the details that the command
        // opens.
        inDetails.start();
        chooseFromMenu();
        // The results window active again, as a window manager leaves it; no event handled.
        QApplication::setActiveWindow(FrmProb);
        QTest::keyClick(FrmProb->windowHandle(), Qt::Key_F3);
        inDetails.stop();
        // One showing for the menu's command and one for F3: a lost request would give 1, and a
        // request served twice would give 3.
        QCOMPARE(showings, 2);
        QVERIFY(!details()->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), FrmProb);
    });
}

void TestUDetalhes::copiesTextAndImage()
{
    inResults(QStringLiteral("3"), QStringLiteral("40"), [] {
        uitest::whileModal(details(), pressF3, [] {
            uitest::control<QAbstractButton>(details(), "BitCopiarTexto")->click();
            // The clipboard must hold what detailsText() gives; the check below pins how that text
            // begins.
            QCOMPARE(QApplication::clipboard()->text(), details()->detailsText());
            QVERIFY(details()->detailsText().startsWith(
                QStringLiteral("O que foi sorteado\n40 matrizes de ordem 3")));
            QVERIFY(detailsShown().contains(QStringLiteral("Contadas como invertíveis: 40 de 40")));

            uitest::control<QAbstractButton>(details(), "BitCopiarImagem")->click();
            const QMimeData* data = QApplication::clipboard()->mimeData();
            QVERIFY(data->hasFormat(QStringLiteral("image/png")));
            QImage png;
            QVERIFY(png.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
            // The copy is in device pixels: a plot of 400 by 300 on a screen with ratio 1.5 gives
            // 600 by 450.
            QCOMPARE(png.size(), plot()->size() * plot()->devicePixelRatioF());
            QVERIFY(distinctColours(png) > 4);
            // Crisp at twice the pixels, drawn with the same marks.
            QVERIFY(distinctColours(plot()->image(plot()->size(), 2)) > 4);
            details()->close();
        });
    });
}

// Order 3 with the bound 30: counted aside with a progress line; the count goes on when the
// window closes, and a later showing has the value at once.
void TestUDetalhes::countKeptForTheRun()
{
    Estado.MaxRand = 30;
    inResults(QStringLiteral("3"), QStringLiteral("5"), [] {
        uitest::whileModal(details(), pressF3, [] {
            // The checks in this first showing need the count to outlast the opening of the
            // window, so a bound whose count ends at once would not serve here.
            QVERIFY(details()->counting());
            QVERIFY(detailsShown().contains(QStringLiteral("probabilidade exata: em cálculo (")));
            QVERIFY(!plot()->plot().exact);
            details()->close();
        });
        // Closed but still counting: hiding the window must not stop the thread. The wait below
        // keeps the event loop running, so the result can arrive.
        QVERIFY(details()->counting());
        QTRY_VERIFY_WITH_TIMEOUT(!details()->counting(), 60000);
        uitest::whileModal(details(), pressF3, [] {
            // Checked first thing in the second showing, with no wait, so a count started anew
            // would fail here.
            QVERIFY(!details()->counting());
            QVERIFY2(detailsShown().contains(QStringLiteral("é invertível com probabilidade")),
                qPrintable(detailsShown()));
            QVERIFY(plot()->plot().exact.has_value());
            details()->close();
        });
    });
}

// During a count, "Copiar texto" copies what is known and the count's progress.
void TestUDetalhes::copyDuringACount()
{
    Estado.MaxRand = 40;
    inResults(QStringLiteral("3"), QStringLiteral("5"), [] {
        uitest::whileModal(details(), pressF3, [] {
            QVERIFY(details()->counting());
            uitest::control<QAbstractButton>(details(), "BitCopiarTexto")->click();
            const QStringList copied = QApplication::clipboard()->text().split(QLatin1Char('\n'));
            // With 5 of 5 the upper end is 100 % and the lower is 5 / (5 + 1.96²) = 5 / 8.8416, or
            // 56,55 %.
            QVERIFY(copied.contains(
                QStringLiteral("Contadas como invertíveis: 5 de 5 (100,00 %); IC 95 %: 56,55 % a 100,00 %")));
            // The percentage is matched as digits because it moves on while the test runs. The
            // anchors ask for a full line, and exactly one of them.
            QVERIFY2(
                copied.filter(QRegularExpression(
                                  QStringLiteral("^probabilidade exata: em cálculo \\(\\d+ %\\)$")))
                        .size()
                    == 1,
                qPrintable(copied.join('\n')));
            QVERIFY(!copied.join('\n').contains(QStringLiteral("IC 95 % da proporção contada")));
            details()->close();
        });
    });
}

// A count stopped because another bound's count was needed goes on, when it is needed again,
// from where it stopped.
void TestUDetalhes::stoppedCountGoesOn()
{
    // The progress line of a count that has got nowhere yet. It marks a fresh start in the first
    // run and must be absent in the last.
    const QString started = QStringLiteral("probabilidade exata: em cálculo (0 %)");
    Estado.MaxRand = 40;
    inResults(QStringLiteral("3"), QStringLiteral("5"), [&] {
        uitest::whileModal(details(), pressF3, [&] {
            QVERIFY(detailsShown().contains(started));
            // Leaves the first count only after its progress has passed 0 %; otherwise the last
            // run could not tell going on from starting over.
            QTRY_VERIFY_WITH_TIMEOUT(!detailsShown().contains(started), 60000);
            details()->close();
        });
    });
    // Another bound makes another count necessary, which takes the place of the one for 40 and is
    // waited out here.
    Estado.MaxRand = 24;
    inResults(QStringLiteral("3"), QStringLiteral("5"), [] {
        uitest::whileModal(details(), pressF3, [] {
            QTRY_VERIFY_WITH_TIMEOUT(!details()->counting(), 60000);
            QVERIFY(detailsShown().contains(QStringLiteral("é invertível com probabilidade")));
            details()->close();
        });
    });
    Estado.MaxRand = 40;
    inResults(QStringLiteral("3"), QStringLiteral("5"), [&] {
        uitest::whileModal(details(), pressF3, [&] {
            // Still counting shows that the count for 40 had not finished earlier; a line other
            // than 0 % shows that its progress was kept.
            QVERIFY(details()->counting());
            QVERIFY2(!detailsShown().contains(started), qPrintable(detailsShown()));
            details()->close();
        });
    });
}

void TestUDetalhes::scalesOfThePlot_data()
{
    QTest::addColumn<char>("separator");
    QTest::newRow("pt_BR") << ',';
    QTest::newRow("en_US") << '.';
}

// Order 3, bound 20, 9999 matrices: zoomed and logarithmic by default; each check box draws
// other pixels and says so in the description, and "Copiar imagem" copies what is shown.
void TestUDetalhes::scalesOfThePlot()
{
    QFETCH(char, separator);
    // Set before the run, so that every text the details build uses it.
    platform::setDecimalSeparator(separator);
    Estado.MaxRand = 20;
    inResults(QStringLiteral("3"), QStringLiteral("9999"), [separator] {
        uitest::whileModal(details(), pressF3, [separator] {
            auto* full = uitest::control<QCheckBox>(details(), "ChkEscalaCompleta");
            auto* linear = uitest::control<QCheckBox>(details(), "ChkEscalaLinear");
            // The ampersands also give the keys used below: Alt+C for the full scale and Alt+L for
            // the linear one.
            QCOMPARE(full->text(), QStringLiteral("Escala &completa 0–100 %"));
            QCOMPARE(linear->text(), QStringLiteral("Escala &linear"));
            QVERIFY(!full->isChecked() && !linear->isChecked());
            // The exact value adds to the plot when it arrives, so the count has to end before the
            // first picture is taken, or later pictures could differ for that reason alone.
            QTRY_VERIFY_WITH_TIMEOUT(!details()->counting(), 60000);
            const QString zoomedLog
                = withSeparator(QStringLiteral("Eixo vertical ampliado, de 99,0 % a 100,0 %; eixo "
                                               "horizontal em escala log, de 1 a 9999 matrizes."),
                    separator);
            QVERIFY2(plot()->accessibleDescription().endsWith(zoomedLog),
                qPrintable(plot()->accessibleDescription()));
            QVERIFY(plot()->accessibleDescription().contains(
                withSeparator(QStringLiteral("99,76 %"), separator)));
            const QImage zoomed = plot()->grab().toImage();
            saveShot(details(), QStringLiteral("FrmDetalhes-order3-bound20-zoomed-log"));

            uitest::pressAlt(details(), 'c');
            QVERIFY(full->isChecked());
            // The full scale is written without decimals, so this text is the same for both
            // separators.
            QVERIFY(plot()->accessibleDescription().endsWith(QStringLiteral(
                "Eixo vertical de 0 % a 100 %; eixo horizontal em escala log, de 1 a 9999 matrizes.")));
            const QImage wholeScale = plot()->grab().toImage();
            saveShot(details(), QStringLiteral("FrmDetalhes-order3-bound20-full-log"));
            QVERIFY(wholeScale != zoomed);
            uitest::control<QAbstractButton>(details(), "BitCopiarImagem")->click();
            QImage copied;
            QVERIFY(copied.loadFromData(
                QApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")), "PNG"));
            // Images in different formats never compare equal, and the decoded PNG need not have
            // the grab's format, so both are brought to RGB32 first.
            QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                wholeScale.convertToFormat(QImage::Format_RGB32));

            uitest::pressAlt(details(), 'l');
            QVERIFY(linear->isChecked());
            QVERIFY(plot()->accessibleDescription().endsWith(
                QStringLiteral("eixo horizontal linear, de 1 a 9999 matrizes.")));
            QVERIFY(plot()->grab().toImage() != wholeScale);
            saveShot(details(), QStringLiteral("FrmDetalhes-order3-bound20-full-linear"));
            full->setChecked(false);
            linear->setChecked(false);
            // With both boxes cleared the plot must return to the very pixels of the start, so no
            // scale may leave anything behind.
            QCOMPARE(plot()->grab().toImage(), zoomed);
            details()->close();
        });
    });
    // The separator is shared by the whole program; the other tests' expected texts are written
    // with the comma.
    platform::setDecimalSeparator(',');
}

// The last row pairs a slightly tinted base with a grey text, so inks tuned just for pure black on
// white would not pass unnoticed.
void TestUDetalhes::inksReadableInLightAndDark_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("dark") << QColor(30, 30, 30) << QColor(230, 230, 230);
    QTest::newRow("dark text on a light theme's base") << QColor(250, 250, 240) << QColor(40, 40, 40);
}

void TestUDetalhes::inksReadableInLightAndDark()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    platform::ConvergencePlotView view;
    // Only Base and Text change and the other roles stay as the platform gives them, so the inks
    // have to follow these two.
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    view.setPalette(palette);
    const auto inks = view.inks();
    QCOMPARE(inks.background, base);
    // Each of the four inks is measured against the background by itself; a failure names the
    // colour that fell short.
    for (const QColor& ink : { inks.text, inks.counted, inks.truth, inks.exact })
        QVERIFY2(platform::contrastRatio(ink, base) >= platform::kReadableContrast, qPrintable(ink.name()));
    // The counted and the true proportion are drawn on the same plot, so readable inks are not
    // enough: these two must also differ from each other.
    QVERIFY(inks.counted != inks.truth);
}

QTEST_MAIN(TestUDetalhes)
#include "tst_udetalhes.moc"
