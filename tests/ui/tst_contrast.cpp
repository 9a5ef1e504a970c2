// Readable colours: the contrast of two colours and the ink chosen for a background; the
// drawn cells of the main grid under a light and a dark theme with dark and pale grid colours,
// and as the colour or the theme changes; the result field; every window's texts under a dark
// theme. Contrast is measured on the drawn pixels.

#include "platform/grid/textgridview.h"
#include "platform/widgets/contrast.h"
#include "platform/widgets/pagebrowser.h"
#include "platform/widgets/resultfield.h"
#include "platform/widgets/speedbutton.h"
#include "state/estado.h"
#include "tests/support/grids.h"
#include "tests/support/uitest.h"
#include "ui/UAbrir.h"
#include "ui/UAjuda.h"
#include "ui/UConfig.h"
#include "ui/UDetalhes.h"
#include "ui/UPassos.h"
#include "ui/UPraticar.h"
#include "ui/UProb.h"
#include "ui/USalvar.h"
#include "ui/USobre.h"
#include "ui/UVelquor.h"
#include "ui/helptopics.h"
#include "ui/windowset.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>

#include <utility>

namespace {

const QColor kPaleYellow(255, 255, 234);

// Colours of a common dark desktop scheme: light text on dark.
QPalette darkPalette()
{
    QPalette dark;
    const auto set = [&](QPalette::ColorRole role, QColor colour) { dark.setColor(role, colour); };
    set(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
    set(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    set(QPalette::AlternateBase, QColor(0x23, 0x26, 0x29));
    set(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    set(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::BrightText, Qt::white);
    set(QPalette::Light, QColor(0x40, 0x46, 0x4c));
    set(QPalette::Midlight, QColor(0x36, 0x3b, 0x40));
    set(QPalette::Mid, QColor(0x24, 0x28, 0x2b));
    set(QPalette::Dark, QColor(0x19, 0x1b, 0x1d));
    set(QPalette::Shadow, QColor(0x0d, 0x0e, 0x0f));
    set(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    set(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3b));
    set(QPalette::ToolTipText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::PlaceholderText, QColor(0xa1, 0xa9, 0xb1));
    set(QPalette::Link, QColor(0x1d, 0x99, 0xf3));
    set(QPalette::LinkVisited, QColor(0x9b, 0x59, 0xb6));
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        dark.setColor(QPalette::Disabled, role, QColor(0x6e, 0x71, 0x75));
    dark.setColor(QPalette::Disabled, QPalette::Base, QColor(0x20, 0x23, 0x26));
    return dark;
}

// What a drawn area shows: its most frequent colour as the background, and of the other
// pixels the one that stands out most from it as the ink.
struct Drawn {
    QColor background;
    QColor ink;
    double contrast = 1.0;
};

Drawn measure(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    Drawn drawn;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            drawn.background = QColor::fromRgb(it.key());
        }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = platform::contrastRatio(QColor::fromRgb(it.key()), drawn.background);
        if (ratio > drawn.contrast) {
            drawn.contrast = ratio;
            drawn.ink = QColor::fromRgb(it.key());
        }
    }
    return drawn;
}

QString describe(const Drawn& drawn)
{
    return QStringLiteral("%1 on %2: %3")
        .arg(drawn.ink.name(), drawn.background.name())
        .arg(drawn.contrast, 0, 'f', 2);
}

platform::TextGridView* grid()
{
    return FrmVelquor->GridMat();
}

// A cell as drawn, without the grid lines around it.
QRect cell(int col, int row)
{
    return grid()->visualRect(grid()->model()->index(row, col));
}

// Where a cell's text is drawn, without its focus frame.
QRect inside(int col, int row)
{
    return cell(col, row).adjusted(2, 2, -2, -2);
}

// Sets the application palette as a desktop's theme change does, and waits until the windows
// have it.
void setTheme(const QPalette& theme)
{
    QApplication::setPalette(theme);
    QTRY_COMPARE(FrmVelquor->palette().color(QPalette::WindowText), theme.color(QPalette::WindowText));
}

void press(QWidget* window, const char* button)
{
    uitest::control<QAbstractButton>(window, button)->click();
}

bool isDark(const QColor& colour)
{
    return platform::contrastRatio(colour, Qt::black) < platform::contrastRatio(colour, Qt::white);
}

QLineEdit* openEditor()
{
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor && grid()->isAncestorOf(editor) ? editor : nullptr;
}

// The application's style without the text cursor, which is drawn inverted (readable on
// anything) and would stand out as the ink.
class NoCursorStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        return metric == PM_TextCursorWidth ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// An editor's text on its background; `selected`: all of it selected, as when the editor
// opens, measured within the selection.
Drawn measureEditor(QLineEdit* editor, bool selected = false)
{
    static auto* noCursor = [] {
        auto* style = new NoCursorStyle;
        style->setParent(qApp);
        return style;
    }();
    editor->setStyle(noCursor);
    if (selected)
        editor->selectAll();
    else
        editor->deselect();
    const QImage shown = editor->grab().toImage();
    QRect area = shown.rect();
    if (selected) {
        const QRgb highlight = editor->palette().color(QPalette::Highlight).rgb();
        area = QRect();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) == highlight)
                    area |= QRect(x, y, 1, 1);
    }
    return measure(shown, area);
}

