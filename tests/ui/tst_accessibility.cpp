// What a screen reader gets from the six windows: each window by its kind and title, a name for
// every control, the hint as its description (following the hint when it changes), the grid's
// cells as table cells, and the determinant whole.

#include "platform/grid/textgridview.h"
#include "tests/support/uitest.h"
#include "ui/UAbrir.h"
#include "ui/UConfig.h"
#include "ui/UProb.h"
#include "ui/USalvar.h"
#include "ui/USobre.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

QString accessibleText(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : QString();
}

} // namespace

class TestAccessibility : public uitest::ProgramTest {
    Q_OBJECT

private slots:
    void everyControlIsNamedAndDescribed_data();
    void everyControlIsNamedAndDescribed();
    void captionlessControlsHavePortugueseNames_data();
    void captionlessControlsHavePortugueseNames();
    void descriptionFollowsTheHint();
    void gridCellsAreTableCells();
    void noCellIsFocusedWhileAFieldIsFocused();
    void controlsAreListedAsTheyStandOnScreen();
    void windowsAreAnnouncedByKind_data();
    void windowsAreAnnouncedByKind();
    void determinantIsTheFieldsWholeValue();
};

void TestAccessibility::everyControlIsNamedAndDescribed_data()
{
    QTest::addColumn<QString>("window");
    for (const char* name : { "FrmVelquor", "FrmProb", "FrmSobre", "FrmConfig", "FrmSalvar", "FrmAbrir" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAccessibility::everyControlIsNamedAndDescribed()
{
    QFETCH(QString, window);
    QWidget* w = uitest::windowNamed(window);
    QVERIFY2(w, qPrintable(window));
    QVERIFY(!accessibleText(w, QAccessible::Name).trimmed().isEmpty());

    const QList<QWidget*> controls = uitest::controlsOf(w);
    QVERIFY(!controls.isEmpty());
    QStringList unnamed;
    QStringList undescribed;
    for (QWidget* control : controls) {
        if (accessibleText(control, QAccessible::Name).trimmed().isEmpty())
            unnamed << control->objectName();
        if (!control->toolTip().isEmpty()
            && accessibleText(control, QAccessible::Description) != control->toolTip())
            undescribed << control->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("no name: ") + unnamed.join(QStringLiteral(", "))));
    QVERIFY2(undescribed.isEmpty(),
        qPrintable(QStringLiteral("description is not the hint: ") + undescribed.join(QStringLiteral(", "))));
}

void TestAccessibility::captionlessControlsHavePortugueseNames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    QTest::newRow("order") << "FrmVelquor"
                           << "EdtOrd1"
                           << "Ordem da matriz";
    QTest::newRow("order copy") << "FrmVelquor"
                                << "EdtOrd2"
                                << "Ordem da matriz (cópia)";
    QTest::newRow("count") << "FrmVelquor"
                           << "EdtNume"
                           << "Número de matrizes";
    QTest::newRow("determinant") << "FrmVelquor"
                                 << "EdtDete"
                                 << "Determinante";
    QTest::newRow("grid") << "FrmVelquor"
                          << "GridMat"
                          << "Matriz";
    QTest::newRow("bound") << "FrmConfig"
                           << "EdtMaxRand"
                           << "Máximo valor randômico";
    QTest::newRow("places") << "FrmConfig"
                            << "SCasas"
                            << "Casas decimais";
    QTest::newRow("font button") << "FrmConfig"
                                 << "BitFont"
                                 << "Fonte da matriz";
    QTest::newRow("colour button") << "FrmConfig"
                                   << "BitColor"
                                   << "Cor da matriz";
    QTest::newRow("preview") << "FrmAbrir"
                             << "GridPreview"
                             << "Pré-visualização";
    QTest::newRow("preview determinant") << "FrmAbrir"
                                         << "EdtDetPre"
                                         << "Determinante da matriz selecionada";
    QTest::newRow("clip") << "FrmSobre"
                          << "Animate"
                          << "Animação";
    // A captioned control is announced by its caption without the &.
    QTest::newRow("speed button caption") << "FrmVelquor"
                                          << "BitSobre"
                                          << "Sobre...";
}

void TestAccessibility::captionlessControlsHavePortugueseNames()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);

    QWidget* top = uitest::windowNamed(window);
    QVERIFY2(top, qPrintable(window));
    auto* widget = top->findChild<QWidget*>(control);
    QVERIFY2(widget, qPrintable(control));
    QCOMPARE(accessibleText(widget, QAccessible::Name), name);
}

// The main window rewrites BitRandMat's hint while the program runs; a description copied
// once at start would go on announcing the old one.
void TestAccessibility::descriptionFollowsTheHint()
{
    auto* button = FrmVelquor->findChild<QWidget*>(QStringLiteral("BitRandMat"));
    QVERIFY(button);
    button->setToolTip(QStringLiteral("Números inteiros entre 0 e 20"));
    QCOMPARE(accessibleText(button, QAccessible::Description), button->toolTip());
}

