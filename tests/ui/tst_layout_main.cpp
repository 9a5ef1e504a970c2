// The fixed layout of the main, settings and results windows, restated here apart from the
// forms: every control where it belongs with its caption and hint, and every caption
// fitting its control with the installed font.

#include "platform/widgets/speedbutton.h"
#include "platform/grid/textgridview.h"
#include "tests/support/uitest.h"
#include "ui/UConfig.h"
#include "ui/UProb.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// The size a control's caption needs, with what the control draws beside it: a label its
// text; a check box or radio button its indicator too; a speed button its frame, picture and
// the gap before the text. Controls without a caption need nothing.
QSize neededSize(const QWidget* control)
{
    // The order of the casts matters here: controls() reads speed button captions through
    // QAbstractButton, so a speed button is one too and has to be caught before the general button
    // branch.
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return { label->fontMetrics().horizontalAdvance(label->text()), label->fontMetrics().height() };
    if (const auto* speed = qobject_cast<const platform::SpeedButton*>(control)) {
        // The default QSize is -1 by -1, which can never exceed a real control, so a button with
        // only a picture, such as BitFont or BitColor, passes captionsFit() without a special
        // case.
        if (speed->text().isEmpty())
            return {};
        const int frame = speed->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, speed);
        const QFontMetrics metrics = speed->fontMetrics();
        // The ampersand marks the shortcut letter and takes no width of its own, so "&DetMat" is
        // measured as "DetMat".
        const int text = metrics.horizontalAdvance(QString(speed->text()).remove(QLatin1Char('&')));
        // With a frame of 1, a picture of 16 and a text of 30, the width is 2 + 16 + 4 + 30 = 52.
        // Picture and text stand side by side, so only the taller of the two counts towards the
        // height.
        return { 2 * frame + speed->pictureSize() + 4 + text,
            2 * frame + qMax(speed->pictureSize(), metrics.height()) };
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        const bool radio = qobject_cast<const QRadioButton*>(control);
        // The style keeps separate metrics for the round and the square indicator, so the kind of
        // button decides which one is asked for.
        const int indicator = button->style()->pixelMetric(
            radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, button);
        // The style's size hint already adds indicator, gap and text for the width. The height is
        // worked out by hand from what is drawn, so the style's own margins do not count against a
        // control.
        return { button->sizeHint().width(), qMax(indicator, button->fontMetrics().height()) };
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return { group->fontMetrics().horizontalAdvance(group->title()), group->fontMetrics().height() };
    return {};
}

} // namespace

// Qt Test runs each function that has a _data partner once for every row the partner adds; the
// others run once. The tests use FrmVelquor, FrmConfig and FrmProb without a null check, so the
// base class must have the windows ready before the first one starts.
class TestLayoutMain : public uitest::ProgramTest {
    Q_OBJECT

private slots:
    void windows_data();
    void windows();
    void controls_data();
    void controls();
    void captionsFit();
    void mainTabOrder();
    void settingsTabOrder();
    void orderFieldsLieOnTheWindowInFrontOfThePanel();
};

void TestLayoutMain::windows_data()
{
    // QFETCH looks columns up by name and type, so a column renamed or retyped here must change in
    // windows() as well.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("minimize");
    QTest::addColumn<bool>("maximize");

    // The caption ends with a space, and the comparison is exact, so trimming either side makes
    // the row fail.
    QTest::newRow("main") << "FrmVelquor"
                          << "Velquor " << QSize(362, 243) << true << false;
    QTest::newRow("settings") << "FrmConfig"
                              << "Config" << QSize(218, 174) << true << true;
    QTest::newRow("results") << "FrmProb"
                             << "Probabilidade" << QSize(202, 145) << false << false;
}

