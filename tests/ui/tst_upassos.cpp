// The steps window: opened by F3 and from the menus of EdtDete and GridMat, it shows the
// elimination of the grid at the order of EdtOrd1, copies it as text and as LaTeX, and
// changes nothing of the program's.

#include "platform/grid/textgridview.h"
#include "platform/widgets/resultfield.h"
#include "platform/widgets/speedbutton.h"
#include "state/estado.h"
#include "tests/support/clocale.h"
#include "tests/support/uitest.h"
#include "ui/UPassos.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <QTimer>
#include <QUndoStack>

#include <functional>

namespace {

QAction* entryOf(QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Passos da eliminação…"))
            return action;
    return nullptr;
}

void rightClick(QWidget* widget)
{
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
            if (how == QLatin1String("F3")) {
                QTest::keyClick(FrmVelquor, Qt::Key_F3);
            } else if (how == QLatin1String("EdtDete menu")) {
                // The field's menu pops up and returns; its entry then opens the window.
                rightClick(FrmVelquor->EdtDete());
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu && entryOf(menu));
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
                rightClick(FrmVelquor->GridMat()->viewport());
            }
        },
        body);
}

// What the steps window must leave as it found it.
struct Everything {
    std::int32_t ordemAtual;
    double multiplicador;
    core::CellMatrix matCalculo;
    QString order, orderCopy, det, count, grid, buttons;
    int undoSteps, undoIndex;

    static Everything now()
    {
        const platform::TextGridView* grid = FrmVelquor->GridMat();
        return { Estado.OrdemAtual, Estado.Multiplicador, Estado.MatCalculo, FrmVelquor->EdtOrd1()->text(),
            FrmVelquor->EdtOrd2()->text(), FrmVelquor->EdtDete()->text(), FrmVelquor->EdtNume()->text(),
            uitest::gridText(), uitest::buttonStates(), grid->undoHistory()->count(),
            grid->undoHistory()->index() };
    }
    bool operator==(const Everything&) const = default;
};

} // namespace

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
};

