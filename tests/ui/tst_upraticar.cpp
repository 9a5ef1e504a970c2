// The practice window: a drawn 3 × 3 solved with the keyboard alone, a mistake with its mark,
// hint and the way back, a grid cell that does not read; none of it touches the main window,
// the program state or the program's generator.

#include "core/practice/practice.h"
#include "core/undo/undohistory.h"
#include "platform/desktop/decimalseparator.h"
#include "platform/grid/textgridview.h"
#include "platform/widgets/speedbutton.h"
#include "state/estado.h"
#include "tests/support/clocale.h"
#include "tests/support/uitest.h"
#include "ui/UPraticar.h"
#include "ui/UVelquor.h"
#include "ui/helptopics.h"
#include "ui/windowset.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <random>

namespace {

// F4 in the main window opens the practice; `body` runs inside it, which it leaves with Alt+F.
void inPractice(const std::function<void()>& body)
{
    // The key goes to the main window and the rest to the practice window, which is made active
    // first so that focus checks in the body look at its own widgets.
    uitest::whileModal(
        FrmPraticar, [] { QTest::keyClick(FrmVelquor, Qt::Key_F4); },
        [&] {
            uitest::activate(FrmPraticar);
            body();
            // A check that fails in body() returns from body() alone, so Alt+F is still sent and
            // the window isn't left open for the next test.
            uitest::pressAlt(FrmPraticar, 'F');
        });
}

// Each key to the widget with the focus: the first opens a cell's editor, which takes the rest.
void typeText(const QString& text)
{
    for (QChar c : text) {
        // The focus is looked up again for every character because it moves from the grid to the
        // editor after the first one. Without this check a lost focus would send keys to a null
        // widget or into the main window. A failure leaves this helper only; the caller goes on.
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == FrmPraticar);
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
}

// Types the answer grid's cells from the first, Tab after each, as a user does.
void typeAnswer(const std::vector<std::string>& cells)
{
    platform::TextGridView* grid = FrmPraticar->GridResposta();
    uitest::activate(FrmPraticar);
    grid->setFocus();
    // setFocus() on a window that is still becoming active takes effect later, so this runs the
    // event loop until the grid really has the focus; typing earlier would go elsewhere.
    QTRY_VERIFY(grid->hasFocus());
    grid->setCurrentCell(0, 0);
    for (const std::string& cell : cells) {
        typeText(QString::fromStdString(cell));
        // Tab goes to whatever holds the focus, by now the open editor, so it closes the entry and
        // moves right. At the end of a row it goes on to the next, so the cells are listed row by
        // row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

// The window as drawn, into the folder VELQUOR_SCREENSHOTS names, when it names one.
void saveGrab(QWidget* window, const QString& name)
{
    // The variable gives an empty string when unset, so an ordinary run writes no picture. The
    // result of save() is not looked at: a picture that can't be written does not fail the test.
    const QString folder = qEnvironmentVariable("VELQUOR_SCREENSHOTS");
    if (!folder.isEmpty())
        window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Takes the column first, like the grid's own calls, and from 0, while the spoken text counts from
// 1 and names the row first: spokenMark(2, 1) reads "Linha 2, coluna 3".
QString spokenMark(int col, int row)
{
    auto* model = FrmPraticar->GridResposta()->model();
    // QAbstractItemModel::index() wants the row first, hence the swapped arguments.
    return model->data(model->index(row, col), Qt::AccessibleDescriptionRole).toString();
}

} // namespace

// Runs the practice window through its global instance. Most tests first fill the main window's
// grid, whose matrix becomes the exercise when F4 opens the practice. Store and mark coordinates
// are (column, row) from 0, while a₂₃ in the texts is row 2, column 3 from 1, so a₂₃ is cell(2,
// 1). Checks inside a lambda leave only that lambda when they fail, and the lines after
// inPractice() still run.
class TestUPraticar : public uitest::ProgramTest {
    Q_OBJECT
private slots:
    // Both rows use the same seed and differ only in the state of the exchange box.
    void solvesADrawnExerciseByKeyboard_data()
    {
        QTest::addColumn<bool>("exchange");
        QTest::newRow("no exchange") << false;
        QTest::newRow("one exchange") << true;
    }
    void solvesADrawnExerciseByKeyboard()
    {
        QFETCH(bool, exchange);
        // Seed, grid text and undo count are taken before the window opens and compared after it
        // closes, to show that a whole exercise leaves them as they were.
        const std::uint32_t seed = Semente;
        const QString mainGrid = uitest::gridText();
        const int undoSteps = FrmVelquor->GridMat()->undoHistory()->count();
        // Set before the draw, so that Alt+S gives the same matrix on every run.
        FrmPraticar->setSeed(27);
        inPractice([&] {
            TFrmPraticar* w = FrmPraticar;
            QCOMPARE(w->CmbOrdem()->currentText(), QStringLiteral("3"));
            // A click toggles, so it is sent only when the box differs from the wanted state; the
            // result then doesn't depend on how the box started.
            if (exchange != w->ChkTrocas()->isChecked())
                uitest::clickIndicator(w->ChkTrocas());
            uitest::pressAlt(w, 'S');
            // A reference to the window's own exercise, not a snapshot: the key presses below
            // change what atEnd() and exchangePending() answer, and the loop ends through that.
            const core::Practice& p = w->practice();
            QCOMPARE(p.order(), 3);
            int stages = 0;
            while (!p.atEnd()) {
                if (p.exchangePending()) {
                    QCOMPARE(QApplication::focusWidget(), w->CmbTroca());
                    uitest::pressAlt(w, 'C'); // the first row offered
                    // The first row offered may hold a 0 in the pivot's column as well and be
                    // refused, which leaves the exchange pending. One step down must then be
                    // accepted, as the check below demands.
                    if (p.exchangePending()) {
                        QTest::keyClick(w->CmbTroca(), Qt::Key_Down);
                        uitest::pressAlt(w, 'C');
                    }
                    QVERIFY(!p.exchangePending());
                }
                std::vector<std::string> cells;
                // GMP writes a rational as "5" or "-3/7", with no decimal separator, so these
                // texts read the same in any locale.
                for (const mpq_class& v : p.expected().after)
                    cells.push_back(v.get_str());
                // The multiplier fields are not typed here, and the stage must still pass on its 9
                // elements.
                typeAnswer(cells);
                uitest::pressAlt(w, 'C');
                QVERIFY2(w->LblConta()->text().startsWith(QStringLiteral("✓ Todos os 9 elementos certos")),
                    qPrintable(w->LblConta()->text()));
                QCOMPARE(spokenMark(1, 1), QStringLiteral("Linha 2, coluna 2, certo"));
                uitest::pressAlt(w, 'P');
                ++stages;
            }
            // Eliminating a matrix of order n takes n − 1 stages, so 2 for a 3 × 3.
            QCOMPARE(stages, 2);
            // Leaving the last stage must put the focus in the determinant's field, ready for
            // typing.
            QCOMPARE(QApplication::focusWidget(), w->EdtResposta());
            QTest::keyClicks(w->EdtResposta(), QString::fromStdString(p.determinant().get_str()));
            uitest::pressAlt(w, 'C');
            const QString summary = w->TxtResumo()->toPlainText();
            // Alt+T puts the worked exercise on the clipboard as text; the summary was read just
            // before it.
            uitest::pressAlt(w, 'T');
            const QString worked = QGuiApplication::clipboard()->text();
            QVERIFY2(worked.startsWith(QStringLiteral("Matriz 3 × 3:\n"))
                    && worked.contains(QStringLiteral("Etapa 2:\n"))
                    && worked.contains(QStringLiteral("  Resposta (certa):\n")),
                qPrintable(worked));
            // The suffix keeps the two data rows from writing over each other's picture.
            if (const QString folder = qEnvironmentVariable("VELQUOR_SCREENSHOTS"); !folder.isEmpty())
                w->grab().save(
                    folder + QStringLiteral("/FrmPraticar-resumo%1.png").arg(exchange ? "-troca" : ""));
            QVERIFY2(
                summary.startsWith(QStringLiteral("Exercício resolvido: det A = ")), qPrintable(summary));
            // Neither the hint nor the show key was pressed and every answer came from the
            // exercise itself, so these counts have to stay at 0.
            QVERIFY2(summary.endsWith(QStringLiteral("Etapas: 2 de 2.\nErros corrigidos: 0.\nDicas: 0.\n"
                                                     "Etapas mostradas: 0.")),
                qPrintable(summary));
        });
        QCOMPARE(Semente, seed);
        QCOMPARE(uitest::gridText(), mainGrid);
        QCOMPARE(FrmVelquor->GridMat()->undoHistory()->count(), undoSteps);
    }

    // A wrong entry is marked and hinted at; the hint, the correction, and back with the
    // answers kept. The multiplier is typed as a decimal of the locale's own.
    void mistakeHintAndBack_data()
    {
        // The two rows differ in the decimal separator, which matters for the multiplier typed
        // below.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<char>("separator");
        QTest::newRow("pt_BR") << "pt_BR.UTF-8" << ',';
        QTest::newRow("en_US") << "en_US.UTF-8" << '.';
    }
    void mistakeHintAndBack()
    {
        QFETCH(QString, locale);
        QFETCH(char, separator);
        const localetest::CLocale under(locale.toStdString());
        // Checked before the separator is changed, so a failure here leaves nothing to put back.
        QVERIFY2(under.ok(), qPrintable(locale));
        platform::setDecimalSeparator(separator);
        uitest::enterOrder(QStringLiteral("3"));
        uitest::setCells({ { "2", "1", "1" }, { "4", "3", "3" }, { "8", "7", "9" } });
        const QString mainGrid = uitest::gridText();
        inPractice([&] {
            TFrmPraticar* w = FrmPraticar;
            // The label shows that the exercise is the matrix just typed in the main window and
            // not a drawn one.
            QCOMPARE(w->LblEtapa()->text(), QStringLiteral("Etapa 1 de 2: pivô a₁₁ = 2"));
            // With m₂₁ = 4/2 = 2 and m₃₁ = 8/2 = 4 the right rows are 2 1 1, 0 1 1 and 0 3 5. The
            // sixth cell typed, a₂₃, is 2 instead of 3 − 2·1 = 1, the one mistake.
            typeAnswer({ "2", "1", "1", "0", "1", "2", "0", "3", "5" });
            // EdtMult() takes the matrix row counted from 1, so this is m₂₁. It is compared by
            // value: "2,0" counts as 2 and is marked "certo" below.
            QTest::keyClicks(w->EdtMult(2), separator == ',' ? QStringLiteral("2,0") : QStringLiteral("2.0"));
            uitest::pressAlt(w, 'C');
            QCOMPARE(w->LblConta()->text(), QStringLiteral("✗ 1 elemento errado de 9."));
            QCOMPARE(spokenMark(2, 1), QStringLiteral("Linha 2, coluna 3, errado"));
            QCOMPARE(w->GridResposta()->cellMark(2, 1)->symbol, QStringLiteral("✗"));
            QCOMPARE(w->LstMarcas()->count(), 1);
            QCOMPARE(w->LstMarcas()->item(0)->text(), QStringLiteral("✗ a₂₃: errado (“2”)"));
            QCOMPARE(w->EdtMult(2)->accessibleDescription(), QStringLiteral("certo"));
            // One wrong element is enough to hold back the next stage.
            QVERIFY(!w->BitProxima()->isEnabled());
            // Dica in steps, below the count: the operation, the numbers, the values.
            for (const QString& hint : { QStringLiteral("Dica 1 de 3: L₂ ← L₂ − m₂₁·L₁"),
                     QStringLiteral("Dica 2 de 3: m₂₁ = 4/2; a₂₃ = 3 − (4/2)·1."),
                     QStringLiteral(
                         "Dica 3 de 3: m₂₁ = 2: L₂ ← L₂ − 2·L₁; a₂₃ = a₂₃ − m₂₁·a₁₃ = 3 − 2·1 = 1.") }) {
                // Each press replaces the previous hint instead of adding to it: the text checked
                // is the count's line followed directly by the current hint.
                uitest::pressAlt(w, 'D');
                QVERIFY2(
                    w->LblConta()->text().startsWith(QStringLiteral("✗ 1 elemento errado de 9.\n") + hint),
                    qPrintable(w->LblConta()->text()));
            }
            // The mended cell loses its mark; Ctrl+Z inside the answer takes the edit back.
            w->GridResposta()->setCurrentCell(2, 1);
            // 7 is wrong too, so the mark must go because the cell was edited, not because its
            // value became right; nothing is judged until Alt+C.
            QTest::keyClicks(w->GridResposta(), QStringLiteral("7"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(!w->GridResposta()->cellMark(2, 1));
            // Sent to the grid itself, since Return has closed the editor. One undo brings back
            // the "2" typed before.
            QTest::keyClick(w->GridResposta(), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w->GridResposta()->store().cell(2, 1), std::string("2"));
            // Chosen again, so that the typing doesn't depend on where Return and the undo leave
            // the current cell.
            w->GridResposta()->setCurrentCell(2, 1);
            // An unreduced fraction equal to 1: it has to be accepted by value, and kept as typed
            // for the way back.
            typeText(QStringLiteral("2/2"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            uitest::pressAlt(w, 'C');
            QVERIFY(w->BitProxima()->isEnabled());
            uitest::pressAlt(w, 'P');
            QCOMPARE(w->LblEtapa()->text(), QStringLiteral("Etapa 2 de 2: pivô a₂₂ = 1"));
            // The second stage starts from the first one's result: a₃₃ = 9 − 4·1 = 5.
            QCOMPARE(w->GridAntes()->store().cell(2, 2), std::string("5"));
            uitest::pressAlt(w, 'V');
            QCOMPARE(w->LblEtapa()->text(), QStringLiteral("Etapa 1 de 2: pivô a₁₁ = 2"));
            // Going back shows the user's own texts, "2/2" and not 1, and the stage still counts
            // as passed without another Alt+C.
            QCOMPARE(w->GridResposta()->store().cell(2, 1), std::string("2/2"));
            QCOMPARE(w->EdtMult(2)->text(), separator == ',' ? QStringLiteral("2,0") : QStringLiteral("2.0"));
            QVERIFY(w->BitProxima()->isEnabled());
        });
        QCOMPARE(uitest::gridText(), mainGrid);
        // The separator is shared by the whole program, and a later test types "0,001", so the
        // comma is put back.
        platform::setDecimalSeparator(',');
    }

    // After an exchange the answer starts from the rows as exchanged, so that only the row that
    // changes is typed; a row added instead of subtracted is named once, without its values.
    void exchangeThenTheRowThatChanges_data() { mistakeHintAndBack_data(); }
    // Qt Test finds a test's rows through the slot of the same name ending in _data; the one above
    // passes on the two locales of the earlier test.
    void exchangeThenTheRowThatChanges()
    {
        QFETCH(QString, locale);
        QFETCH(char, separator);
        const localetest::CLocale under(locale.toStdString());
        QVERIFY2(under.ok(), qPrintable(locale));
        platform::setDecimalSeparator(separator);
        uitest::enterOrder(QStringLiteral("4"));
        // a₁₁ and a₂₁ are both 0, so an exchange is asked at once, and row 2 would not serve as
        // the pivot's row.
        uitest::setCells({ { "0", "1", "2", "3" }, { "0", "4", "5", "6" }, { "7", "8", "9", "1" },
            { "2", "3", "4", "5" } });
        inPractice([&] {
            TFrmPraticar* w = FrmPraticar;
            QCOMPARE(QApplication::focusWidget(), w->CmbTroca());
            // The item's data is the row's index from 0, so 2 stands for L₃. Looking it up by data
            // avoids depending on the order of the list.
            w->CmbTroca()->setCurrentIndex(w->CmbTroca()->findData(2));
            uitest::pressAlt(w, 'C');
            QVERIFY2(w->LblConta()->text().startsWith(QStringLiteral("✓ Certo: L₁ ↔ L₃")),
                qPrintable(w->LblConta()->text()));
            QCOMPARE(w->GridAntes()->store().cell(0, 0), std::string("7"));
            // The pivot's row does not change in its own stage, so the answer must already hold it
            // as exchanged.
            for (int c = 0; c < 4; ++c)
                QCOMPARE(w->GridResposta()->store().cell(c, 0), w->GridAntes()->store().cell(c, 0));
            // Written straight into the grid's store, without the keyboard; Alt+C judges what the
            // store holds.
            core::TextGrid& answer = w->GridResposta()->store();
            // Added instead of subtracted: 2 + 2 = 4, 3 + 16/7 = 37/7, 4 + 18/7 = 46/7, 5 + 2/7 =
            // 37/7.
            const char* bad[] = { "4", "37/7", "46/7", "37/7" }; // L₄ + (2/7)·L₁
            for (int c = 0; c < 4; ++c)
                answer.setCell(c, 3, bad[c]);
            uitest::pressAlt(w, 'C');
            QCOMPARE(w->LblConta()->text(), QStringLiteral("✗ 4 elementos errados de 16."));
            // Four wrong cells but a single entry in the list, because one slip explains the whole
            // row.
            QCOMPARE(w->LstMarcas()->count(), 1);
            QCOMPARE(w->LstMarcas()->item(0)->text(),
                QStringLiteral("✗ L₄: somou em vez de subtrair; a operação é L₄ ← L₄ − m₄₁·L₁"));
            // L₄ − (2/7)·L₁: 2 − 2 = 0, 3 − 16/7 = 5/7, 4 − 18/7 = 10/7, 5 − 2/7 = 33/7. Rows 2
            // and 3 have a 0 under the pivot and stay as they are, which is why filling this row
            // alone makes all 16 right.
            const char* right[] = { "0", "5/7", "10/7", "33/7" };
            for (int c = 0; c < 4; ++c)
                answer.setCell(c, 3, right[c]);
            uitest::pressAlt(w, 'C');
            QCOMPARE(w->LblConta()->text(),
                QStringLiteral("✓ Todos os 16 elementos certos. Próxima etapa: Alt+P."));
            // Taken for one of the two locales only, as both would write the same file name.
            if (const QString folder = qEnvironmentVariable("VELQUOR_SCREENSHOTS");
                !folder.isEmpty() && separator == ',')
                w->grab().save(folder + QStringLiteral("/FrmPraticar-troca-L1-L3.png"));
            QVERIFY(w->BitProxima()->isEnabled());
        });
        // Reached even when a check inside the lambda fails, since that leaves the lambda alone.
        platform::setDecimalSeparator(',');
    }

    // The school's methods through the window: the line Laplace asks for, a stage's fields typed
    // and checked with their marks, then the determinant with a named mistake or the summary.
    void schoolMethods_data()
    {
        QTest::addColumn<QString>("locale");
        // The index of the method in the window's list: 1 is Sarrus, 2 Laplace and 3 Chió in the
        // rows below.
        QTest::addColumn<int>("method");
        QTest::addColumn<QStringList>("matrix");
        QTest::addColumn<QString>("line"); // Laplace's choice; empty: none asked
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("count");
        // Empty when the row ends with the stage's marks and never gets as far as the determinant.
        QTest::addColumn<QString>("determinant");
        QTest::addColumn<QString>("said");
        for (const char* locale : { "pt_BR.UTF-8", "en_US.UTF-8" }) {
            // The typed products are the three descending ones, 2·3·6 = 36, (−1)·2·5 = −10 and
            // 2·1·1 = 2, then the three ascending ones, 2·3·5 = 30, 2·2·1 = 4 and (−1)·1·6 = −6.
            QTest::addRow("Sarrus right, %s", locale)
                << QString::fromLatin1(locale) << 1 << QStringList { "2 -1 2", "1 3 2", "5 1 6" } << ""
                << QStringList { "36", "-10", "2", "30", "4", "-6" }
                << "Todos os 6 produtos certos. Próxima etapa: Alt+P."
                << "0"
                << "✓ Certo: det A = (36 − 10 + 2) − (30 + 4 − 6) = 28 − 28 = 0.";
            // Row 2 is −1 0 3 0, so only two minors are needed, M₂₁ = 7 and M₂₃ = 4. The
            // determinant is (−1)·(−1)·7 + 3·(−1)·4 = −5; the 19 typed is 7 + 12, what comes out
            // when the sign of A₂₃ is forgotten.
            QTest::addRow("Laplace sign, %s", locale)
                << QString::fromLatin1(locale) << 2
                << QStringList { "4 -5 3 2", "-1 0 3 0", "1 2 -1 3", "2 1 0 4" } << "Linha 2"
                << QStringList { "7", "4" } << "Todos os 2 menores certos. Próxima etapa: Alt+P."
                << "19"
                << "✗ det A: errado (“19”), o sinal do cofator A₂₃ é (−1)^(2+3) = −1.";
            // Each element is the old one minus the product of its row's first entry and its
            // column's top entry. b₂₂ should be 3 − 2·3 = −3; the 3 typed in its place is the
            // row's only mistake.
            QTest::addRow("Chió element, %s", locale)
                << QString::fromLatin1(locale) << 3
                << QStringList { "1 2 3 4", "0 -1 2 2", "2 1 3 1", "2 0 1 3" } << ""
                << QStringList { "-1", "2", "2", "-3", "3", "-7", "-4", "-5", "-5" }
                << "1 de 9 elementos errado."
                << ""
                << "";
        }
    }
    void schoolMethods()
    {
        QFETCH(QString, locale);
        QFETCH(int, method);
        QFETCH(QStringList, matrix);
        QFETCH(QString, line);
        QFETCH(QStringList, typed);
        QFETCH(QString, count);
        QFETCH(QString, determinant);
        QFETCH(QString, said);
        const localetest::CLocale under(locale.toStdString());
        QVERIFY2(under.ok(), qPrintable(locale));
        QList<QStringList> rows;
        for (const QString& row : matrix)
            rows << row.split(QLatin1Char(' '));
        uitest::enterOrder(QString::number(rows.size()));
        uitest::setCells(rows);
        const QString mainGrid = uitest::gridText();
        inPractice([&] {
            TFrmPraticar* w = FrmPraticar;
            QCOMPARE(helpTarget(w, w->CmbMetodoPratica()).page, QStringLiteral("metodos"));
            w->CmbMetodoPratica()->setCurrentIndex(method);
            // The line chooser shows only for the rows that name a line, here those of Laplace.
            QCOMPARE(w->CmbFilaPratica()->isVisible(), !line.isEmpty());
            if (!line.isEmpty()) {
                // The line has to be chosen and accepted first, because it decides which minors
                // the answer fields stand for.
                w->CmbFilaPratica()->setCurrentIndex(w->CmbFilaPratica()->findText(line));
                uitest::pressAlt(w, 'C');
                QVERIFY2(
                    w->LblConta()->text().startsWith(QStringLiteral("✓ Certo: a linha 2 tem dois zeros")),
                    qPrintable(w->LblConta()->text()));
            }
            std::vector<std::string> cells;
            for (const QString& cell : typed)
                cells.push_back(cell.toStdString());
            typeAnswer(cells);
            uitest::pressAlt(w, 'C');
            QCOMPARE(w->LblConta()->text(), count);
            // One locale is enough for the pictures; the method's number keeps their names apart.
            if (locale.startsWith(QLatin1String("pt_BR")))
                saveGrab(w, QStringLiteral("practice-%1").arg(method));
            // The Chió row stops here, at its marked element. The return leaves the lambda only,
            // so the window is still closed and the main grid still compared.
            if (determinant.isEmpty()) {
                QCOMPARE(w->LstMarcas()->count(), 1);
                QCOMPARE(w->LstMarcas()->item(0)->text(), QStringLiteral("✗ b₂₂: errado (“3”)"));
                QCOMPARE(w->GridResposta()->cellMark(1, 1)->symbol, QStringLiteral("✗"));
                return;
            }
            uitest::pressAlt(w, 'P');
            QVERIFY(w->EdtResposta()->isVisible());
            QTest::keyClicks(w->EdtResposta(), determinant);
            uitest::pressAlt(w, 'C');
            QCOMPARE(w->LblConta()->text(), said);
        });
        QCOMPARE(uitest::gridText(), mainGrid);
    }

    // Every field is reached by its Alt letter, the check box toggled by its own.
    void altLettersReachTheFields()
    {
        uitest::enterOrder(QStringLiteral("2"));
        uitest::setCells({ { "1", "2" }, { "3", "4" } });
        inPractice([] {
            TFrmPraticar* w = FrmPraticar;
            // With order 2 there is one multiplier, m₂₁, so EdtMult(2) is the field that Alt+U
            // must reach.
            const QList<QPair<char, QWidget*>> fields { { 'O', w->CmbOrdem() }, { 'N', w->GridAntes() },
                { 'A', w->GridResposta() }, { 'U', w->EdtMult(2) }, { 'I', w->LstMarcas() } };
            for (const auto& [letter, field] : fields) {
                uitest::pressAlt(w, letter);
                // A composite widget may hand the focus to a child, such as an open editor, so a
                // focused descendant counts as well.
                QVERIFY2(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()),
                    qPrintable(QStringLiteral("Alt+%1").arg(QLatin1Char(letter))));
            }
            // One press has to leave the box checked, so the test counts on it being off when the
            // window opens.
            uitest::pressAlt(w, 'L');
            QVERIFY(w->ChkTrocas()->isChecked());
        });
    }

    // A zero pivot with nothing below it: "nenhuma" ends the stages, and the determinant is 0.
    void zeroColumnEndsWithZero()
    {
        uitest::enterOrder(QStringLiteral("3"));
        // The first stage gives 0 0 1 and 0 0 −8 below the pivot's row, so column 2 has a zero
        // pivot with a zero under it.
        uitest::setCells({ { "1", "2", "3" }, { "2", "4", "7" }, { "3", "6", "1" } });
        inPractice([] {
            TFrmPraticar* w = FrmPraticar;
            // Alt+M fills in the stage's answer and Alt+P moves on, which leads to the exchange
            // question without typing.
            uitest::pressAlt(w, 'M');
            uitest::pressAlt(w, 'P');
            QVERIFY(w->CmbTroca()->isVisible());
            QCOMPARE(QApplication::focusWidget(), w->CmbTroca());
            uitest::pressAlt(w, 'C'); // L3: its entry is 0 too
            QVERIFY2(w->LblConta()->text().startsWith(QStringLiteral("✗ Errado: a₃₂ também é 0")),
                qPrintable(w->LblConta()->text()));
            // End goes to the last item of the list, "nenhuma" here; under partial pivoting that
            // choice comes first instead.
            QTest::keyClick(w->CmbTroca(), Qt::Key_End);
            uitest::pressAlt(w, 'C');
            QVERIFY(w->practice().atEnd());
            // The grid keeps the rows reached so far: a₃₃ = 1 − 3·3 = −8. With a₂₂ = 0 on the
            // diagonal the determinant is 1·0·(−8) = 0.
            QCOMPARE(w->GridAntes()->store().cell(2, 2), std::string("-8"));
            QTest::keyClicks(w->EdtResposta(), QStringLiteral("0"));
            uitest::pressAlt(w, 'C');
            QVERIFY2(
                w->TxtResumo()->toPlainText().startsWith(QStringLiteral("Exercício resolvido: det A = 0.")),
                qPrintable(w->TxtResumo()->toPlainText()));
        });
    }

    // Partial pivoting: the exercise begins again with the pivot's row asked at every stage; a
    // wrong row is named with the largest entry, the right one starts the answer from the rows
    // exchanged.
    void partialPivotingAsksThePivotsRow()
    {
        uitest::enterOrder(QStringLiteral("3"));
        uitest::setCells({ { "2", "1", "1" }, { "4", "3", "3" }, { "8", "7", "9" } });
        inPractice([] {
            TFrmPraticar* w = FrmPraticar;
            // The pivot 2 is not 0, so ordinary elimination has nothing to ask; the question below
            // comes from the pivoting box alone.
            QVERIFY(!w->CmbTroca()->isVisible());
            w->ChkParcial()->click();
            QVERIFY(w->CmbTroca()->isVisible());
            QCOMPARE(w->CmbTroca()->itemText(0), QStringLiteral("nenhuma: L₁ fica onde está"));
            // Keeps L₁ in place with its 2, while the column holds 2, 4 and 8; the refusal must
            // name the 8 in row 3.
            uitest::pressAlt(w, 'C');
            QCOMPARE(w->LblConta()->text(), QStringLiteral("✗ Errado: o maior |aᵢ₁| é 8, na linha 3."));
            w->CmbTroca()->setCurrentIndex(w->CmbTroca()->findData(2));
            uitest::pressAlt(w, 'C');
            QVERIFY(!w->CmbTroca()->isVisible());
            QCOMPARE(w->GridResposta()->store().cell(0, 0), std::string("8"));
            // The former first row now stands third, so its 2 is found at column 0, row 2.
            QCOMPARE(w->GridAntes()->store().cell(0, 2), std::string("2"));
            w->ChkParcial()->click(); // off again: the same exercise, no choice asked
            QVERIFY(!w->CmbTroca()->isVisible());
            QCOMPARE(w->GridResposta()->store().cell(0, 0), std::string("2"));
        });
    }

    // t = 3 with rounding: the matrix in three digits, the stage shown in them, and a multiplier
    // one unit off in its last digit named with the right one.
    void threeDigitsNameTheLastDigit()
    {
        uitest::enterOrder(QStringLiteral("3"));
        // Typed with a comma, so this test needs the comma as the decimal separator.
        uitest::setCells({ { "0,001", "4", "2" }, { "3", "2", "2" }, { "4", "3", "3" } });
        inPractice([] {
            TFrmPraticar* w = FrmPraticar;
            QVERIFY(!w->SpnPrecisaoPratica()->isEnabled());
            // Item 1 turns on rounded arithmetic and with it the number of digits; item 0, used at
            // the end, is exact fractions.
            w->CmbAritmeticaPratica()->setCurrentIndex(1);
            QVERIFY(w->SpnPrecisaoPratica()->isEnabled());
            QCOMPARE(w->SpnPrecisaoPratica()->value(), 3);
            QCOMPARE(w->GridAntes()->store().cell(0, 0), std::string("0,00100"));
            uitest::pressAlt(w, 'M');
            // m₂₁ = 3/0,001 = 3000, and 2 − 3000·4 = −11998, which is −1,20E4 in three digits.
            QCOMPARE(w->GridResposta()->store().cell(1, 1), std::string("-1,20E4"));
            uitest::pressAlt(w, 'P');
            uitest::pressAlt(w, 'M');
            // Replaces the shown m₃₂ = (−1,60E4)/(−1,20E4) = 1,333…, that is 1,33, by a value one
            // unit higher in the last digit. The elements stay as shown, so the multiplier is the
            // one thing wrong.
            w->EdtMult(3)->setText(QStringLiteral("1,34"));
            uitest::pressAlt(w, 'C');
            QCOMPARE(w->LstMarcas()->count(), 1);
            QVERIFY2(w->LstMarcas()->item(0)->text().contains(
                         QStringLiteral("arredondamento no último dígito: o certo é 1,33")),
                qPrintable(w->LstMarcas()->item(0)->text()));
            // A wrong multiplier holds back the next stage even when the elements are right.
            QVERIFY(!w->BitProxima()->isEnabled());
            // Back to exact fractions: the same exercise from its own texts.
            w->CmbAritmeticaPratica()->setCurrentIndex(0);
            // The fraction is made from the text "0,001" again, not from the rounded 0,00100.
            QCOMPARE(w->GridAntes()->store().cell(0, 0), std::string("1/1000"));
        });
    }

    // A cell that does not read is named; a drawn exercise is still offered.
    // What "Mostrar etapa" writes passes "Conferir" at every stage, however long the exact
    // numbers grow: seeded matrices of the longest integers the practice takes, shown stage by
    // stage.
    void shownAnswerPasses_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("seed");
        QTest::newRow("4 x 4 of 63 digits, seed 1") << 4 << 63 << 1;
        QTest::newRow("4 x 4 of 63 digits, seed 2") << 4 << 63 << 2;
        QTest::newRow("10 x 10 of 45 digits, seed 3") << 10 << 45 << 3;
        QTest::newRow("10 x 10 of 45 digits, seed 4") << 10 << 45 << 4;
    }
    void shownAnswerPasses()
    {
        QFETCH(int, order);
        QFETCH(int, digits);
        QFETCH(int, seed);
        // The standard fixes this generator's sequence, and plain remainders are used instead of
        // library distributions, whose results may differ between implementations; a seed
        // therefore names the same matrix everywhere.
        std::mt19937_64 random(static_cast<std::uint64_t>(seed));
        core::TextGrid grid(order, order);
        for (int r = 0; r < order; ++r)
            for (int c = 0; c < order; ++c) {
                // The first digit is drawn from 1 to 9, so that the number has exactly the length
                // asked for.
                std::string number(1, char('1' + random() % 9));
                for (int d = 1; d < digits; ++d)
                    number += char('0' + random() % 10);
                grid.setCell(c, r, (random() % 2 ? "-" : "") + number);
            }
        TFrmPraticar* w = FrmPraticar;
        // The exercise is handed over directly and the buttons' handlers are called by name, so
        // this test needs neither the main grid nor the modal window.
        w->practise(QString::number(order), grid);
        const core::Practice& p = w->practice();
        QVERIFY(!p.empty());
        const auto* said = w->findChild<QLabel*>(QStringLiteral("LblConta"));
        for (int stage = 1; !p.atEnd(); ++stage) {
            w->BitMostrarClick();
            w->BitConferirClick();
            const QString text = said->text();
            // "errad" covers both "errado" and "errados". The enabled button matters for the loop
            // too: if a stage could not be left, atEnd() would not come, and the failed check ends
            // the test instead.
            QVERIFY2(!text.contains(QStringLiteral("errad")) && w->BitProxima()->isEnabled(),
                qPrintable(QStringLiteral("stage %1: %2").arg(stage).arg(text.left(200))));
            w->BitProximaClick();
        }
    }

    void unreadableCellIsSaid()
    {
        uitest::enterOrder(QStringLiteral("2"));
        // The bad text is in the second row's first cell, which the message must name counting
        // from 1 and quote as typed.
        uitest::setCells({ { "1", "2" }, { "x", "4" } });
        inPractice([] {
            QCOMPARE(FrmPraticar->LblEtapa()->text(),
                QStringLiteral(
                    "A célula da linha 2, coluna 1 não é um número: “x”. Sorteie um exercício (Alt+S)."));
            // With no exercise loaded there is nothing to check, but drawing one must remain
            // possible.
            QVERIFY(!FrmPraticar->BitConferir()->isEnabled());
            QVERIFY(FrmPraticar->BitSortear()->isEnabled());
        });
    }
};

QTEST_MAIN(TestUPraticar)
#include "tst_upraticar.moc"