void TestLayoutMain::windows()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(bool, minimize);
    QFETCH(bool, maximize);

    QWidget* w = uitest::windowNamed(window);
    QVERIFY2(w, qPrintable(window));
    QCOMPARE(w->objectName(), window);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->size(), client);
    // Equal minimum and maximum sizes are what fix the window's size. This holds for the settings
    // window too, although its row expects a maximize button.
    QCOMPARE(w->minimumSize(), client);
    QCOMPARE(w->maximumSize(), client);
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), minimize);
    QCOMPARE(bool(flags & Qt::WindowMaximizeButtonHint), maximize);

    auto* panel = w->findChild<QFrame*>(QStringLiteral("Panel1"));
    QVERIFY(panel);
    // The panel has to cover the whole client area from the origin, which also makes panel
    // coordinates and window coordinates the same.
    QCOMPARE(panel->geometry(), QRect(QPoint(0, 0), client));
    QCOMPARE(panel->frameShadow(), QFrame::Sunken);

    // Centred on the screen the first time it is shown (the frame, once there is one).
    w->show();
    // The position and the frame are settled by the window system only once the window is really
    // on screen, so the geometry is read after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect screen = w->screen()->availableGeometry();
    const QPoint centre = w->frameGeometry().center();
    // Halving odd and even sizes rounds to whole pixels, so a small difference is accepted on each
    // axis.
    QVERIFY(qAbs(centre.x() - screen.center().x()) <= 2);
    QVERIFY(qAbs(centre.y() - screen.center().y()) <= 2);
    // Afterwards it opens where it was left.
    const QPoint left = w->pos() + QPoint(-40, 30);
    // The new place is 40 pixels left of and 30 below the centred one, so a window that centred
    // itself again on the second show would miss the final comparison.
    w->move(left);
    w->hide();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->pos(), left);
    w->hide();
}

