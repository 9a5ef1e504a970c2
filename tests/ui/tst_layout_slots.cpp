/*
 * Checks the windows FrmSalvar, FrmAbrir and FrmSobre against positions, captions, hints, fonts
 * and tab order written out here as literal values. Most tests are table-driven: a _data function
 * adds rows, and the function of the same name runs once per row and looks its widgets up by
 * object name. Two further tests read the windows through their global pointers and accessors. The
 * geometry test also passes each widget to a helper that explains why a caption would not fit. No
 * test here clicks, types or changes a window, so what they see is the state in which the windows
 * are set up.
 */
#include "platform/widgets/animation.h"
#include "platform/widgets/speedbutton.h"
#include "platform/grid/textgridview.h"
#include "tests/support/uitest.h"
#include "ui/UAbrir.h"
#include "ui/USalvar.h"
#include "ui/USobre.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

#include <memory>

namespace {

// Gives null both for an unknown window and for an unknown control, so callers must check the
// result before using it. A window asked for under its own name is returned itself, because
// findChild() searches only below it.
QWidget* control(const QString& windowName, const QString& name)
{
    QWidget* top = uitest::windowNamed(windowName);
    if (!top)
        return nullptr;
    return name == windowName ? top : top->findChild<QWidget*>(name);
}

// Why a control's caption does not fit, or an empty text when it does.
QString clipped(QWidget* widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    QString caption;
    int needed = 0;
    // The size hint of a check box already includes its indicator and the gap before the text, so
    // the bare text width would be too small a demand.
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        caption = box->text();
        needed = box->sizeHint().width();
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        caption = label->text();
        needed = label->sizeHint().width();
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        caption = group->title();
        // A group box draws its title inset in the frame, so two average characters are added as
        // room at the sides. A title of 50 pixels with an average character of 5 needs 60.
        needed = metrics.horizontalAdvance(caption) + 2 * metrics.averageCharWidth();
    } else if (auto* button = qobject_cast<platform::SpeedButton*>(widget)) {
        // What the button draws: its frame, the picture, a gap of 4 and the text.
        caption = button->text();
        // The frame appears on both sides and the shortcut ampersand takes no width. With a frame
        // of 1, a picture of 16 and a text of 40, the button needs 2 + 16 + 4 + 40 = 62 pixels.
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        needed = 2 * frame + button->pictureSize() + 4
            + metrics.horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
    } else {
        // Panels, grids, edit fields and the like have no caption to cut off and count as fitting.
        return {};
    }
    if (needed > widget->width())
        return QStringLiteral("'%1' needs %2 pixels, has %3").arg(caption).arg(needed).arg(widget->width());
    // The height of the font is used, not that of the particular letters, so the result does not
    // depend on whether a caption has descenders. Without a caption there is nothing to cut off,
    // whatever the height.
    if (!caption.isEmpty() && metrics.height() > widget->height())
        return QStringLiteral("'%1' needs a height of %2").arg(caption).arg(metrics.height());
    return {};
}

} // namespace

// The tests use FrmAbrir, FrmSalvar, FrmSobre and FrmVelquor without a null check, so the base
// class must have created them before the first test runs. Apart from those windows the tests
// share no state, and none relies on another having run.
class TestLayoutSlots : public uitest::ProgramTest {
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
    void labelsFollowTheirTexts_data();
    void labelsFollowTheirTexts();
    void windows_data();
    void windows();
    void speedButtons_data();
    void speedButtons();
    void tabOrder_data();
    void tabOrder();
    void openWindowControls();
    void aboutWindowFonts();
};