QWidget* toolTipLabel()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->inherits("QTipLabel") && window->isVisible())
            return window;
    return nullptr;
}

// The part of a control where its text is drawn: a check box's or radio button's beside its
// indicator, a speed button's beside its picture, a label's or field's whole.
QRect textPart(QWidget* control)
{
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
        QStyleOptionButton option;
        option.initFrom(check);
        return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    }
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    if (auto* button = qobject_cast<QToolButton*>(control))
        if (!button->icon().isNull())
            return control->rect().adjusted(button->iconSize().width() + 6, 0, 0, 0);
    return control->rect();
}

// Every control of `window` that shows a text stands out from its background, measured on
// the window's grab; the grab is saved when VELQUOR_SCREENSHOTS names a folder.
void checkWindow(QWidget* window, const char* name)
{
    const QImage shown = window->grab().toImage();
    const QString folder = qEnvironmentVariable("VELQUOR_SCREENSHOTS");
    if (!folder.isEmpty())
        shown.save(folder + QStringLiteral("/%1.png").arg(QLatin1String(name)));
    const auto controls = window->findChildren<QWidget*>();
    QList<QWidget*> all { window };
    all += controls;
    for (QWidget* control : all) {
        // A disabled control is faded on purpose; the result fields are disabled but readable.
        if (!control->isVisible()
            || (!control->isEnabled() && !qobject_cast<platform::ResultField*>(control)))
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        else if (auto* field = qobject_cast<QLineEdit*>(control))
            text = field->text();
        if (text.isEmpty())
            continue;
        const QRect area = textPart(control).translated(control->mapTo(window, QPoint(0, 0)));
        const Drawn drawn = measure(shown, area & shown.rect());
        QVERIFY2(drawn.contrast >= platform::kReadableContrast,
            qPrintable(QStringLiteral("%1 %2 \"%3\": %4")
                           .arg(QLatin1String(name), control->objectName(), text, describe(drawn))));
    }
}

} // namespace

class TestContrast : public uitest::ProgramTest {
    Q_OBJECT

private slots:
    void ratioAndInk_data();
    void ratioAndInk();
    void gridCellsAreReadable_data();
    void gridCellsAreReadable();
    void newColourAndThemeRepaint();
    void resultFieldStandsOutFromItsField();
    void everyWindowReadableInDarkTheme();
    void practiceMarksReadable_data();
    void practiceMarksReadable();
};

void TestContrast::ratioAndInk_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("preferred");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QColor>("ink");
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor navy(0, 0, 128);
    const QColor light(0xfc, 0xfc, 0xfc);
    QTest::newRow("black on white") << white << black << 21.0 << black;
    QTest::newRow("same colour") << navy << navy << 1.0 << white;
    QTest::newRow("light text on pale yellow: black") << kPaleYellow << light << 1.0136 << black;
    QTest::newRow("black text on navy: white") << navy << black << 1.31 << white;
    QTest::newRow("light text on navy kept") << navy << light << 15.6 << light;
    // #767676 is the lightest grey that reaches 4.5 on white; #777777 just misses it.
    QTest::newRow("grey at the threshold kept")
        << white << QColor(0x76, 0x76, 0x76) << 4.54 << QColor(0x76, 0x76, 0x76);
    QTest::newRow("grey below the threshold") << white << QColor(0x77, 0x77, 0x77) << 4.48 << black;
    // On mid grey black stands out more (5.3 : 1) than white (3.9 : 1).
    QTest::newRow("mid grey takes black")
        << QColor(0x80, 0x80, 0x80) << QColor(0x90, 0x90, 0x90) << 1.24 << black;
    QTest::newRow("dark grey takes white")
        << QColor(0x60, 0x60, 0x60) << QColor(0x50, 0x50, 0x50) << 1.3 << white;
}

