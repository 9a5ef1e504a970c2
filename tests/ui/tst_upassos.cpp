// The steps window: opened by F3 and from the menus of EdtDete and GridMat, it shows the
// elimination of the grid at the order of EdtOrd1, copies it as text and as LaTeX, and
// changes nothing of the program's.

#include "core/experiment/random.h"
#include "platform/grid/textgridview.h"
#include "platform/widgets/resultfield.h"
#include "platform/widgets/speedbutton.h"
#include "state/estado.h"
#include "tests/support/clocale.h"
#include "tests/support/uitest.h"
#include "ui/UPassos.h"
#include "ui/UVelquor.h"
#include "ui/helptopics.h"
#include "ui/windowset.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>
#include <QUndoStack>

#include <array>
#include <functional>

namespace {

// Matches the entry by its visible text, accents and the single ellipsis character included, and
// looks only at the menu's own actions, not inside submenus. Returns null when no action carries
// that text, so callers check the result before triggering it.
QAction* entryOf(QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Passos da eliminação…"))
            return action;
    return nullptr;
}

// Sends a synthetic context-menu event instead of a mouse press. sendEvent delivers it
// synchronously and leaves ownership with the caller, so the event can live on the stack; if the
// receiver runs a menu loop of its own, this function does not return until that loop ends.
void rightClick(QWidget* widget)
{
    // The event carries the same point twice, in the widget's coordinates and in the screen's, so
    // a handler that places its menu by either one gets a consistent position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(widget, &event);
}

// Opens the steps window the way `how` says and runs `body` inside it.
void inStepsWindow(const QString& how, const std::function<void()>& body)
{
    TFrmPassos* window = FrmVelquor->FrmPassos();
    uitest::whileModal(
        window,
        [&] {
            // The strings are the row values of showsAndCopiesTheSteps_data. The last branch takes
            // whatever is neither of the first two, so a misspelt value would exercise the grid's
            // menu and not be reported as unknown.
            if (how == QLatin1String("F3")) {
                QTest::keyClick(FrmVelquor, Qt::Key_F3);
            } else if (how == QLatin1String("EdtDete menu")) {
                // The field's menu pops up and returns; its entry then opens the window.
                rightClick(FrmVelquor->EdtDete());
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                // A failed QVERIFY returns from this lambda only. The test is marked as failed,
                // but the calling test function goes on.
                QVERIFY(menu && entryOf(menu));
                // Hidden before the trigger because an open popup holds the mouse and keyboard,
                // and the trigger opens a modal window that needs them.
                menu->hide();
                entryOf(menu)->trigger();
            } else {
                // The grid's menu runs its own loop: its entry is picked from inside it.
                QTimer::singleShot(50, [] {
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    QAction* entry = menu ? entryOf(menu) : nullptr;
                    if (!entry)
                        return;
                    menu->hide();
                    entry->trigger();
                });
                // An item view receives its mouse and context-menu events through its viewport, so
                // the event goes there and not to the view itself.
                rightClick(FrmVelquor->GridMat()->viewport());
            }
        },
        body);
}

// What the steps window must leave as it found it.
struct Everything {
    // The first three fields come from Estado, the working state a determinant leaves behind; a
    // steps window that computed in place would show up here even if the screen looked the same.
    std::int32_t ordemAtual;
    double multiplicador;
    core::CellMatrix matCalculo;
    // What the user can see of the main window: both order fields, the determinant, the count, the
    // grid's text and the state of the buttons.
    QString order, orderCopy, det, count, grid, buttons;
    // Both numbers are needed. A pushed command raises the count, while an undo leaves the count
    // alone and moves only the index: undoing one of three steps gives 3 and 2.
    int undoSteps, undoIndex;