void TestLayoutSlots::geometry_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");

    // The names go into the table as C strings, which Qt Test stores as QString to match the
    // columns, and addRow() formats the row name from them, as in "FrmSalvar.GroupBox1".
    auto row = [](const char* window, const char* name, const char* parent, int x, int y, int w, int h) {
        QTest::addRow("%s.%s", window, name) << window << name << parent << QRect(x, y, w, h);
    };
    // Positions are relative to the direct parent, not to the window. GroupBox1 at (8, 3) and
    // CheckBox1 at (15, 27) inside it put the check box at (23, 30) in the window.
    row("FrmSalvar", "Panel1", "FrmSalvar", 0, 0, 202, 166);
    row("FrmSalvar", "GroupBox1", "Panel1", 8, 3, 185, 153);
    // The first five entries are the left column, the last five the right one, each from top to
    // bottom.
    const int salvar[10][4] = { { 15, 27, 97, 17 }, { 15, 50, 97, 17 }, { 15, 74, 97, 17 },
        { 15, 97, 97, 17 }, { 15, 120, 97, 17 }, { 104, 24, 76, 17 }, { 104, 48, 76, 17 },
        { 104, 72, 76, 17 }, { 104, 96, 76, 17 }, { 104, 120, 76, 17 } };
    for (int k = 1; k <= 10; ++k) {
        // The boxes are numbered from 1 and the array from 0, so CheckBox10 takes salvar[9], at
        // (104, 120).
        const auto* r = salvar[k - 1];
        // The named array keeps the characters alive while row() uses the pointer to them.
        const QByteArray name = "CheckBox" + QByteArray::number(k);
        row("FrmSalvar", name.constData(), "GroupBox1", r[0], r[1], r[2], r[3]);
    }

    row("FrmAbrir", "Panel1", "FrmAbrir", 0, 0, 362, 204);
    row("FrmAbrir", "GroupBox1", "Panel1", 2, 3, 167, 154);
    // The sizes are not uniform: ChkMatA2 is 18 high and ChkMatA6 only 13, so a taller font would
    // fail the height check for ChkMatA6 first.
    const int abrir[10][4] = { { 10, 26, 77, 17 }, { 10, 50, 77, 18 }, { 10, 74, 77, 17 }, { 10, 97, 77, 17 },
        { 10, 121, 77, 17 }, { 93, 28, 69, 13 }, { 93, 48, 69, 17 }, { 93, 72, 69, 17 }, { 93, 96, 69, 17 },
        { 93, 120, 69, 17 } };
    for (int k = 1; k <= 10; ++k) {
        const auto* r = abrir[k - 1];
        const QByteArray name = "ChkMatA" + QByteArray::number(k);
        row("FrmAbrir", name.constData(), "GroupBox1", r[0], r[1], r[2], r[3]);
    }
    row("FrmAbrir", "GridPreview", "Panel1", 174, 26, 183, 103);
    row("FrmAbrir", "EdtDetPre", "Panel1", 288, 136, 68, 21);
    row("FrmAbrir", "BitAbrir", "Panel1", 1, 162, 72, 41);
    row("FrmAbrir", "BitImprimir", "Panel1", 73, 162, 72, 41);
    row("FrmAbrir", "BitDesmarcar", "Panel1", 145, 162, 72, 41);
    row("FrmAbrir", "BitApagar", "Panel1", 217, 162, 72, 41);
    // The last button ends at 289 + 72 = 361 across and 162 + 41 = 203 down, one pixel inside the
    // window's 362 by 204.
    row("FrmAbrir", "BitFechar", "Panel1", 289, 162, 72, 41);

    row("FrmSobre", "Panel1", "FrmSobre", 0, 0, 241, 174);
    row("FrmSobre", "Animate", "Panel1", 8, 8, 48, 45);
    // The button is centred: 84 pixels lie to its left, and 241 - 84 - 73 = 84 to its right.
    row("FrmSobre", "BitSobre", "Panel1", 84, 131, 73, 41);
}

void TestLayoutSlots::geometry()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);

    QWidget* widget = control(window, name);
    QVERIFY2(widget, qPrintable(name + QStringLiteral(" is missing")));
    // This is the direct parent, so a control moved into another container fails even if it looks
    // unmoved on screen.
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), rect);
    // The helper returns its reason as text, which becomes the failure message; an empty text
    // means the caption fits.
    const QString why = clipped(widget);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

void TestLayoutSlots::labelsFollowTheirTexts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QString>("text");

    // Only the top left corner is listed, because these labels take their size from their text and
    // font.
    QTest::newRow("FrmAbrir.Label2") << "FrmAbrir"
                                     << "Label2" << QPoint(175, 8) << "Pré-Visualização";
    QTest::newRow("FrmAbrir.Label1") << "FrmAbrir"
                                     << "Label1" << QPoint(218, 140) << "Determinante:";
    QTest::newRow("FrmSobre.LblName") << "FrmSobre"
                                      << "LblName" << QPoint(102, 14) << "Velquor";
    QTest::newRow("FrmSobre.Label1") << "FrmSobre"
                                     << "Label1" << QPoint(75, 36) << "www.velquor.example.org";
    QTest::newRow("FrmSobre.Label2") << "FrmSobre"
                                     << "Label2" << QPoint(82, 75) << "Equipe Velquor";
    QTest::newRow("FrmSobre.Label3") << "FrmSobre"
                                     << "Label3" << QPoint(77, 96) << "velquor@example.org";
}