void TestContrast::ratioAndInk()
{
    QFETCH(QColor, background);
    QFETCH(QColor, preferred);
    QFETCH(double, ratio);
    QFETCH(QColor, ink);
    QVERIFY2(qAbs(platform::contrastRatio(background, preferred) - ratio) < 0.02,
        qPrintable(QString::number(platform::contrastRatio(background, preferred))));
    QCOMPARE(platform::contrastRatio(preferred, background), platform::contrastRatio(background, preferred));
    QCOMPARE(platform::readableInk(background, preferred), ink);
}

void TestContrast::gridCellsAreReadable_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("colour");
    const std::pair<const char*, QColor> colours[] = {
        { "pale yellow", kPaleYellow },
        { "navy", QColor(0, 0, 128) },
        { "black", QColor(Qt::black) },
        { "white", QColor(Qt::white) },
    };
    for (bool dark : { false, true })
        for (const auto& [name, colour] : colours)
            QTest::addRow("%s theme, %s", dark ? "dark" : "light", name) << dark << colour;
}

void TestContrast::gridCellsAreReadable()
{
    QFETCH(bool, dark);
    QFETCH(QColor, colour);
    setTheme(dark ? darkPalette() : QApplication::style()->standardPalette());
    uitest::enterOrder(QStringLiteral("3"));
    grid()->setColor(colour);
    uitest::setCells({ { "88", "88", "8888888888888888888888" }, { "", "88", "" } });
    // The current cell (0, 0) has the focus without being selected; (1, 1) is selected.
    QVERIFY(grid()->hasFocus());
    grid()->selectionModel()->setCurrentIndex(grid()->model()->index(0, 0), QItemSelectionModel::Clear);
    grid()->selectionModel()->select(grid()->model()->index(1, 1), QItemSelectionModel::Select);
    const QImage shown = grid()->viewport()->grab().toImage();
    const struct {
        const char* kind;
        QRect area;
    } cells[] = {
        { "current cell", inside(0, 0) },
        { "plain cell", inside(1, 0) },
        { "shortened cell", inside(2, 0) },
        { "selected cell", inside(1, 1) },
    };
    for (const auto& [kind, area] : cells) {
        const Drawn drawn = measure(shown, area);
        QVERIFY2(drawn.contrast >= platform::kReadableContrast,
            qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(kind), describe(drawn))));
    }
    // An empty current cell shows where it is by its frame alone.
    grid()->selectionModel()->setCurrentIndex(grid()->model()->index(1, 0), QItemSelectionModel::Clear);
    const Drawn frame = measure(grid()->viewport()->grab().toImage(), cell(0, 1));
    QVERIFY2(frame.contrast >= platform::kReadableContrast, qPrintable(describe(frame)));

    // A cell being edited: the editor's background is the grid colour, its text readable on it.
    grid()->setCurrentIndex(grid()->model()->index(1, 1));
    grid()->edit(grid()->currentIndex());
    QLineEdit* editor = openEditor();
    QVERIFY(editor);
    const Drawn edited = measureEditor(editor);
    QCOMPARE(edited.background, colour);
    QVERIFY2(edited.contrast >= platform::kReadableContrast, qPrintable(describe(edited)));
    const Drawn selected = measureEditor(editor, true);
    QCOMPARE(selected.background, grid()->palette().color(QPalette::Highlight));
    QVERIFY2(selected.contrast >= platform::kReadableContrast, qPrintable(describe(selected)));
}