    // Takes the snapshot from the live program, once before the window opens and once after it
    // closes.
    static Everything now()
    {
        const platform::TextGridView* grid = FrmVelquor->GridMat();
        // The values are matched to the fields by position. Six neighbouring fields are plain
        // strings, so two of them in the wrong order would still compile; a new field needs its
        // value at the same place here.
        return { Estado.OrdemAtual, Estado.Multiplicador, Estado.MatCalculo, FrmVelquor->EdtOrd1()->text(),
            FrmVelquor->EdtOrd2()->text(), FrmVelquor->EdtDete()->text(), FrmVelquor->EdtNume()->text(),
            uitest::gridText(), uitest::buttonStates(), grid->undoHistory()->count(),
            grid->undoHistory()->index() };
    }
    // Compares member by member, the multiplier included, with no tolerance for the double. A
    // field added to the struct joins the comparison by itself, provided its type has an equality
    // operator.
    bool operator==(const Everything&) const = default;
};

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot named with the suffix
// _data first, to fill the table its partner reads with QFETCH. The class has no fields: the tests
// share the main window, Estado and the clipboard, so each one enters its own order and cells
// before it opens the window.
class TestUPassos : public uitest::ProgramTest {
    Q_OBJECT
private slots:
    void showsAndCopiesTheSteps_data();
    void showsAndCopiesTheSteps();
    void zeroPivotNamesTheExchange();
    void exactValueOnlyBesideItsOwnResult();
    void tenByTenReadsAtEveryWidth();
    void differencesInEveryLocale_data();
    void differencesInEveryLocale();
    void helpExamplesAreWhatTheWindowShows_data();
    void helpExamplesAreWhatTheWindowShows();
    void precisionControlsAndCopies();
    void smallPivotInEachArithmetic_data();
    void smallPivotInEachArithmetic();
    void strategiesCompared();
    void methodsOnHandWorkedMatrices_data();
    void methodsOnHandWorkedMatrices();
    void methodControlsFollowTheMatrix();
};

void TestUPassos::showsAndCopiesTheSteps_data()
{
    // One row for each way of opening the window; the same checks then run three times, since the
    // way in must make no difference to what is shown.
    QTest::addColumn<QString>("how");
    QTest::newRow("F3") << "F3";
    QTest::newRow("EdtDete menu") << "EdtDete menu";
    QTest::newRow("GridMat menu") << "GridMat menu";
}

void TestUPassos::showsAndCopiesTheSteps()
{
    QFETCH(QString, how);
    // An earlier determinant leaves its working matrix and multiplier; the two orders taken and
    // the paste leave their undo steps.
    uitest::enterOrder(QStringLiteral("2"));
    uitest::setCells({ { "3", "1" }, { "1", "2" } });
    // The determinant is taken on the 2 × 2 so that Estado holds values unrelated to the 3 × 3
    // that follows. Were it left in its initial state, a window that reset it could pass
    // unnoticed.
    FrmVelquor->BitDetMat()->click();
    uitest::enterOrder(QStringLiteral("3"));
    // Tabs separate columns and line breaks separate rows. The determinant is 6·(40 − 28) − 2·(24
    // − 63) + 1·(12 − 45) = 72 + 78 − 33 = 117, the value looked for below.
    QGuiApplication::clipboard()->setText(QStringLiteral("6\t2\t1\n3\t5\t7\n9\t4\t8"));
    FrmVelquor->GridMat()->setCurrentIndex(FrmVelquor->GridMat()->model()->index(0, 0));
    FrmVelquor->GridMat()->paste();
    const Everything before = Everything::now();
    // Two orders and one paste make three, so setCells and the determinant add no step of their
    // own. It also shows that the history is not empty, without which the later comparison of it
    // would prove little.
    QCOMPARE(before.undoSteps, 3);

    TFrmPassos* window = FrmVelquor->FrmPassos();
    inStepsWindow(how, [window] {
        QCOMPARE(window->objectName(), QStringLiteral("FrmPassos"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Passos da Eliminação"));
        QTextBrowser* view = window->TxtPassos();
        QCOMPARE(view->objectName(), QStringLiteral("TxtPassos"));
        QVERIFY(view->isReadOnly());
        // The way on past a zero pivot has nothing to offer here: the pivots are 6, 4 and 4,875,
        // so the elimination runs to its end.
        QVERIFY(!window->BitContinuar()->isEnabled());
        const QString shown = view->toPlainText();
        // Worked through: m21 = 3/6 = 0,5 turns row 2 into 0, 4, 6,5; m31 = 9/6 = 1,5 turns row 3
        // into 0, 1, 6,5; m32 = 1/4 = 0,25 leaves 6,5 − 1,625 = 4,875. The diagonal gives 6·4 = 24
        // and 24·4,875 = 117. The literals go through fromUtf8 because they hold arrows and
        // accents.
        for (const char* part : { "Etapa 1: pivô a11 = 6", "L2 ← L2 − 0,5·L1", "m21 = a21/a11 = 0,5",
                 "L3 ← L3 − 0,25·L2", "24 · 4,875 = 117", "det = 117", "o determinante vale 117" })
            QVERIFY2(shown.contains(QString::fromUtf8(part)), qPrintable(shown));

        // The exact fractions: off at first, Alt+X puts them beside the stages and into the copies.
        QVERIFY(!window->ChkExatas()->isChecked());
        QVERIFY(!shown.contains(QStringLiteral("Exato após a etapa 1")));
        uitest::pressAlt(window, 'X');
        QVERIFY(window->ChkExatas()->isChecked());
        QVERIFY(view->toPlainText().contains(QStringLiteral("Exato após a etapa 1")));
        QClipboard* clipboard = QGuiApplication::clipboard();
        window->BitCopiarTexto()->click();
        // The text copy uses subscript characters where the view's plain text has ordinary digits,
        // so the same multiplier is spelt m₃₁ here and m31 above.
        QVERIFY(clipboard->text().contains(QStringLiteral("(m₃₁ = a₃₁/a₁₁ = 1,5; exato: 3/2)")));
        uitest::pressAlt(window, 'X');
        QVERIFY(!window->ChkExatas()->isChecked());
        // Toggling the fractions does not touch what is already on the clipboard, so the copy is
        // made again before its text is read.
        window->BitCopiarTexto()->click();
        QVERIFY(clipboard->text().contains(QStringLiteral("L₃ ← L₃ − 1,5·L₁")));
        // Row 2 after stage 1: 0, then 5 − 0,5·2 = 4 and 7 − 0,5·1 = 6,5. The brackets stand
        // around 4, the pivot of stage 2. The runs of spaces are part of the check, since they
        // align the columns.
        QVERIFY(clipboard->text().contains(QStringLiteral("  |  0*  [4]  6,5*  |")));
        uitest::pressAlt(window, 'L');
        // LaTeX in math mode puts a space after a bare comma, hence the decimal comma in braces.
        QVERIFY(clipboard->text().contains(
            QStringLiteral("\\xrightarrow{L_{3} \\leftarrow L_{3} - 0{,}25\\,L_{2}}")));
        QTest::keyClick(window, Qt::Key_Escape);
        // Checked inside the body, right after the key, so that it is Escape that is seen to close
        // the window.
        QVERIFY(!window->isVisible());
    });
    // The clipboard belongs to the whole application and outlives this function, so the copies are
    // taken off it before the next test.
    QGuiApplication::clipboard()->clear();
    QVERIFY(Everything::now() == before);
}

void TestUPassos::zeroPivotNamesTheExchange()
{
    // No determinant is computed in this test, so the field of the main window is empty from start
    // to finish.
    uitest::enterOrder(QStringLiteral("3"));
    // Stage 1 subtracts row 1 from the others, leaving 0, 0, 1 and 0, 1, 2: the second pivot is 0.
    // Swapping rows 2 and 3 gives the diagonal 1, 1, 1 with one change of sign, hence −1.
    uitest::setCells({ { "1", "1", "1" }, { "1", "1", "2" }, { "1", "2", "3" } });
    const Everything before = Everything::now();
    TFrmPassos* window = FrmVelquor->FrmPassos();
    inStepsWindow(QStringLiteral("F3"), [window] {
        const QString shown = window->TxtPassos()->toPlainText();
        // The message in English is the one the main program shows for the same matrix. The minus
        // in −1 is the typographic sign, not the hyphen, and the search tells them apart.
        for (const char* part : { "Divisão por zero: o pivô a22(1) é 0. (O programa mostra: Floating point "
                                  "division by zero.)",
                 "A operação elementar L2 ↔ L3", "o determinante vale −1" })
            QVERIFY2(shown.contains(QString::fromUtf8(part)), qPrintable(shown));
        // The steps end at the zero pivot, so there must be no product of a diagonal that was
        // never reached.
        QVERIFY(!shown.contains(QStringLiteral("Produto da diagonal")));
        // The way on, in the window only.
        QVERIFY(window->BitContinuar()->isEnabled());
        uitest::pressAlt(window, 'R');
        const QString continued = window->TxtPassos()->toPlainText();
        // One exchange puts the factor (−1)¹ before the product 1, which gives −1. The text also
        // has to say that the determinant field stays as it is.
        for (const char* part : { "operação elementar L2 ↔ L3", "det = (−1)¹ · 1 = −1",
                 "o campo Determinante não muda", "O resultado de 15 dígitos é exato." })
            QVERIFY2(continued.contains(QString::fromUtf8(part)), qPrintable(continued));
        // After the single exchange no zero pivot is left, so the button has nothing more to do.
        QVERIFY(!window->BitContinuar()->isEnabled());
        uitest::pressAlt(window, 'F');
        QVERIFY(!window->isVisible());
    });
    // The window has worked out −1, yet the field must still be empty. The full comparison below
    // covers it too, but this line fails with a clearer message.
    QVERIFY(FrmVelquor->EdtDete()->text().isEmpty());
    QVERIFY(Everything::now() == before);
}

// The hint's exact value belongs to the matrix the shown result was computed from.
void TestUPassos::exactValueOnlyBesideItsOwnResult()
{
    // The downcast is unchecked and relies on the field being created as a ResultField; it is
    // needed to reach hoverText.
    auto* field = static_cast<platform::ResultField*>(FrmVelquor->EdtDete());
    const QString hint = QStringLiteral("Determinante da matriz informada\n");
    const QString shortcut = QStringLiteral("F3: passos da eliminação");
    // With no result yet the hint is only its title and the shortcut. The value, when there is
    // one, goes between the two, and the exact value after them.
    QCOMPARE(field->hoverText(), hint + shortcut);
    uitest::enterOrder(QStringLiteral("2"));
    uitest::setCells({ { "3", "1" }, { "1", "2" } });
    FrmVelquor->BitDetMat()->click();
    // In 15 digits 1/3 is 0,333333333333333, so the second pivot is 1,66666666666667 and three
    // times that is 5,00000000000001, not 5. Cut to 14 digits both values read 5,0000000000000,
    // while at 15 they differ, hence 14 of 15.
    QCOMPARE(field->hoverText(),
        hint + QStringLiteral("5,00000000000001\n") + shortcut
            + QStringLiteral("\nValor exato: 5\nDígitos corretos: 14 de 15: 5,00000000000001 ≈ "
                             "5,0000000000000 com 14 dígitos, como o valor exato."));
    // A cell rewritten without the field changing, as loading a slot with the same result does.
    FrmVelquor->GridMat()->store().setCell(0, 0, "4");
    // The grid now holds 4, 1 / 1, 2, whose determinant is 7, while the field still shows the
    // result of the earlier matrix. Setting an exact value beside it would compare two different
    // matrices, so the hint drops back to the plain value.
    QCOMPARE(field->hoverText(), hint + QStringLiteral("5,00000000000001\n") + shortcut);
    // An exact result adds nothing.
    uitest::setCells({ { "2", "3" }, { "4", "5" } });
    FrmVelquor->BitDetMat()->click();
    // The multiplier 4/2 = 2 is exact, so 2·(5 − 2·3) = −2 carries no error and the comparison is
    // left out. The field writes the minus as a hyphen, unlike the steps window.
    QCOMPARE(field->hoverText(), hint + QStringLiteral("-2\n") + shortcut);
}

namespace {

// The Hilbert matrix of order n in 15 digits, as the grid holds it.
QList<QStringList> hilbert(int n)
{
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i) {
        QStringList row;
        // The indices start at 0, so the element is 1/(i + j + 1): row 0, column 2 gives
        // 0,333333333333333. QString::number writes a point whatever the locale, and the grid's
        // numbers take a comma, hence the replacement.
        for (int j = 0; j < n; ++j)
            row << QString::number(1.0 / (i + j + 1), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
        rows << row;
    }
    return rows;
}

// Every table of the view: its width, and whether a cell's text took more than one line.
struct Tables {
    // The largest width among the tables, in the layout's units; it stays 0 when the document has
    // no table.
    double widest = 0;
    // True as soon as one block inside a table is laid out in more than one line.
    bool wrapped = false;
};
// Walks the document block by block, as each table cell is made of blocks of its own. A table is
// therefore measured once per block it holds, which changes nothing in the maximum.
Tables tablesOf(QTextBrowser* view)
{
    Tables t;
    QTextDocument* document = view->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // currentTable is null for a block outside a table, so headings and paragraphs may wrap
        // without being counted.
        if (auto* table = qobject_cast<QTextTable*>(QTextCursor(block).currentTable())) {
            t.widest = std::max(t.widest, document->documentLayout()->frameBoundingRect(table).width());
            if (block.layout() && block.layout()->lineCount() > 1)
                t.wrapped = true;
        }
    }
    return t;
}

// Takes pictures only when the environment variable names a folder, which has to exist already,
// since saving does not create it. In an ordinary run it does nothing, and a picture that cannot
// be written fails no test.
void saveGrab(QWidget* window, const char* name)
{
    const QString folder = qEnvironmentVariable("VELQUOR_SCREENSHOTS");
    if (!folder.isEmpty())
        window->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

} // namespace

// At the window's first size a 10 × 10 at 6 digits shows each stage whole in width; at 15 the
// stages scroll sideways as a whole, and no number ever wraps in its cell.
void TestUPassos::tenByTenReadsAtEveryWidth()
{
    uitest::enterOrder(QStringLiteral("10"));
    // Hilbert matrices fill the cells with long decimals, which puts the greatest strain on the
    // width of the columns.
    uitest::setCells(hilbert(10));
    TFrmPassos* window = FrmVelquor->FrmPassos();
    inStepsWindow(QStringLiteral("F3"), [window] {
        QTextBrowser* view = window->TxtPassos();
        QComboBox* digits = window->CmbDigitos();
        QCOMPARE(digits->currentText(), QStringLiteral("15"));
        const Tables whole = tablesOf(view);
        saveGrab(window, "steps-hilbert10-15digits");
        // A number broken over two lines would narrow the table and could let it fit, so wrapping
        // is ruled out before the scroll bar is looked at.
        QVERIFY(!whole.wrapped);
        QVERIFY2(view->horizontalScrollBar()->maximum() > 0, "15 digits scroll sideways");
        digits->setCurrentIndex(digits->findText(QStringLiteral("6")));
        // Lets pending layout and resize events run, so that the widths measured next are those at
        // 6 digits.
        QCoreApplication::processEvents();
        const Tables six = tablesOf(view);
        QVERIFY(!six.wrapped);
        // Measured against the viewport and not the whole widget, because frame and scroll bars
        // take their share of the widget.
        QVERIFY2(six.widest <= view->viewport()->width(),
            qPrintable(QStringLiteral("%1 > %2").arg(six.widest).arg(view->viewport()->width())));
        // The whole number as the cut one's tooltip.
        QTextCursor cut = view->document()->find(QStringLiteral("0,333333…"));
        // find returns a null cursor when the text is absent; the check keeps the next line from
        // reading a format that belongs to nothing.
        QVERIFY(!cut.isNull());
        // After a search the cursor stands at the end of the match, and charFormat gives the
        // format of the character before it, here the ellipsis. The tooltip must therefore reach
        // to the end of the cut number.
        QCOMPARE(cut.charFormat().toolTip(), QStringLiteral("0,333333333333333"));
        saveGrab(window, "steps-hilbert10-6digits");
        // Both copies cut the numbers as the window does.
        window->BitCopiarTextoClick();
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("  0,333333…")));
        window->BitCopiarLatexClick();
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("0{,}333333\\ldots")));
        // Searching with the column separators on both sides looks for the whole number as a
        // matrix cell, so a mention of it elsewhere would not count.
        QVERIFY(!QGuiApplication::clipboard()->text().contains(QStringLiteral("& 0{,}333333333333333 &")));
        digits->setCurrentIndex(0);
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

// The C library's locale changes no figure of the window.
void TestUPassos::differencesInEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    // One locale writes a decimal point and the other a comma, so a figure formatted or read
    // through the C library would come out differently in one of the two rows.
    QTest::newRow("en_US") << "en_US.UTF-8";
    QTest::newRow("pt_BR") << "pt_BR.UTF-8";
}

void TestUPassos::differencesInEveryLocale()
{
    QFETCH(QString, locale);
    // A named object, because an unnamed one would be destroyed at the end of the statement,
    // before the window opens.
    const localetest::CLocale under(locale.toStdString());
    // A locale that cannot be set fails the test instead of skipping it, so the machine needs both
    // installed.
    QVERIFY2(under.ok(), qPrintable(locale));
    uitest::enterOrder(QStringLiteral("2"));
    uitest::setCells({ { "3", "1" }, { "1", "2" } });
    TFrmPassos* window = FrmVelquor->FrmPassos();
    inStepsWindow(QStringLiteral("F3"), [window] {
        const QString shown = window->TxtPassos()->toPlainText();
        // The 15-digit result is 5,00000000000001 and the exact value 5: the absolute difference
        // is 1E-14 and the relative one 1E-14 / 5 = 2E-15.
        QVERIFY2(
            shown.contains(QStringLiteral("difere dele em 1E-14 (diferença absoluta) e 2E-15 (relativa)")),
            qPrintable(shown));
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

void TestUPassos::helpExamplesAreWhatTheWindowShows_data()
{
    // Columns and rows go into the table of the test being prepared, so calling the other data
    // function fills this one's with the same two locales.
    differencesInEveryLocale_data();
}

// An example of the help names its matrix (data-matriz, rows between slashes, or data-sorteio:
// the order, the bound and which integer fill from the start of a run), and each of its
// <code class="janela"> quotes this window's text for that matrix, word for word.
void TestUPassos::helpExamplesAreWhatTheWindowShows()
{
    QFETCH(QString, locale);
    const localetest::CLocale under(locale.toStdString());
    QVERIFY2(under.ok(), qPrintable(locale));
    // Captures the kind of source, the matrix or draw, and the content. The match is lazy and ends
    // at the first closing div, so an example must not contain a div of its own; the option lets
    // the content run over several lines.
    static const QRegularExpression example(
        QStringLiteral("<div class=\"exemplo\" data-(matriz|sorteio)=\"([^\"]+)\">(.*?)</div>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression quoted(QStringLiteral("<code class=\"janela\">(.*?)</code>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // The window writes indices as subscripts of its rich text, the help as characters: both
    // compared as plain digits.
    const auto words = [](QString text) {
        // The two strings are paired by position, so they must keep the same length and order: the
        // character at index i of the first becomes the one at index i of the second.
        static const QString small = QStringLiteral("₀₁₂₃₄₅₆₇₈₉⁽⁾");
        static const QString plain = QStringLiteral("0123456789()");
        for (qsizetype i = 0; i < small.size(); ++i)
            text.replace(small[i], plain[i]);
        // Non-breaking spaces become ordinary ones before the runs are collapsed, so the line
        // breaks and indentation of the help's source do not count as differences.
        return text.replace(QChar(0xa0), u' ').replace(spaces, QStringLiteral(" "));
    };
    // Passing the quote through a text document resolves entities and drops inner tags, the same
    // treatment the window's rich text gets from toPlainText.
    const auto plainText = [](const QString& html) {
        QTextDocument document;
        document.setHtml(html);
        return document.toPlainText();
    };
    TFrmPassos* window = FrmVelquor->FrmPassos();
    QStringList matrices;
    for (const QString& page : QDir(QStringLiteral(":/help")).entryList(QDir::Files)) {
        QFile file(QStringLiteral(":/help/") + page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (auto match = example.globalMatch(html); match.hasNext();) {
            const auto found = match.next();
            QList<QStringList> rows;
            if (found.captured(1) == QLatin1String("sorteio")) {
                const QStringList drawn = found.captured(2).split(QLatin1Char(' '));
                // A draw is written as three numbers: order, bound and which fill. With a third
                // number of 3 the loop below fills the same grid three times, and the last fill is
                // the one used.
                const int n = drawn.value(0).toInt();
                core::TextGrid grid(n, n);
                // Declared outside the loop and starting at 0, so that the fills follow one
                // another as they would from the start of a run.
                std::uint32_t semente = 0;
                for (int fill = drawn.value(2).toInt(); fill > 0; --fill)
                    core::fillRandom(
                        grid, n, { core::RandomType::Integer, drawn.value(1).toInt() }, semente, ',');
                // The grid is addressed as column, then row, while the rows are built line by
                // line. Swapping the two would transpose the matrix: its determinant would be the
                // same, but not its steps.
                for (int r = 0; r < n; ++r) {
                    QStringList row;
                    for (int c = 0; c < n; ++c)
                        row << QString::fromStdString(grid.cell(c, r));
                    rows << row;
                }
            } else {
                // Splitting "1 2 / 3 4" at the slash leaves a space at the end of one row and at
                // the start of the next; skipping empty parts keeps these from becoming extra
                // cells.
                for (const QString& row : found.captured(2).split(QLatin1Char('/')))
                    rows << row.split(spaces, Qt::SkipEmptyParts);
            }
            uitest::enterOrder(QString::number(rows.size()));
            uitest::setCells(rows);
            QString shown;
            // Earlier rounds opened and closed the steps window. Keyboard shortcuts answer only in
            // the active window, so the main one is made active again before F3.
            uitest::activate(FrmVelquor);
            inStepsWindow(QStringLiteral("F3"), [&] {
                // The text is kept in a variable outside the lambda and compared after the window
                // has closed. A quote that does not match then returns from the test function
                // itself, with no modal window left open.
                shown = words(window->TxtPassos()->toPlainText());
                if (found.captured(1) == QLatin1String("sorteio")) {
                    window->TxtPassos()->setTextCursor(
                        window->TxtPassos()->document()->find(QStringLiteral("Dígitos corretos")));
                    window->TxtPassos()->ensureCursorVisible();
                    saveGrab(window, "steps-random10-correct-digits");
                }
                QTest::keyClick(window, Qt::Key_Escape);
            });
            for (auto quote = quoted.globalMatch(found.captured(3)); quote.hasNext();) {
                const QString expected = words(plainText(quote.next().captured(1)));
                // The message names the page and the kind of example, then prints the window's
                // text from the word Produto on. If that word is missing, indexOf gives −1 and mid
                // returns the whole text.
                QVERIFY2(shown.contains(expected),
                    qPrintable(page + QStringLiteral(": ") + found.captured(1) + QStringLiteral(": ")
                        + expected + QStringLiteral("\n")
                        + shown.mid(shown.indexOf(QStringLiteral("Produto")))));
            }
            // The sources are collected as written in the attribute. Without the checks after the
            // loop, a change in the help's markup that made the pattern match nothing would let
            // the test pass having compared nothing.
            matrices << found.captured(2);
        }
    }
    // The condition number's examples, the well and the badly conditioned.
    QVERIFY2(
        matrices.contains(QStringLiteral("1 2 / 3 4")), qPrintable(matrices.join(QStringLiteral(" | "))));
    // Looks for the first row of the Hilbert matrix of order 4, whose numbers are already rounded
    // to 15 digits in the help.
    QVERIFY(std::any_of(matrices.begin(), matrices.end(),
        [](const QString& m) { return m.startsWith(QStringLiteral("1 0,5 0,333333333333333 0,25 /")); }));
}

namespace {

// 1 on the diagonal, −1 below it and 1 in the last column.
QList<QStringList> doublingMatrix(int n)
{
    // For n = 3 the rows are 1 0 1 / −1 1 1 / −1 −1 1. Each stage adds the pivot row to those
    // below, so the last column grows 1, 2, 4 while the other pivots stay 1: the determinant is 2
    // to the power n − 1, which is 512 for n = 10.
    QList<QStringList> rows;
    for (int r = 0; r < n; ++r) {
        QStringList row;
        for (int c = 0; c < n; ++c)
            row << (c == n - 1 || c == r ? QStringLiteral("1")
                    : c < r              ? QStringLiteral("-1")
                                         : QStringLiteral("0"));
        rows << row;
    }
    return rows;
}

// The exact determinant is 0,001·(6 − 6) − 4·(9 − 8) + 2·(9 − 8) = −2. The first pivot is tiny
// beside the 3 and 4 below it, so the multipliers are 3000 and 4000.
const QList<QStringList> kSmallPivot { { "0,001", "4", "2" }, { "3", "2", "2" }, { "4", "3", "3" } };

// A cell that was never given an item reads as an empty string, so an absent item and an empty one
// compare equal.
QString cellText(QTableWidget* table, int row, int col)
{
    QTableWidgetItem* item = table->item(row, col);
    return item ? item->text() : QString();
}

// Stops at the first part not found and prints it ahead of the whole text. The failed check
// returns from this helper only, so the caller goes on and can still close its window.
void verifyContains(const QString& shown, const QStringList& parts)
{
    for (const QString& part : parts)
        QVERIFY2(shown.contains(part), qPrintable(part + QStringLiteral("\n---\n") + shown));
}

// "a b / c d" as grid rows.
QList<QStringList> rowsOf(const QString& rows)
{
    // Stricter than the reading of the help's matrices: rows are separated by exactly " / " and
    // cells by one space, and a doubled space would produce an empty cell.
    QList<QStringList> out;
    for (const QString& row : rows.split(QStringLiteral(" / ")))
        out << row.split(QLatin1Char(' '));
    return out;
}

} // namespace

// Each method on a matrix worked by hand: the window's lines, and the copies, which follow the
// method; the ending sets the method's value beside the exact elimination's and DetMat's.
void TestUPassos::methodsOnHandWorkedMatrices_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("matrix");
    QTest::addColumn<QStringList>("shown"); // in the view's plain text, which flattens subscripts
    QTest::addColumn<QString>("copied"); // in the text copy
    QTest::addColumn<QString>("latex");
    // The descending products are 36, −10 and 2 and the ascending ones 30, 4 and −6. Both sums are
    // 28, so the determinant is 0, with nonzero products on the way to it.
    const QString sarrus = QStringLiteral("2 -1 2 / 1 3 2 / 5 1 6");
    // Row 2 is −1 0 3 0, so two minors are enough: D21 = 7 and D23 = 4. Both positions have an odd
    // sum of indices, which changes their signs: (−1)·(−7) + 3·(−4) = 7 − 12 = −5.
    const QString laplace = QStringLiteral("4 -5 3 2 / -1 0 3 0 / 1 2 -1 3 / 2 1 0 4");
    // The leading 1 lets the first row and column go with no division. What is left is −1 2 2 / −3
    // −3 −7 / −4 −5 −5, whose determinant is 20 + 26 + 6 = 52.
    const QString chio = QStringLiteral("1 2 3 4 / 0 -1 2 2 / 2 1 3 1 / 2 0 1 3");
    const QStringList sarrusShown { "a12 · a23 · a31 = (−1) · 2 · 5 = −10", "Soma: 36 − 10 + 2 = 28",
        "Soma: 30 + 4 − 6 = 28", "det(A) = 28 − 28 = 0", "det(A) = 0 pela regra de Sarrus.",
        "Eliminação de Gauss em frações exatas: 0, o mesmo valor.", "DetMat, com textos de 15 dígitos: 0." };
    // In these parts an exponent follows its base directly, as in (−1)2+3, because plain text
    // loses the superscript. The text copy writes the same power as (−1)^(2+1).
    const QStringList laplaceShown { "Desenvolvimento pela linha 2: a linha 2 tem dois zeros",
        "a22 = 0, a24 = 0: os seus termos são nulos e ficam de fora.", "A23 = (−1)2+3 · D23 = (−1) · 4 = −4",
        "det(A) = (−1) · (−1)2+1 · 7 + 3 · (−1)2+3 · 4 = 7 − 12 = −5",
        "Eliminação de Gauss em frações exatas: −5, o mesmo valor.",
        "DetMat, com textos de 15 dígitos: −5." };
    const QStringList chioShown { "a11 = 1: sai a linha 1 e a coluna 1",
        "b22 = a33 − a31 · a13 = 3 − 2 · 3 = −3", "det(A) = 1 · det(B) = 1 · 52 = 52",
        "Eliminação de Gauss em frações exatas: 52, o mesmo valor.",
        "DetMat, com textos de 15 dígitos: 52." };
    // Three methods in two locales make six rows. The number in each row is the method's index in
    // CmbMetodo, where 0 is the elimination.
    for (const char* locale : { "pt_BR.UTF-8", "en_US.UTF-8" }) {
        QTest::addRow("Sarrus, %s", locale)
            << QString::fromLatin1(locale) << 1 << sarrus << sarrusShown
            << QStringLiteral("a₁₃ · a₂₂ · a₃₁ = 2 · 3 · 5 = 30")
            << QStringLiteral("a_{13} \\cdot a_{22} \\cdot a_{31} = 2 \\cdot 3 \\cdot 5 = 30");
        QTest::addRow("Laplace, %s", locale)
            << QString::fromLatin1(locale) << 2 << laplace << laplaceShown
            << QStringLiteral("A₂₁ = (−1)^(2+1) · D₂₁ = (−1) · 7 = −7")
            << QStringLiteral("A_{21} = (-1)^{2+1} \\cdot D_{21} = (-1) \\cdot 7 = -7");
        QTest::addRow("Chió, %s", locale)
            << QString::fromLatin1(locale) << 3 << chio << chioShown
            << QStringLiteral("b₃₁ = a₄₂ − a₄₁ · a₁₂ = 0 − 2 · 2 = −4")
            << QStringLiteral("b_{31} = a_{42} - a_{41} \\cdot a_{12} = 0 - 2 \\cdot 2 = -4");
    }
}

void TestUPassos::methodsOnHandWorkedMatrices()
{
    QFETCH(QString, locale);
    QFETCH(int, method);
    QFETCH(QString, matrix);
    QFETCH(QStringList, shown);
    QFETCH(QString, copied);
    QFETCH(QString, latex);
    const localetest::CLocale under(locale.toStdString());
    QVERIFY2(under.ok(), qPrintable(locale));
    const QList<QStringList> rows = rowsOf(matrix);
    uitest::enterOrder(QString::number(rows.size()));
    uitest::setCells(rows);
    const Everything before = Everything::now();
    TFrmPassos* window = FrmVelquor->FrmPassos();
    inStepsWindow(QStringLiteral("F3"), [&] {
        // Checked for each row of data, so a method chosen in the row before must not be carried
        // into this opening of the window.
        QCOMPARE(window->CmbMetodo()->currentIndex(), 0);
        const auto* items = qobject_cast<QStandardItemModel*>(window->CmbMetodo()->model());
        // Sarrus is offered for order 3 alone: true for the first matrix, false for the two of
        // order 4.
        QCOMPARE(items->item(1)->isEnabled(), rows.size() == 3);
        // A determinant can be expanded along each row and each column, which gives 2n entries: 6
        // for order 3 and 8 for order 4.
        QCOMPARE(window->CmbFila()->count(), 2 * int(rows.size()));
        window->CmbMetodo()->setCurrentIndex(method);
        const QString text = window->TxtPassos()->toPlainText();
        for (const QString& part : shown)
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral("\n---\n") + text));
        // The extra fractions belong to the elimination, so their box is disabled for the other
        // three methods, and the choice of a line is enabled for Laplace alone.
        QVERIFY(!window->ChkExatas()->isEnabled());
        QCOMPARE(window->CmbFila()->isEnabled(), method == 2);
        window->BitCopiarTexto()->click();
        QVERIFY2(QGuiApplication::clipboard()->text().contains(copied),
            qPrintable(QGuiApplication::clipboard()->text()));
        window->BitCopiarLatex()->click();
        QVERIFY2(QGuiApplication::clipboard()->text().contains(latex),
            qPrintable(QGuiApplication::clipboard()->text()));
        // The figures are the same in both locales, so one picture per method is enough and the
        // second would overwrite the first.
        if (locale.startsWith(QLatin1String("pt_BR")))
            saveGrab(window, qPrintable(QStringLiteral("method-%1").arg(method)));
        QTest::keyClick(window, Qt::Key_Escape);
    });
    QGuiApplication::clipboard()->clear();
    QVERIFY(Everything::now() == before);
}

// The row above the steps: at first the command's own elimination, unchanged; the precision only
// for the t-digit arithmetics; each control reached by its Alt key; the copies name the choice
// in their first line; and the main window as it was.
void TestUPassos::precisionControlsAndCopies()
{
    uitest::enterOrder(QStringLiteral("3"));
    uitest::setCells(kSmallPivot);
    const Everything before = Everything::now();
    TFrmPassos* window = FrmVelquor->FrmPassos();
    inStepsWindow(QStringLiteral("F3"), [window] {
        QComboBox* arithmetic = window->CmbAritmetica();
        QComboBox* pivoting = window->CmbPivoteamento();
        QSpinBox* precision = window->SpnPrecisao();
        QCOMPARE(arithmetic->count(), 3);
        QCOMPARE(arithmetic->itemText(0), QStringLiteral("Textos de 15 dígitos (como DetMat)"));
        QCOMPARE(arithmetic->itemText(1), QStringLiteral("t dígitos, arredondamento"));
        QCOMPARE(arithmetic->itemText(2), QStringLiteral("t dígitos, truncamento"));
        QCOMPARE(pivoting->count(), 4);
        QCOMPARE(pivoting->itemText(0), QStringLiteral("Sem troca de linhas (como DetMat)"));
        QCOMPARE(pivoting->itemText(1), QStringLiteral("Troca no pivô zero"));
        QCOMPARE(pivoting->itemText(2), QStringLiteral("Pivoteamento parcial"));
        QCOMPARE(pivoting->itemText(3), QStringLiteral("Pivoteamento total"));
        QCOMPARE(arithmetic->currentIndex(), 0);
        QCOMPARE(pivoting->currentIndex(), 0);
        QCOMPARE(precision->value(), 4);
        QCOMPARE(precision->minimum(), 2);
        QCOMPARE(precision->maximum(), 15);
        QVERIFY(!precision->isEnabled());
        QVERIFY(!window->TabEstrategias()->isVisible());
        // Kept to be compared with the text after the controls have been changed and set back.
        const QString command = window->TxtPassos()->toPlainText();
        QVERIFY(command.startsWith(QStringLiteral("Marcas:"))
            || command.contains(QStringLiteral("Matriz lida da grade")));

        // F1 in each of them: the page on precision and pivoting.
        for (QWidget* control : QList<QWidget*> { arithmetic, precision, pivoting, window->TabEstrategias() })
            QCOMPARE(helpTarget(window, control).page, QStringLiteral("precisao"));
        uitest::pressAlt(window, 'A');
        // The Alt key only moves the focus to the control; the value is then set by the test.
        QCOMPARE(QApplication::focusWidget(), arithmetic);
        arithmetic->setCurrentIndex(1);
        // Precision is used by the two t-digit arithmetics, so leaving the 15-digit texts is what
        // enables it. This comes before Alt+C, as a disabled control cannot take the focus.
        QVERIFY(precision->isEnabled());
        uitest::pressAlt(window, 'C');
        QCOMPARE(QApplication::focusWidget(), precision);
        precision->setValue(3);
        uitest::pressAlt(window, 'V');
        QCOMPARE(QApplication::focusWidget(), pivoting);
        pivoting->setCurrentIndex(2);
        QVERIFY(window->TabEstrategias()->isVisible());
        // With partial pivoting the exchanges are made by the strategy itself, and this matrix
        // gives no zero pivot to continue from.
        QVERIFY(!window->BitContinuar()->isEnabled());

        QClipboard* clipboard = QGuiApplication::clipboard();
        window->BitCopiarTexto()->click();
        const QString title
            = QStringLiteral("Aritmética de t = 3 dígitos com arredondamento; pivoteamento parcial");
        // section with 0 and 0 cuts out the first line alone, so the title has to match exactly
        // and not merely occur somewhere.
        QCOMPARE(clipboard->text().section(QLatin1Char('\n'), 0, 0), title);
        // Column 1 holds 0,001, 3 and 4; the largest is in row 3, hence the exchange of rows 1 and
        // 3.
        QVERIFY(clipboard->text().contains(QStringLiteral("L₁ ↔ L₃")));
        window->BitCopiarLatex()->click();
        // The percent sign makes the title a LaTeX comment, so the copied source compiles with it
        // in place.
        QCOMPARE(clipboard->text().section(QLatin1Char('\n'), 0, 0), QStringLiteral("% ") + title);
        QVERIFY(clipboard->text().contains(QStringLiteral("L_{1} \\leftrightarrow L_{3}")));

        // Back to the defaults: today's window.
        arithmetic->setCurrentIndex(0);
        pivoting->setCurrentIndex(0);
        QVERIFY(!window->TabEstrategias()->isVisible());
        // The whole text is compared, so a trace of the 3-digit arithmetic or of the pivoting left
        // in the window would fail here.
        QCOMPARE(window->TxtPassos()->toPlainText(), command);
        QTest::keyClick(window, Qt::Key_Escape);
    });
    QGuiApplication::clipboard()->clear();
    QVERIFY(Everything::now() == before);
}

// Sarrus only where it applies, with its reason; Laplace's line, the one with the most zeros at
// first and any other by choice; F1 in the method's list leads to its help.
void TestUPassos::methodControlsFollowTheMatrix()
{
    uitest::enterOrder(QStringLiteral("4"));
    uitest::setCells(rowsOf(QStringLiteral("4 -5 3 2 / -1 0 3 0 / 1 2 -1 3 / 2 1 0 4")));
    TFrmPassos* window = FrmVelquor->FrmPassos();
    inStepsWindow(QStringLiteral("F3"), [window] {
        QComboBox* method = window->CmbMetodo();
        QCOMPARE(method->count(), 4);
        QCOMPARE(method->itemText(0), QStringLiteral("Eliminação de Gauss (como DetMat)"));
        const auto* items = qobject_cast<QStandardItemModel*>(method->model());
        // The method stays in the list, disabled, so the positions of Laplace and Chió are the
        // same whatever the order.
        QVERIFY(items && !items->item(1)->isEnabled());
        QCOMPARE(items->item(1)->toolTip(), QStringLiteral("a regra de Sarrus vale só para a ordem 3"));
        QCOMPARE(helpTarget(window, method).page, QStringLiteral("metodos"));
        QComboBox* line = window->CmbFila();
        QCOMPARE(line->count(), 8);
        // Row 2 has two zeros; no other row or column of this matrix has more than one.
        QCOMPARE(line->currentText(), QStringLiteral("Linha 2"));
        method->setCurrentIndex(2);
        // Column 3 has a single zero, in row 4, so it is not the best line. The text has to admit
        // that and name row 2, and the determinant must still be −5.
        line->setCurrentIndex(line->findText(QStringLiteral("Coluna 3")));
        const QString text = window->TxtPassos()->toPlainText();
        QVERIFY2(
            text.contains(QStringLiteral("Desenvolvimento pela coluna 3, escolhida (um zero); a que tem mais "
                                         "zeros é a linha 2, com dois zeros.")),
            qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("det(A) = −5 pelo teorema de Laplace.")));
        // Back to the elimination: today's window.
        method->setCurrentIndex(0);
        QVERIFY(window->ChkExatas()->isEnabled());
        QVERIFY(!line->isEnabled());
        QVERIFY(window->TxtPassos()->toPlainText().contains(QStringLiteral("Etapa 1: pivô a11 = 4")));
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

// The matrix whose first pivot is 0,001, at t = 3 in both arithmetics and under each strategy, the C library's locale
// changing none of its figures.
void TestUPassos::smallPivotInEachArithmetic_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("arithmetic");
    QTest::addColumn<int>("pivoting");
    QTest::addColumn<QStringList>("parts");
    // The same opening sentence serves the three cases of each arithmetic; only the name and the
    // verb differ between rounding and truncation.
    const QString rounding = QStringLiteral("Aritmética de t = 3 dígitos com arredondamento: cada operação é "
                                            "arredondada a 3 algarismos significativos.");
    const QString cut = QStringLiteral("Aritmética de t = 3 dígitos com truncamento: cada operação é "
                                       "truncada a 3 algarismos significativos.");
    const QString partial
        = QStringLiteral("Pivoteamento parcial: o maior |ai1| da coluna 1 é 4,00, na linha 3.");
    // The entry 4,00 appears twice, at row 1, column 2 and at row 3, column 1. The expected line
    // fixes which one wins the tie.
    const QString complete = QStringLiteral(
        "Pivoteamento total: o maior |aij| das linhas e colunas 1 a 3 é 4,00, na linha 1, coluna 2.");
    // Rounding without exchange: 2 − 12000 becomes −1,20E4 and 3 − 16000 becomes −1,60E4, so m32 =
    // 1,33 and the last pivot is −8000 + 7980 = −20,0. The determinant is 240 against −2, a
    // relative error of 242 / 2 = 121. Truncation keeps −1,19E4 and −5,99E3 instead, which ends in
    // 357.
    const QList<std::pair<const char*, QStringList>> cases {
        { "rounding, none",
            { rounding, QStringLiteral("m21 = a21/a11 = 3,00E3"), QStringLiteral("−1,20E4"),
                QStringLiteral("m32 = a32(1)/a22(1) = 1,33"), QStringLiteral("−20,0"),
                QStringLiteral("det = 240."), QStringLiteral("erro relativo: 121"),
                QStringLiteral("Dígitos corretos: 0 de 3"),
                QStringLiteral("= 1,60E4 ÷ 4,00 = 4000: os elementos cresceram 4000 vezes") } },
        { "rounding, partial",
            { rounding, partial, QStringLiteral("Troca de linhas L1 ↔ L3: o determinante troca de sinal."),
                QStringLiteral("m31 = a31/a11 = 0,000250"), QStringLiteral("m32 = a32(1)/a22(1) = −0,0625"),
                QStringLiteral("det = (−1)² · (−2,00) = −2,00"), QStringLiteral("Dígitos corretos: 3 de 3"),
                QStringLiteral("= 4,00 ÷ 4,00 = 1: os elementos quase não cresceram") } },
        { "rounding, complete",
            { rounding, complete, QStringLiteral("Troca de colunas C1 ↔ C2: o determinante troca de sinal."),
                QStringLiteral("det = (−1)² · (−2,08) = −2,08"),
                QStringLiteral("Dígitos corretos: 1 de 3") } },
        { "truncation, none",
            { cut, QStringLiteral("−1,19E4"), QStringLiteral("−5,99E3"), QStringLiteral("det = 357."),
                QStringLiteral("Dígitos corretos: 0 de 3") } },
        { "truncation, partial",
            { cut, partial, QStringLiteral("det = (−1)² · (−2,00) = −2,00"),
                QStringLiteral("Dígitos corretos: 3 de 3") } },
        { "truncation, complete",
            { cut, complete, QStringLiteral("det = (−1)² · (−1,90) = −1,90"),
                QStringLiteral("Dígitos corretos: 1 de 3") } },
    };
    // Arithmetic and strategy are derived from the position in the list: the first three cases
    // round and the last three truncate, each trio in the order none, partial, complete. Case 4
    // gives arithmetic 2 and strategy 2. The array skips index 1, the exchange at a zero pivot, so
    // a case inserted in the middle would shift the rest.
    for (const char* locale : { "pt_BR.UTF-8", "en_US.UTF-8" })
        for (int i = 0; i < cases.size(); ++i)
            QTest::addRow("%s, %s", cases[i].first, locale)
                << QString::fromLatin1(locale) << (i < 3 ? 1 : 2)
                << std::array { 0, 2, 3 }[std::size_t(i % 3)] << cases[i].second;
}

void TestUPassos::smallPivotInEachArithmetic()
{
    QFETCH(QString, locale);
    QFETCH(int, arithmetic);
    QFETCH(int, pivoting);
    QFETCH(QStringList, parts);
    const localetest::CLocale under(locale.toStdString());
    QVERIFY2(under.ok(), qPrintable(locale));
    uitest::enterOrder(QStringLiteral("3"));
    uitest::setCells(kSmallPivot);
    TFrmPassos* window = FrmVelquor->FrmPassos();
    inStepsWindow(QStringLiteral("F3"), [&] {
        // The arithmetic is chosen first because the precision is disabled under the 15-digit
        // texts.
        window->CmbAritmetica()->setCurrentIndex(arithmetic);
        window->SpnPrecisao()->setValue(3);
        window->CmbPivoteamento()->setCurrentIndex(pivoting);
        verifyContains(window->TxtPassos()->toPlainText(), parts);
        // Lets the window lay out and paint the new steps and the table before it is grabbed.
        QCoreApplication::processEvents();
        saveGrab(window, qPrintable(QStringLiteral("steps-smallpivot-%1-%2").arg(arithmetic).arg(pivoting)));
        window->CmbAritmetica()->setCurrentIndex(0);
        window->CmbPivoteamento()->setCurrentIndex(0);
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

// The comparison: a row per strategy and the exact value; a strategy that meets a zero pivot
// says where; a click on a row shows that strategy's steps. The order-10 matrix that partial
// pivoting doubles: ρ = 512 against 2 for complete pivoting, det 512 in both.
void TestUPassos::strategiesCompared()
{
    uitest::enterOrder(QStringLiteral("10"));
    uitest::setCells(doublingMatrix(10));
    TFrmPassos* window = FrmVelquor->FrmPassos();
    inStepsWindow(QStringLiteral("F3"), [window] {
        QTableWidget* table = window->TabEstrategias();
        // The table is hidden while both lists are at their defaults; choosing a strategy brings
        // it up, here still with the 15-digit texts.
        window->CmbPivoteamento()->setCurrentIndex(2);
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->columnCount(), 5);
        const QStringList rows { "Sem troca de linhas", "Pivoteamento parcial", "Pivoteamento total",
            "Exato" };
        const QStringList columns { "Determinante", "Erro relativo", "Dígitos corretos",
            "Fator de crescimento ρ", "Trocas" };
        for (int r = 0; r < 4; ++r)
            QCOMPARE(table->verticalHeaderItem(r)->text(), rows[r]);
        for (int c = 0; c < 5; ++c)
            QCOMPARE(table->horizontalHeaderItem(c)->text(), columns[c]);
        // Columns 0, 2 and 3 are the determinant, the correct digits and the growth. Partial
        // pivoting grows the last column up to 512, yet the powers of two are exact in 15 digits,
        // so large growth goes here with 15 correct digits.
        QCOMPARE(cellText(table, 1, 0), QStringLiteral("512"));
        QCOMPARE(cellText(table, 1, 3), QStringLiteral("512"));
        QCOMPARE(cellText(table, 1, 2), QStringLiteral("15 de 15"));
        QCOMPARE(cellText(table, 2, 0), QStringLiteral("512"));
        QCOMPARE(cellText(table, 2, 3), QStringLiteral("2"));
        QCOMPARE(cellText(table, 3, 0), QStringLiteral("512"));
        // The selected row follows the list: strategy 2 is row 1 and strategy 3 is row 2, because
        // the exchange at a zero pivot has no row of its own.
        QVERIFY(table->selectionModel()->isRowSelected(1, {}));

        // visualItemRect answers in the viewport's coordinates, which is why the click is sent to
        // the viewport.
        const QRect complete = table->visualItemRect(table->item(2, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, complete.center());
        QCOMPARE(window->CmbPivoteamento()->currentIndex(), 3);
        QVERIFY(
            window->TxtPassos()->toPlainText().contains(QStringLiteral("Pivoteamento total: em cada etapa")));
        QVERIFY(table->selectionModel()->isRowSelected(2, {}));
        const QRect exact = table->visualItemRect(table->item(3, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, exact.center());
        QVERIFY(window->TxtPassos()->toPlainText().contains(QStringLiteral("Aritmética exata")));
        // The exact row has no strategy of its own in the list, so showing its steps leaves the
        // list on complete pivoting.
        QCOMPARE(window->CmbPivoteamento()->currentIndex(), 3);
        window->CmbPivoteamento()->setCurrentIndex(0);
        QTest::keyClick(window, Qt::Key_Escape);
    });

    uitest::enterOrder(QStringLiteral("3"));
    // Row 2 begins as twice row 1, so stage 1 leaves 0, 0, −5 and the second pivot is 0. The exact
    // determinant is 3 − 2 − 6 = −5.
    uitest::setCells({ { "1", "2", "3" }, { "2", "4", "1" }, { "1", "1", "1" } });
    uitest::activate(FrmVelquor);
    inStepsWindow(QStringLiteral("F3"), [window] {
        QTableWidget* table = window->TabEstrategias();
        // This time the arithmetic alone brings up the comparison, with the strategy still at no
        // exchange.
        window->CmbAritmetica()->setCurrentIndex(1);
        window->SpnPrecisao()->setValue(3);
        QCOMPARE(cellText(table, 0, 0), QStringLiteral("pivô zero na etapa 2"));
        // An elimination that stopped has no growth factor to report, so its cell is empty.
        QCOMPARE(cellText(table, 0, 3), QString());
        // Partial pivoting swaps in stage 1 to take 2 as pivot and again in stage 2 to take −1,
        // and 2·(−1)·2,5 = −5 with two changes of sign. The value is written with its three
        // digits, the exact one below without them.
        QCOMPARE(cellText(table, 1, 0), QStringLiteral("−5,00"));
        QCOMPARE(cellText(table, 1, 1), QStringLiteral("0"));
        QCOMPARE(cellText(table, 1, 2), QStringLiteral("3 de 3"));
        QCOMPARE(cellText(table, 1, 4), QStringLiteral("2"));
        QCOMPARE(cellText(table, 3, 0), QStringLiteral("−5"));
        // Its steps stop where the command does.
        const QRect none = table->visualItemRect(table->item(0, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, none.center());
        QVERIFY(window->TxtPassos()->toPlainText().contains(QStringLiteral("Divisão por zero")));
        saveGrab(window, "steps-zero-pivot-table");
        window->CmbAritmetica()->setCurrentIndex(0);
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

// Supplies main with a QApplication, which the widgets need. The moc include after it has to stay,
// since the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestUPassos)
#include "tst_upassos.moc"