void TestAccessibility::gridCellsAreTableCells()
{
    platform::TextGridView* grid = FrmVelquor->GridMat();
    core::TextGrid& store = grid->store();
    {
        core::TextGrid::Batch batch(store);
        store.setColCount(2);
        store.setRowCount(2);
        store.setCell(0, 0, "1,5");
        store.setCell(1, 0, "2");
        store.setCell(0, 1, "-3");
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(face);
    QAccessibleTableInterface* table = face->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 2);
    // cellAt takes (row, column); the store is addressed (column, row).
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("1,5"));
    QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("2"));
    QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("-3"));
    // An empty cell is named by where it stands; every cell says so as its description and
    // gives its row and column.
    QAccessibleInterface* empty = table->cellAt(1, 1);
    QCOMPARE(empty->text(QAccessible::Name), QStringLiteral("Linha 2, coluna 2"));
    QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Description), QStringLiteral("Linha 1, coluna 2"));
    QVERIFY(empty->tableCellInterface());
    QCOMPARE(empty->tableCellInterface()->rowIndex(), 1);
    QCOMPARE(empty->tableCellInterface()->columnIndex(), 1);
}

// The grid's current cell reports the focus only while the grid has it.
void TestAccessibility::noCellIsFocusedWhileAFieldIsFocused()
{
    uitest::enterOrder(QStringLiteral("2"));
    platform::TextGridView* grid = FrmVelquor->GridMat();
    QCOMPARE(QApplication::focusWidget(), grid);
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
    const auto focusedCells = [table] {
        QStringList focused;
        for (int row = 0; row < table->rowCount(); ++row)
            for (int col = 0; col < table->columnCount(); ++col)
                if (table->cellAt(row, col)->state().focused)
                    focused << QStringLiteral("%1,%2").arg(col).arg(row);
        return focused;
    };
    QCOMPARE(focusedCells(), QStringList { QStringLiteral("0,1") });
    for (QWidget* field :
        { static_cast<QWidget*>(FrmVelquor->EdtNume()), static_cast<QWidget*>(FrmVelquor->EdtOrd1()) }) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(focusedCells(), QStringList());
    }
    // The cell comes back with the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(focusedCells(), QStringList { QStringLiteral("0,1") });
}

namespace {

void collectControls(QAccessibleInterface* face, QStringList& names)
{
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (!child || !child->object())
            continue;
        if (child->childCount() > 0 && child->role() != QAccessible::Table)
            collectControls(child, names);
        else
            names << child->object()->objectName();
    }
}

} // namespace

// Walked as a screen reader walks it, the main window's tree gives its controls row by row,
// each row from the left, the order fields (which lie on the window) among the panel's.
void TestAccessibility::controlsAreListedAsTheyStandOnScreen()
{
    QStringList names;
    collectControls(QAccessible::queryAccessibleInterface(FrmVelquor), names);
    QCOMPARE(names,
        QStringList({ "LblOrdem", "EdtOrd1", "LblX", "EdtOrd2", "LblNumero", "EdtNume", "LblDet", "EdtDete",
            "GridMat", "BitDetMat", "BitRandMat", "BitProMat", "BitLimpar", "BitSalvar", "BitAbrir",
            "BitImprimir", "BitConfig", "BitSobre", "BitFechar" }));
}

void TestAccessibility::windowsAreAnnouncedByKind_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("role");
    QTest::newRow("main window") << "FrmVelquor" << int(QAccessible::Window);
    QTest::newRow("save window") << "FrmSalvar" << int(QAccessible::Dialog);
    QTest::newRow("about window") << "FrmSobre" << int(QAccessible::Dialog);
}

void TestAccessibility::windowsAreAnnouncedByKind()
{
    QFETCH(QString, window);
    QFETCH(int, role);
    QWidget* w = uitest::windowNamed(window);
    QVERIFY2(w, qPrintable(window));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    QVERIFY(face);
    QCOMPARE(int(face->role()), role);
    QCOMPARE(face->text(QAccessible::Name), w->windowTitle());
}

// The field shows only the beginning of a long result; a screen reader gets all of it. (That
// it hears of each new one needs a real accessibility bus: the end-to-end tests listen.)
void TestAccessibility::determinantIsTheFieldsWholeValue()
{
    QLineEdit* field = FrmVelquor->EdtDete();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::EditableText);
    QVERIFY(face->state().disabled);
    field->setText(QStringLiteral("-1,23456789012346E-17"));

    QCOMPARE(face->text(QAccessible::Value), field->text());
    QVERIFY(face->textInterface());
    QCOMPARE(face->textInterface()->text(0, face->textInterface()->characterCount()), field->text());
    QVERIFY(face->valueInterface());
    QCOMPARE(face->valueInterface()->currentValue().toDouble(), -1.23456789012346E-17);
    // Empty, the field's value is not a number, rather than 0.
    field->setText(QString());
    QVERIFY(std::isnan(face->valueInterface()->currentValue().toDouble()));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