// The ink follows the grid colour that the settings window saves, and the desktop's theme
// changing while the program runs, also under an open editor.
void TestContrast::newColourAndThemeRepaint()
{
    setTheme(QApplication::style()->standardPalette());
    uitest::enterOrder(QStringLiteral("2"));
    uitest::setCells({ { "", "88" } });
    const auto plainCell = [] { return measure(grid()->viewport()->grab().toImage(), inside(1, 0)); };
    QVERIFY(isDark(plainCell().ink));

    const QColor navy(0, 0, 128);
    FrmConfig->DColor()->setCurrentColor(navy);
    uitest::whileModal(
        FrmConfig, [] { press(FrmVelquor, "BitConfig"); },
        [] { uitest::control<QAbstractButton>(FrmConfig, "BitSalvar")->click(); });
    QCOMPARE(grid()->color(), navy);
    Drawn drawn = plainCell();
    QCOMPARE(drawn.background, navy);
    QVERIFY2(
        !isDark(drawn.ink) && drawn.contrast >= platform::kReadableContrast, qPrintable(describe(drawn)));

    grid()->setColor(kPaleYellow);
    uitest::activate(FrmVelquor);
    grid()->setFocus();
    grid()->setCurrentIndex(grid()->model()->index(0, 0));
    grid()->edit(grid()->currentIndex());
    QLineEdit* editor = openEditor();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("88"));
    setTheme(darkPalette());
    QCOMPARE(grid()->color(), kPaleYellow); // the user's colour stays
    drawn = plainCell();
    QVERIFY2(isDark(drawn.ink) && drawn.contrast >= platform::kReadableContrast, qPrintable(describe(drawn)));
    QCOMPARE(openEditor(), editor);
    drawn = measureEditor(editor);
    QVERIFY2(isDark(drawn.ink) && drawn.contrast >= platform::kReadableContrast, qPrintable(describe(drawn)));
}

// A result field is disabled, yet its text takes the window's caption colour: on a theme
// whose disabled fields are pale, that colour gives way to one that stands out.
void TestContrast::resultFieldStandsOutFromItsField()
{
    platform::ResultField field;
    QPalette colours = darkPalette();
    colours.setColor(QPalette::Disabled, QPalette::Base, kPaleYellow);
    field.setPalette(colours);
    field.setEnabled(false);
    field.resize(80, 21);
    field.setText(QStringLiteral("-3"));
    const Drawn drawn = measure(field.grab().toImage(), field.textArea());
    QCOMPARE(drawn.background, kPaleYellow);
    QVERIFY2(drawn.contrast >= platform::kReadableContrast, qPrintable(describe(drawn)));
}