void TestLayoutSlots::labelsFollowTheirTexts()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QPoint, topLeft);
    QFETCH(QString, text);

    // The cast passes a null result through, so one check covers both a missing control and one
    // that is not a label.
    auto* label = qobject_cast<QLabel*>(control(window, name));
    QVERIFY(label);
    QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("Panel1"));
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), topLeft);
    // A label with a size of its own would fail here once its text or font changed, even if the
    // text still fitted.
    QCOMPARE(label->size(), label->sizeHint());
    // Inside the window, clear of the controls beside it.
    QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
    // Label1 exists in two windows, so the window name is needed as well. The label starts at 218
    // and the field at 288; right() is the last pixel covered, so a width of 70 gives 287 and
    // still passes, while 71 does not.
    if (name == QLatin1String("Label1") && window == QLatin1String("FrmAbrir"))
        QVERIFY(label->geometry().right() < FrmAbrir->EdtDetPre()->x());
    // Both widgets lie in the same panel, so their coordinates compare directly: the animation
    // covers 8 to 55 and the label starts at 102.
    if (name == QLatin1String("LblName"))
        QVERIFY(label->x() > FrmSobre->Animate()->geometry().right());
}

void TestLayoutSlots::windows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("minimize");
    QTest::addColumn<int>("panelLineWidth"); // 1: outer bevel lowered; 2: inner and outer

    QTest::newRow("FrmSalvar") << "FrmSalvar"
                               << "Salvar Matriz" << QSize(202, 166) << true << 1;
    QTest::newRow("FrmAbrir") << "FrmAbrir"
                              << "Abrir Matriz" << QSize(362, 204) << true << 1;
    // The about window differs from the other two: it has no minimize button, and its panel has
    // the double bevel.
    QTest::newRow("FrmSobre") << "FrmSobre"
                              << "Sobre..." << QSize(241, 174) << false << 2;
}

void TestLayoutSlots::windows()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QSize, client);
    QFETCH(bool, minimize);
    QFETCH(int, panelLineWidth);

    QWidget* top = uitest::windowNamed(window);
    QVERIFY2(top, qPrintable(window));
    QCOMPARE(top->objectName(), window);
    QCOMPARE(top->windowTitle(), title);
    QCOMPARE(top->size(), client);
    QCOMPARE(top->minimumSize(), client); // fixed size
    QCOMPARE(top->maximumSize(), client);
    // Being children of the main window, these windows are destroyed with it, and Qt keeps them
    // above it.
    QCOMPARE(top->parentWidget(), static_cast<QWidget*>(FrmVelquor));
    const Qt::WindowFlags flags = top->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimize);
    // Qt can give dialogs a help button by default, so its absence is checked explicitly.
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    auto* panel = top->findChild<QFrame*>(QStringLiteral("Panel1"));
    QVERIFY(panel);
    QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    QCOMPARE(panel->lineWidth(), panelLineWidth);
}

void TestLayoutSlots::speedButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("picture");

    QTest::newRow("FrmAbrir.BitAbrir") << "FrmAbrir"
                                       << "BitAbrir"
                                       << "&Abrir"
                                       << "Abrir"
                                       << "open";
    QTest::newRow("FrmAbrir.BitImprimir") << "FrmAbrir"
                                          << "BitImprimir"
                                          << "&Imprimir"
                                          << "Imprimir"
                                          << "print";
    // This caption has no shortcut letter. The others in this window use A, I, P and F, so no
    // letter is claimed twice.
    QTest::newRow("FrmAbrir.BitDesmarcar") << "FrmAbrir"
                                           << "BitDesmarcar"
                                           << "Desmarcar"
                                           << "Desmarca Tudo"
                                           << "uncheck";
    QTest::newRow("FrmAbrir.BitApagar") << "FrmAbrir"
                                        << "BitApagar"
                                        << "A&pagar"
                                        << "Apaga matriz selecionada"
                                        << "delete";
    QTest::newRow("FrmAbrir.BitFechar") << "FrmAbrir"
                                        << "BitFechar"
                                        << "&Fechar"
                                        << "Fechar"
                                        << "close";
    QTest::newRow("FrmSobre.BitSobre") << "FrmSobre"
                                       << "BitSobre"
                                       << "&Fechar"
                                       << "Fechar"
                                       << "close";
}

void TestLayoutSlots::speedButtons()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, picture);

    auto* button = qobject_cast<platform::SpeedButton*>(control(window, name));
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolTip(), hint);
    QCOMPARE(button->picture(), picture);
    // The picture name alone does not prove that the button was given an icon, so both are
    // checked.
    QVERIFY(!button->icon().isNull());
    QVERIFY(button->isEnabled());
    // Clicking such a button leaves the focus in the control that had it, and Tab passes it by,
    // which is why tabOrder_data() lists no buttons.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
}