void TestLayoutMain::controls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect"); // within the client area; width -1: sizes itself
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");

    // Names each row after its window and control, as in "FrmVelquor.LblOrdem", which tells equal
    // control names in different windows apart.
    auto row = [](const char* window, const char* name, QRect rect, const QString& caption,
                   const QString& hint) {
        QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(QLatin1String(window), QLatin1String(name))))
            << QString::fromLatin1(window) << QString::fromLatin1(name) << rect << caption << hint;
    };
    // A null QString compares equal to an empty one, so this stands for both "no caption" and "no
    // hint".
    const QString none;

    row("FrmVelquor", "LblOrdem", { 3, 9, 34, 13 }, "Ordem:", none);
    // The two spaces at the end belong to the expected hint, since hints are compared character by
    // character.
    row("FrmVelquor", "EdtOrd1", { 38, 5, 31, 21 }, none, "Ordem da Matriz: Ex: Para matriz 3x3 informe 3  ");
    row("FrmVelquor", "LblX", { 74, 9, 7, 13 }, "X", none);
    row("FrmVelquor", "EdtOrd2", { 86, 5, 31, 21 }, none, none);
    row("FrmVelquor", "LblNumero", { 125, 9, 72, 13 }, "Nº de Matrizes:", none);
    row("FrmVelquor", "EdtNume", { 200, 5, 33, 21 }, none,
        "Informe somente para Probablidade de Inversão\nAlt+N, ou Ctrl+Tab e Ctrl+Shift+Tab, trazem o foco a "
        "este campo");
    row("FrmVelquor", "LblDet", { 240, 9, 66, 13 }, "Determinante:", none);
    row("FrmVelquor", "EdtDete", { 307, 5, 51, 21 }, none, "Determinante da matriz informada");
    row("FrmVelquor", "GridMat", { 1, 32, 360, 128 }, none, none);
    // The buttons stand 72 apart without gaps: the last starts at 289 and ends at 361, inside the
    // width of 362. The second row starts at 160 + 41 = 201.
    row("FrmVelquor", "BitDetMat", { 1, 160, 72, 41 }, "&DetMat", "Determinante da matriz informada");
    row("FrmVelquor", "BitRandMat", { 73, 160, 72, 41 }, "&RandMat", none);
    row("FrmVelquor", "BitProMat", { 145, 160, 72, 41 }, "&ProMat", "Probabilidade de Inversão");
    row("FrmVelquor", "BitLimpar", { 217, 160, 72, 41 }, "&Limpar", "Limpar");
    row("FrmVelquor", "BitSalvar", { 289, 160, 72, 41 }, "&Salvar",
        "Salva a matriz atual e seu determinante");
    row("FrmVelquor", "BitAbrir", { 1, 201, 72, 41 }, "&Abrir", "Abre a matriz salva.");
    row("FrmVelquor", "BitImprimir", { 73, 201, 72, 41 }, "&Imprimir", "Imprime a Matriz atual");
    row("FrmVelquor", "BitConfig", { 145, 201, 72, 41 }, "&Config", "Configurações do Velquor");
    row("FrmVelquor", "BitSobre", { 217, 201, 72, 41 }, "S&obre...", "Sobre...");
    row("FrmVelquor", "BitFechar", { 289, 201, 72, 41 }, "&Fechar", "Fechar");

    row("FrmConfig", "ChkMatEsc", { 10, 7, 199, 17 }, "Exibir matriz triangular após cálculo",
        "Exibi a matriz transformada em triangular depois do cálculo de determinante");
    row("FrmConfig", "Label1", { 7, 31, 78, 13 }, "Casas Decimais:", none);
    row("FrmConfig", "SCasas", { 105, 26, 42, 22 }, none, none);
    row("FrmConfig", "LblMaxRand", { 7, 58, 83, 13 }, "Max. Randomico:", "Maximo valor randomico");
    row("FrmConfig", "EdtMaxRand", { 105, 54, 42, 21 }, none, "Maximo valor randomico");
    row("FrmConfig", "BitFont", { 165, 54, 23, 22 }, none, "Propriedades de fontes da matriz");
    row("FrmConfig", "BitColor", { 188, 54, 23, 22 }, none, "Propriedades de cor da matriz");
    row("FrmConfig", "RdgTipo", { 6, 82, 207, 42 }, "Tipo:", none);
    row("FrmConfig", "BitSalvar", { 1, 132, 72, 41 }, "&Salvar", "Salvar");
    row("FrmConfig", "BitLimpar", { 73, 132, 72, 41 }, "&Limpar", "Limpar");
    row("FrmConfig", "BitFechar", { 145, 132, 72, 41 }, "&Fechar", "Fechar");

    // The runs of spaces inside these captions are part of the expected text.
    row("FrmProb", "Label1", { 10, 17, 142, 13 },
        "Nº de matrizes  geradas         :", "Numeros de matrizes geradas");
    row("FrmProb", "LblNum", { 165, 18, -1, -1 }, "Nº", "Numeros de matrizes geradas");
    row("FrmProb", "Label2", { 10, 43, 141, 13 }, "Nº de matrizes invertíveis      :", "Determinante <> 0");
    row("FrmProb", "LblInv", { 165, 44, -1, -1 }, "Inv", "Determinante <> 0");
    row("FrmProb", "Label3", { 10, 69, 143, 13 }, "Nº de Matrizes não invertíves:", "Determinante = 0");
    row("FrmProb", "LblNInv", { 165, 70, -1, -1 }, "NInv", "Determinante = 0");
    row("FrmProb", "BitFechar", { 69, 102, 72, 41 }, "&Fechar", "Fechar");
}

void TestLayoutMain::controls()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, caption);
    QFETCH(QString, hint);

    QWidget* w = uitest::windowNamed(window);
    QVERIFY2(w, qPrintable(window));
    auto* control = w->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    // Mapping to the window makes the table independent of the parent: GridMat sits in the panel
    // and EdtOrd1 directly on the window, yet both rows use the same coordinates.
    QCOMPARE(control->mapTo(w, QPoint(0, 0)), rect.topLeft());
    // A row such as FrmProb.LblNum, with width -1, has only its position fixed; its size must
    // follow from its current text and font.
    if (rect.width() >= 0)
        QCOMPARE(control->size(), rect.size());
    else
        QCOMPARE(control->size(), control->sizeHint());

    // Edit fields, the grid and the spin box match none of the casts and leave this empty, which
    // is what their rows expect as caption.
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        text = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        text = group->title();
    QCOMPARE(text, caption);
    QCOMPARE(control->toolTip(), hint);
}