// Every window under a dark theme, with the texts each one shows in use: the captions, fields,
// check boxes and counts stand out from what is behind them. With VELQUOR_SCREENSHOTS naming
// a folder, the grabs are saved there to be looked at.
void TestContrast::everyWindowReadableInDarkTheme()
{
    setTheme(darkPalette());
    uitest::enterOrder(QStringLiteral("3"));
    uitest::enterCount(QStringLiteral("40"));
    uitest::enterOrder(QStringLiteral("3"));
    uitest::setCells({ { "1", "2", "3" }, { "4", "5", "6" }, { "7", "8", "10" } });
    FrmVelquor->BitDetMat()->click();
    QCOMPARE(FrmVelquor->EdtDete()->text(), QStringLiteral("-3"));
    checkWindow(FrmVelquor, "FrmVelquor");

    uitest::whileModal(
        FrmVelquor->FrmPassos(), [] { FrmVelquor->MnuPassos()->trigger(); },
        [] { checkWindow(FrmVelquor->FrmPassos(), "FrmPassos"); });
    uitest::whileModal(
        FrmProb, [] { FrmVelquor->BitProMat()->click(); },
        [] {
            checkWindow(FrmProb, "FrmProb");
            uitest::whileModal(
                FrmProb->FrmDetalhes(),
                [] {
                    // F3 is a shortcut of the window: it must be the active one first.
                    uitest::activate(FrmProb);
                    QTest::keyClick(FrmProb, Qt::Key_F3);
                },
                [] {
                    checkWindow(FrmProb->FrmDetalhes(), "FrmDetalhes");
                    FrmProb->FrmDetalhes()->close();
                });
        });
    uitest::enterOrder(QStringLiteral("3"));
    uitest::setCells({ { "1", "2", "3" }, { "4", "5", "6" }, { "7", "8", "10" } });
    uitest::whileModal(
        FrmSalvar, [] { FrmVelquor->BitSalvar()->click(); }, [] { checkWindow(FrmSalvar, "FrmSalvar"); });
    uitest::whileModal(
        FrmConfig, [] { press(FrmVelquor, "BitConfig"); }, [] { checkWindow(FrmConfig, "FrmConfig"); });
    uitest::whileModal(
        FrmSobre, [] { press(FrmVelquor, "BitSobre"); }, [] { checkWindow(FrmSobre, "FrmSobre"); });
    Estado.MatSalvas.save(1, "3", "-3", gridtest::gridOf("1|2|3 / 4|5|6 / 7|8|10"), ',');
    FrmVelquor->BitAbrir()->setEnabled(true);
    uitest::whileModal(
        FrmAbrir, [] { FrmVelquor->BitAbrir()->click(); },
        [] {
            uitest::clickIndicator(FrmAbrir->ChkMatA(1));
            checkWindow(FrmAbrir, "FrmAbrir");
        });

    // The help: its page's text and a link stand out from the page.
    showHelp({ QStringLiteral("mensagens"), {} });
    const auto helpWindows = FrmVelquor->findChildren<TFrmAjuda*>();
    QCOMPARE(helpWindows.size(), 1);
    TFrmAjuda* help = helpWindows.first();
    help->resize(760, 540);
    checkWindow(help, "FrmAjuda");
    platform::PageBrowser* page = help->TxtAjuda();
    const QImage pageShown = page->viewport()->grab().toImage();
    const Drawn text = measure(pageShown, page->viewport()->rect());
    QVERIFY2(text.contrast >= platform::kReadableContrast, qPrintable(describe(text)));
    const QTextCursor link = page->document()->find(QStringLiteral("o separador decimal"));
    QVERIFY(!link.isNull());
    QTextCursor start(link), end(link);
    start.setPosition(link.selectionStart());
    end.setPosition(link.selectionEnd());
    const Drawn linkDrawn = measure(pageShown, page->cursorRect(start).united(page->cursorRect(end)));
    QVERIFY2(linkDrawn.contrast >= platform::kReadableContrast, qPrintable(describe(linkDrawn)));
    help->close();

    // A message box and a tooltip, as the program shows them.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"),
        QStringLiteral("Favor Informar a ordem da matriz."), QMessageBox::Ok, FrmVelquor);
    box.show();
    checkWindow(&box, "message box");
    box.hide();
    QToolTip::showText(FrmVelquor->mapToGlobal(QPoint(20, 20)),
        QStringLiteral("Ordem da Matriz: Ex: Para matriz 3x3 informe 3  "), FrmVelquor);
    QWidget* tip = nullptr;
    QTRY_VERIFY((tip = toolTipLabel()) != nullptr);
    checkWindow(tip, "tooltip");
    QToolTip::hideText();
}

void TestContrast::practiceMarksReadable_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// The practice window with a stage checked: its texts, and each mark's symbol and frame on the
// answer grid, stand out from the cell (saved as FrmPraticar-<theme>.png with VELQUOR_SCREENSHOTS).
void TestContrast::practiceMarksReadable()
{
    QFETCH(bool, dark);
    setTheme(dark ? darkPalette() : QApplication::style()->standardPalette());
    uitest::enterOrder(QStringLiteral("3"));
    uitest::setCells({ { "2", "1", "1" }, { "4", "3", "3" }, { "8", "7", "9" } });
    uitest::whileModal(
        FrmPraticar, [] { FrmPraticar->practiseMainGrid(); },
        [dark] {
            TFrmPraticar* w = FrmPraticar;
            w->resize(760, 640);
            core::TextGrid& answer = w->GridResposta()->store();
            const char* typed[] = { "2", "1", "1", "0", "1", "2", "0", "3", "0,3" };
            for (int i = 0; i < 9; ++i)
                answer.setCell(i % 3, i / 3, typed[i]);
            w->BitConferir()->click();
            w->BitDica()->click();
            checkWindow(w, dark ? "FrmPraticar-dark" : "FrmPraticar-light");
            const QImage shown = w->GridResposta()->viewport()->grab().toImage();
            for (const auto& [col, row] : { std::pair { 0, 0 }, std::pair { 2, 1 }, std::pair { 2, 2 } }) {
                const QRect cell = w->GridResposta()->visualRect(w->GridResposta()->model()->index(row, col));
                const Drawn mark = measure(shown, cell.adjusted(cell.width() / 2, 0, 0, 0));
                QVERIFY2(mark.contrast >= platform::kReadableContrast,
                    qPrintable(QStringLiteral("%1,%2 %3").arg(row).arg(col).arg(describe(mark))));
            }
            w->close();
        });
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