void TestLayoutSlots::tabOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");

    QStringList salvar;
    QStringList abrir;
    for (int k = 1; k <= 10; ++k) {
        salvar << QStringLiteral("CheckBox%1").arg(k);
        abrir << QStringLiteral("ChkMatA%1").arg(k);
    }
    // In the open window the preview and the determinant field follow the ten boxes. The field is
    // read-only but still takes the focus.
    abrir << QStringLiteral("GridPreview") << QStringLiteral("EdtDetPre");
    QTest::newRow("FrmSalvar") << "FrmSalvar" << salvar;
    QTest::newRow("FrmAbrir") << "FrmAbrir" << abrir;
}

void TestLayoutSlots::tabOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);

    // The controls that take the focus by Tab, in the order the focus chain visits them.
    QWidget* top = uitest::windowNamed(window);
    QVERIFY2(top, qPrintable(window));
    QStringList chain;
    // The focus chain is a ring through the window itself, so the walk ends on coming back to it.
    // Widgets without the TabFocus bit, unnamed helpers inside composite widgets and widgets of
    // other windows are passed over.
    for (QWidget* w = top->nextInFocusChain(); w != top; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus && !w->objectName().isEmpty() && w->window() == top)
            chain << w->objectName();
    // The whole lists are compared, so an extra stop fails as surely as a missing or misplaced
    // one.
    QCOMPARE(chain, order);
}

void TestLayoutSlots::openWindowControls()
{
    platform::TextGridView* preview = FrmAbrir->GridPreview();
    QCOMPARE(preview->store().colCount(), 4);
    QCOMPARE(preview->store().rowCount(), 4);
    // The headers are expected to be hidden, but their section size still sets the column width:
    // four columns of 44 make 176, against a grid width of 183.
    QCOMPARE(preview->horizontalHeader()->defaultSectionSize(), 44);
    QVERIFY(preview->scrollBarsBoth());
    // The preview only displays a matrix, so no key or click may open a cell editor.
    QCOMPARE(preview->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(preview->color() != FrmVelquor->GridMat()->color()); // the pale yellow is the main grid's
    QVERIFY(!preview->horizontalHeader()->isVisible());
    QVERIFY(!preview->verticalHeader()->isVisible());

    QLineEdit* det = FrmAbrir->EdtDetPre();
    // Read-only, unlike the disabled determinant field of the main window, so the value can still
    // be focused and selected.
    QVERIFY(det->isReadOnly());
    QVERIFY(det->text().isEmpty());
    QVERIFY(det->toolTip().isEmpty()); // its hint is not shown
    QCOMPARE(det->accessibleDescription(), QStringLiteral("Determinante da matriz selecionada"));

    auto* group = FrmAbrir->findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
    QCOMPARE(group->title(), QStringLiteral("Abrir"));
    auto* salvarGroup = FrmSalvar->findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
    QCOMPARE(salvarGroup->title(), QStringLiteral("Salvar em:"));
    // The accessors count from 1 to 10, like the captions.
    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(FrmAbrir->ChkMatA(k)->text(), QStringLiteral("Matriz %1").arg(k));
        QCOMPARE(FrmSalvar->CheckBox(k)->text(), QStringLiteral("Matriz %1").arg(k));
        QVERIFY(!FrmAbrir->ChkMatA(k)->isChecked());
        QVERIFY(!FrmSalvar->CheckBox(k)->isChecked());
    }
}

void TestLayoutSlots::aboutWindowFonts()
{
    // A null family or a size of 0 means that the label is expected to share that property with
    // the window.
    struct Expected {
        const char* name;
        const char* family;
        int points;
    };
    const QFont windowFont = FrmSobre->font();
    // Label2 keeps the window's family at 9 points, while Label3 takes both family and size from
    // the window.
    const Expected rows[] = { { "LblName", "Liberation Sans Narrow", 13 },
        { "Label1", "Liberation Sans", 10 }, { "Label2", nullptr, 9 }, { "Label3", nullptr, 0 } };
    for (const Expected& row : rows) {
        auto* label = FrmSobre->findChild<QLabel*>(QLatin1String(row.name));
        QVERIFY(label);
        // QFont holds what was asked for, QFontInfo what was actually matched. The window's font
        // is resolved in the same way, so both sides of each comparison are real fonts.
        const QFontInfo info(label->font());
        const QString family = row.family ? QLatin1String(row.family) : QFontInfo(windowFont).family();
        QCOMPARE(info.family(), family); // installed, not substituted
        QCOMPARE(info.pointSize(), row.points ? row.points : QFontInfo(windowFont).pointSize());
    }
}

QTEST_MAIN(TestLayoutSlots)
#include "tst_layout_slots.moc"