void TestLayoutMain::captionsFit()
{
    // The widths measured below hold only for this font and size, so a different application font
    // should fail here and not as a list of clipped captions.
    QCOMPARE(QApplication::font().family(), QStringLiteral("Liberation Sans Narrow"));
    QCOMPARE(QApplication::font().pointSize(), 8);
    // Misfits are collected, so one run names every control that is too small instead of stopping
    // at the first.
    QStringList clipped;
    for (QWidget* window : { static_cast<QWidget*>(FrmVelquor), static_cast<QWidget*>(FrmConfig),
             static_cast<QWidget*>(FrmProb) }) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // findChildren() also descends into windows owned by this one, and FrmVelquor owns
            // several. Their controls belong to another window and are left out.
            if (control->window() != window)
                continue;
            const QSize needed = neededSize(control);
            if (needed.width() > control->width() || needed.height() > control->height())
                clipped << QStringLiteral("%1.%2 needs %3x%4, has %5x%6")
                               .arg(window->objectName(), control->objectName())
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(control->width())
                               .arg(control->height());
        }
    }
    // Comparing the joined list with an empty text makes the failure message print the list
    // itself.
    QCOMPARE(clipped.join(QLatin1Char('\n')), QString());
}

void TestLayoutMain::mainTabOrder()
{
    auto* velquor = FrmVelquor;
    // The chain goes straight from the first order field to the grid. The fields with ClickFocus
    // are reached by mouse or code, but not by Tab.
    QCOMPARE(velquor->EdtOrd1()->nextInFocusChain(), static_cast<QWidget*>(velquor->GridMat()));
    QCOMPARE(velquor->EdtOrd1()->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(velquor->EdtOrd2()->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(velquor->EdtNume()->focusPolicy(), Qt::ClickFocus);
    QVERIFY(!velquor->EdtDete()->isEnabled());
    QCOMPARE(velquor->EdtOrd1()->maxLength(), 2);
    QCOMPARE(velquor->EdtOrd2()->maxLength(), 2);
    QCOMPARE(velquor->EdtNume()->maxLength(), 4);
    QCOMPARE(FrmConfig->EdtMaxRand()->maxLength(), 3);
}

void TestLayoutMain::settingsTabOrder()
{
    // QApplication::focusWidget() is null while no window of the program is active, and the loop
    // below uses its result directly.
    uitest::activate(FrmConfig);
    FrmConfig->findChild<QWidget*>(QStringLiteral("ChkMatEsc"))->setFocus();
    QStringList visited;
    // There are four stops; the fifth pass shows that Tab wraps round to the first.
    for (int i = 0; i < 5; ++i) {
        QWidget* focus = QApplication::focusWidget();
        // A spin box's own line edit takes its focus.
        visited << (focus->objectName().startsWith(QLatin1String("qt_")) ? focus->parentWidget() : focus)
                       ->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // Tab reaches the radio group through its checked item.
    QCOMPARE(visited.join(QLatin1Char(' ')),
        QStringLiteral("ChkMatEsc EdtMaxRand RdgTipoInteiro SCasas ChkMatEsc"));
}

void TestLayoutMain::orderFieldsLieOnTheWindowInFrontOfThePanel()
{
    QWidget* panel = FrmVelquor->findChild<QWidget*>(QStringLiteral("Panel1"));
    for (QWidget* field :
        { static_cast<QWidget*>(FrmVelquor->EdtOrd1()), static_cast<QWidget*>(FrmVelquor->EdtOrd2()) }) {
        // The fields are siblings of the panel, which covers the same area, so stacking order
        // decides what is seen. childAt() returns the topmost widget at the point and would not
        // give the field if the panel were above it.
        QCOMPARE(field->parentWidget(), static_cast<QWidget*>(FrmVelquor));
        QCOMPARE(FrmVelquor->childAt(field->geometry().center()), field);
    }
    QCOMPARE(FrmVelquor->GridMat()->parentWidget(), panel);
}

// The test class is declared in this source file and not in a header, so its moc output has to be
// included after it.
QTEST_MAIN(TestLayoutMain)
#include "tst_layout_main.moc"
