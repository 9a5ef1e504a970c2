// The school's methods told in the steps' blocks, through the plain text: the sentences of the
// cases that the matrices worked by hand in the window's tests do not reach (no 1 for Chió, a row
// of zeros, order 1, from order 5 up, a cell that does not read, DetMat stopped).

#include "core/determinant/elimination.h"
#include "core/matrix/textgrid.h"
#include "core/steps/methodsteps.h"
#include "core/steps/plaintext.h"

#include <QStringList>
#include <QTest>

namespace {

// Builds a square grid whose order is the number of rows, and gives the plain text of one method's
// blocks. Cells go in as text, unread, so "x" gets as far as the trace. The method comes as an int
// because the data table stores it so, and is cast back to the enumeration here.
QString plainSteps(int method, const QString& rows)
{
    const QStringList lines = rows.split(QStringLiteral(" / "));
    const int n = int(lines.size());
    core::TextGrid grid(n, n);
    for (int r = 0; r < n; ++r) {
        const QStringList cells = lines[r].split(QLatin1Char('|'));
        for (int c = 0; c < int(cells.size()); ++c)
            grid.setCell(c, r, cells[c].toStdString());
    }
    const core::EliminationTrace trace = core::traceDeterminant(std::to_string(n), grid, ',');
    return QString::fromStdString(core::stepsPlainText(core::methodBlocks(trace, { core::StepMethod(method), {} })));
}

} // namespace

class TestMethodSteps : public QObject {
    Q_OBJECT

private slots:
    void sentences_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("matrix");
        QTest::addColumn<QStringList>("lines");
        const int sarrus = int(core::StepMethod::Sarrus), laplace = int(core::StepMethod::Laplace),
                  chio = int(core::StepMethod::Chio);
        // Row 1 divided by 2 becomes 0, 1, 3/2, and the new 1 stands in column 2, which gives the
        // sign −1. B is then 4, −3/2 / 7, −3 with determinant −12 + 21/2 = −3/2, so det(A) = 2 ·
        // (−1) · (−3/2) = 3.
        QTest::newRow("Chió: no 1 and a11 is 0")
            << chio << "0|2|3 / 4|5|6 / 7|8|9"
            << QStringList { "Nenhum elemento de A é 1, e a₁₁ é 0. Divide-se a linha 1 pelo seu primeiro elemento "
                             "diferente de 0, a₁₂ = 2",
                   "det(A) = a₁₂ · det(A′).", "b₁₂ = a′₂₃ − a′₂₂ · a′₁₃ = 6 − 5 · 3/2 = −3/2",
                   "det(A) = 2 · (−1) · det(B) = 2 · (−1) · (−3/2) = 3" };
        // No entry is 1 and row 1 offers nothing to divide by, so the method has to end with 0
        // before any reduction.
        QTest::newRow("Chió: a first row of zeros")
            << chio << "0|0|0|0 / 2|3|4|5 / 5|6|7|8 / 2|2|2|3"
            << QStringList { "A linha 1 de A só tem zeros, e nenhum elemento é 1: det(A) = 0.", "det(A) = 0 pela regra de Chió." };
        QTest::newRow("Chió: order 1") << chio << "-5" << QStringList { "Ordem 1: det(A) = a₁₁ = −5." };
        // With 2 on the diagonal and 1 beside it, the determinant of order n is n + 1. So D₁₁, of
        // order 4, is 5, and the first row gives 2 · 5 − 1 · 4 = 6.
        QTest::newRow("Laplace: from order 5, one level")
            << laplace << "2|1|0|0|0 / 1|2|1|0|0 / 0|1|2|1|0 / 0|0|1|2|1 / 0|0|0|1|2"
            << QStringList { "Da ordem 5 em diante", "D₁₁ = 5 (por eliminação de Gauss em frações exatas)",
                   "det(A) = 6 pelo teorema de Laplace." };
        QTest::newRow("Laplace: a line of zeros")
            << laplace << "1|2 / 0|0" << QStringList { "Todos os elementos da linha 2 são 0: det(A) = 0." };
        QTest::newRow("Laplace: no zeros")
            << laplace << "1|2 / 3|4"
            << QStringList { "Desenvolvimento pela linha 1: nenhuma linha ou coluna tem zeros, e vale a primeira." };
        // The identity has an obvious determinant, 1, yet the text must refuse the method because
        // of the order alone.
        QTest::newRow("Sarrus at order 4")
            << sarrus << "1|0|0|0 / 0|1|0|0 / 0|0|1|0 / 0|0|0|1"
            << QStringList { "Não se aplica: a regra de Sarrus vale só para a ordem 3." };
        QTest::newRow("a cell that does not read")
            << chio << "1|x / 3|4" << QStringList { "A célula da linha 1, coluna 2, “x”, não é um número" };
        // Sarrus at order 2 falls to the 2 × 2 rule, 0 · 0 − 1 · 1 = −1. The first pivot is 0, so
        // the text must give the value by the method and also say that DetMat reached none.
        QTest::newRow("DetMat stopped")
            << sarrus << "0|1 / 1|0"
            << QStringList { "det(A) = −1 pela regra da matriz 2 × 2.",
                   "DetMat, com textos de 15 dígitos, não chega a um valor: “Floating point division by zero”." };
    }
    void sentences()
    {
        QFETCH(int, method);
        QFETCH(QString, matrix);
        QFETCH(QStringList, lines);
        const QString text = plainSteps(method, matrix);
        // Each fragment may stand anywhere in the text; their order is not checked. A failure
        // prints the whole text after the missing fragment.
        for (const QString& line : lines)
            QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
    }
};

QTEST_APPLESS_MAIN(TestMethodSteps)
#include "tst_methodsteps.moc"