void TestUPassos::showsAndCopiesTheSteps_data()
{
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
    FrmVelquor->BitDetMat()->click();
    uitest::enterOrder(QStringLiteral("3"));
    QGuiApplication::clipboard()->setText(QStringLiteral("6\t2\t1\n3\t5\t7\n9\t4\t8"));
    FrmVelquor->GridMat()->setCurrentIndex(FrmVelquor->GridMat()->model()->index(0, 0));
    FrmVelquor->GridMat()->paste();
    const Everything before = Everything::now();
    QCOMPARE(before.undoSteps, 3);

    TFrmPassos* window = FrmVelquor->FrmPassos();
    inStepsWindow(how, [window] {
        QCOMPARE(window->objectName(), QStringLiteral("FrmPassos"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Passos da Eliminação"));
        QTextBrowser* view = window->TxtPassos();
        QCOMPARE(view->objectName(), QStringLiteral("TxtPassos"));
        QVERIFY(view->isReadOnly());
        QVERIFY(!window->BitContinuar()->isEnabled());
        const QString shown = view->toPlainText();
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
        QVERIFY(clipboard->text().contains(QStringLiteral("(m₃₁ = a₃₁/a₁₁ = 1,5; exato: 3/2)")));
        uitest::pressAlt(window, 'X');
        QVERIFY(!window->ChkExatas()->isChecked());
        window->BitCopiarTexto()->click();
        QVERIFY(clipboard->text().contains(QStringLiteral("L₃ ← L₃ − 1,5·L₁")));
        QVERIFY(clipboard->text().contains(QStringLiteral("  |  0*  [4]  6,5*  |")));
        uitest::pressAlt(window, 'L');
        QVERIFY(clipboard->text().contains(
            QStringLiteral("\\xrightarrow{L_{3} \\leftarrow L_{3} - 0{,}25\\,L_{2}}")));
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    });
    QGuiApplication::clipboard()->clear();
    QVERIFY(Everything::now() == before);
}

void TestUPassos::zeroPivotNamesTheExchange()
{
    uitest::enterOrder(QStringLiteral("3"));
    uitest::setCells({ { "1", "1", "1" }, { "1", "1", "2" }, { "1", "2", "3" } });
    const Everything before = Everything::now();
    TFrmPassos* window = FrmVelquor->FrmPassos();
    inStepsWindow(QStringLiteral("F3"), [window] {
        const QString shown = window->TxtPassos()->toPlainText();
        for (const char* part : { "Divisão por zero: o pivô a22(1) é 0. (O programa mostra: Floating point "
                                  "division by zero.)",
                 "A operação elementar L2 ↔ L3", "o determinante vale −1" })
            QVERIFY2(shown.contains(QString::fromUtf8(part)), qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral("Produto da diagonal")));
        // The way on, in the window only.
        QVERIFY(window->BitContinuar()->isEnabled());
        uitest::pressAlt(window, 'R');
        const QString continued = window->TxtPassos()->toPlainText();
        for (const char* part : { "operação elementar L2 ↔ L3", "det = (−1)^1 · 1 = −1",
                 "o campo Determinante não muda", "O resultado de 15 dígitos é exato." })
            QVERIFY2(continued.contains(QString::fromUtf8(part)), qPrintable(continued));
        QVERIFY(!window->BitContinuar()->isEnabled());
        uitest::pressAlt(window, 'F');
        QVERIFY(!window->isVisible());
    });
    QVERIFY(FrmVelquor->EdtDete()->text().isEmpty());
    QVERIFY(Everything::now() == before);
}

// The hint's exact value belongs to the matrix the shown result was computed from.
void TestUPassos::exactValueOnlyBesideItsOwnResult()
{
    auto* field = static_cast<platform::ResultField*>(FrmVelquor->EdtDete());
    const QString hint = QStringLiteral("Determinante da matriz informada\n");
    const QString shortcut = QStringLiteral("F3: passos da eliminação");
    QCOMPARE(field->hoverText(), hint + shortcut);
    uitest::enterOrder(QStringLiteral("2"));
    uitest::setCells({ { "3", "1" }, { "1", "2" } });
    FrmVelquor->BitDetMat()->click();
    QCOMPARE(field->hoverText(),
        hint + QStringLiteral("5,00000000000001\n") + shortcut
            + QStringLiteral("\nValor exato: 5\nDígitos corretos: 14 de 15"));
    // A cell rewritten without the field changing, as loading a slot with the same result does.
    FrmVelquor->GridMat()->store().setCell(0, 0, "4");
    QCOMPARE(field->hoverText(), hint + QStringLiteral("5,00000000000001\n") + shortcut);
    // An exact result adds nothing.
    uitest::setCells({ { "2", "3" }, { "4", "5" } });
    FrmVelquor->BitDetMat()->click();
    QCOMPARE(field->hoverText(), hint + QStringLiteral("-2\n") + shortcut);
}

namespace {

// The Hilbert matrix of order n in 15 digits, as the grid holds it.
QList<QStringList> hilbert(int n)
{
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i) {
        QStringList row;
        for (int j = 0; j < n; ++j)
            row << QString::number(1.0 / (i + j + 1), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
        rows << row;
    }
    return rows;
}

// Every table of the view: its width, and whether a cell's text took more than one line.
struct Tables {
    double widest = 0;
    bool wrapped = false;
};
Tables tablesOf(QTextBrowser* view)
{
    Tables t;
    QTextDocument* document = view->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (auto* table = qobject_cast<QTextTable*>(QTextCursor(block).currentTable())) {
            t.widest = std::max(t.widest, document->documentLayout()->frameBoundingRect(table).width());
            if (block.layout() && block.layout()->lineCount() > 1)
                t.wrapped = true;
        }
    }
    return t;
}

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
    uitest::setCells(hilbert(10));
    TFrmPassos* window = FrmVelquor->FrmPassos();
    inStepsWindow(QStringLiteral("F3"), [window] {
        QTextBrowser* view = window->TxtPassos();
        QComboBox* digits = window->CmbDigitos();
        QCOMPARE(digits->currentText(), QStringLiteral("15"));
        const Tables whole = tablesOf(view);
        saveGrab(window, "steps-hilbert10-15digits");
        QVERIFY(!whole.wrapped);
        QVERIFY2(view->horizontalScrollBar()->maximum() > 0, "15 digits scroll sideways");
        digits->setCurrentIndex(digits->findText(QStringLiteral("6")));
        QCoreApplication::processEvents();
        const Tables six = tablesOf(view);
        QVERIFY(!six.wrapped);
        QVERIFY2(six.widest <= view->viewport()->width(),
            qPrintable(QStringLiteral("%1 > %2").arg(six.widest).arg(view->viewport()->width())));
        // The whole number as the cut one's tooltip.
        QTextCursor cut = view->document()->find(QStringLiteral("0,333333…"));
        QVERIFY(!cut.isNull());
        QCOMPARE(cut.charFormat().toolTip(), QStringLiteral("0,333333333333333"));
        saveGrab(window, "steps-hilbert10-6digits");
        digits->setCurrentIndex(0);
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

// The C library's locale changes no figure of the window.
void TestUPassos::differencesInEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US.UTF-8";
    QTest::newRow("pt_BR") << "pt_BR.UTF-8";
}

void TestUPassos::differencesInEveryLocale()
{
    QFETCH(QString, locale);
    const localetest::CLocale under(locale.toStdString());
    QVERIFY2(under.ok(), qPrintable(locale));
    uitest::enterOrder(QStringLiteral("2"));
    uitest::setCells({ { "3", "1" }, { "1", "2" } });
    TFrmPassos* window = FrmVelquor->FrmPassos();
    inStepsWindow(QStringLiteral("F3"), [window] {
        const QString shown = window->TxtPassos()->toPlainText();
        QVERIFY2(
            shown.contains(QStringLiteral("difere dele em 1E-14 (diferença absoluta) e 2E-15 (relativa)")),
            qPrintable(shown));
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

QTEST_MAIN(TestUPassos)
#include "tst_upassos.moc"
