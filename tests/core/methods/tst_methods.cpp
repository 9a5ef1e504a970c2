// The school's methods on exact rationals: Sarrus' products, Laplace's terms and Chió's reduced
// matrices on matrices worked by hand, each pivot rule of Chió, and every method's value against
// exact elimination on seeded random grids.

#include "core/determinant/exactelimination.h"
#include "core/determinant/exactvalue.h"
#include "core/methods/chio.h"
#include "core/methods/laplace.h"
#include "core/methods/rationalmatrix.h"
#include "core/methods/sarrus.h"
#include "tests/support/reference_seed.h"

#include <QStringList>
#include <QTest>

#include <random>

namespace {

// Cell texts by row, read as the exact numbers they write with ','.
core::RationalMatrix matrixOf(const std::vector<std::string>& cells, int order)
{
    // The result of readExactNumber is dereferenced without a check, so every text must be a
    // number. Entries are stored row by row, and there must be order * order of them.
    std::vector<mpq_class> entries;
    for (const std::string& cell : cells)
        entries.push_back(*core::readExactNumber(cell, ','));
    return core::rationalMatrix(std::move(entries), order);
}

// "a|b / c|d" by row.
core::RationalMatrix matrixOf(const QString& rows)
{
    std::vector<std::string> cells;
    // The number of lines becomes the order, so each line needs as many cells as there are lines.
    const QStringList lines = rows.split(QStringLiteral(" / "));
    for (const QString& line : lines)
        for (const QString& cell : line.split(QLatin1Char('|')))
            cells.push_back(cell.toStdString());
    return matrixOf(cells, int(lines.size()));
}

QString shown(const mpq_class& q)
{
    // get_str writes a whole value without a denominator: 36, but 3/2 for one and a half.
    return QString::fromStdString(q.get_str());
}

QString shown(const core::RationalMatrix& m)
{
    QStringList rows;
    for (int r = 0; r < m.order; ++r) {
        QStringList cells;
        for (int c = 0; c < m.order; ++c)
            cells << shown(m.at(r, c));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QStringLiteral(" / "));
}

// "a11a22a33=36 …", entries from 1.
QString shown(const std::vector<core::DiagonalProduct>& products)
{
    QStringList out;
    for (const core::DiagonalProduct& p : products) {
        QString name;
        // Entries are stored from 0 and named from 1, the way they are written by hand, so the
        // pair (0, 0) reads a11.
        for (const auto& [r, c] : p.entries)
            name += QStringLiteral("a%1%2").arg(r + 1).arg(c + 1);
        out << name + QLatin1Char('=') + shown(p.value);
    }
    return out.join(QLatin1Char(' '));
}

// "a21·(-1)·7 a22=0 …": each term's element, sign and minor determinant, or its zero.
QString shown(const core::LaplaceExpansion& e)
{
    QStringList out;
    for (const core::LaplaceTerm& t : e.terms) {
        const QString name = QStringLiteral("a%1%2").arg(t.row + 1).arg(t.col + 1);
        // A skipped term has a zero element, so its minor is not shown; the others multiply out as
        // element, sign and minor.
        out << (t.skipped
                ? name + QStringLiteral("=0")
                : QStringLiteral("%1·(%2)·%3").arg(name).arg(t.sign).arg(shown(t.minorDeterminant)));
    }
    return out.join(QLatin1Char(' '));
}

QString lineName(core::MatrixLine line)
{
    return (line.column ? QStringLiteral("col ") : QStringLiteral("row ")) + QString::number(line.index + 1);
}

mpq_class elimination(const core::RationalMatrix& m)
{
    // The independent reference value: elimination on the same exact entries, so results can be
    // compared for equality with no tolerance.
    return core::eliminateExactly(m.entries, m.order, core::RowExchange::FirstNonZeroBelow).determinant;
}

} // namespace

class TestMethods : public QObject {
    Q_OBJECT

private slots:
    void sarrus_data()
    {
        QTest::addColumn<QString>("matrix");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("subtracted");
        QTest::addColumn<QString>("determinant");
        // The added products make 36 - 10 + 2 = 28 and the subtracted ones 30 + 4 - 6 = 28, so the
        // determinant is 0 though no product is.
        QTest::newRow("order 3, equal diagonals") << "2|-1|2 / 1|3|2 / 5|1|6"
                                                  << "a11a22a33=36 a12a23a31=-10 a13a21a32=2"
                                                  << "a13a22a31=30 a11a23a32=4 a12a21a33=-6"
                                                  << "0";
        QTest::newRow("order 2") << "3|1 / 4|2"
                                 << "a11a22=6"
                                 << "a12a21=4"
                                 << "2";
        // Mixed notations must end as exact fractions: 0,5 * 3 is 3/2, 1E-1 * 2 is 1/5, and their
        // difference 13/10.
        QTest::newRow("decimals") << "0,5|1E-1 / 2|3"
                                  << "a11a22=3/2"
                                  << "a12a21=1/5"
                                  << "13/10";
    }
    void sarrus()
    {
        QFETCH(QString, matrix);
        QFETCH(QString, added);
        QFETCH(QString, subtracted);
        QFETCH(QString, determinant);
        const auto rule = core::sarrusRule(matrixOf(matrix));
        QVERIFY(rule);
        QCOMPARE(shown(rule->added), added);
        QCOMPARE(shown(rule->subtracted), subtracted);
        // The two sums are checked against the determinant too, so a sum that disagrees with its
        // products' result cannot pass.
        QCOMPARE(shown(rule->addedSum - rule->subtractedSum), determinant);
        QCOMPARE(shown(rule->determinant), determinant);
    }

    void sarrusOrders()
    {
        // Orders 1 and 4 give no rule at all, not a zero determinant; callers must test the result
        // before using it.
        QVERIFY(!core::sarrusRule(matrixOf("7")));
        QVERIFY(!core::sarrusRule(matrixOf("1|0|0|0 / 0|1|0|0 / 0|0|1|0 / 0|0|0|1")));
        QCOMPARE(core::kSarrusOrders, std::string_view("a regra de Sarrus vale só para a ordem 3"));
    }

    void laplace_data()
    {
        QTest::addColumn<QString>("matrix");
        QTest::addColumn<int>("chosen"); // -1 the default; else rows 0…n−1, columns n…2n−1
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("zeros");
        QTest::addColumn<QString>("mostZeros");
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QString>("determinant");
        const QString worked = "4|-5|3|2 / -1|0|3|0 / 1|2|-1|3 / 2|1|0|4";
        // Row 2 is -1, 0, 3, 0. Its two live terms are (-1)·(-1)·7 = 7 and 3·(-1)·4 = -12, which
        // add up to -5.
        QTest::newRow("row with two zeros") << worked << -1 << "row 2" << 2 << "row 2"
                                            << "a21·(-1)·7 a22=0 a23·(-1)·4 a24=0"
                                            << "-5";
        // 6 is past the four rows, so it means column index 6 - 4 = 2. The terms give 3·(-5) - 3·4
        // + (-1)·(-22) = -5, the same as by row 2. mostZeros still names row 2, whatever line was
        // asked for.
        QTest::newRow("a column chosen") << worked << 6 << "col 3" << 1 << "row 2"
                                         << "a13·(1)·-5 a23·(-1)·4 a33·(1)·-22 a43=0"
                                         << "-5";
        // Rows 1 and 3 and columns 1 and 3 have one zero each. The first row wins: 1·(-2) - 2·21 =
        // -44.
        QTest::newRow("a row beats a column on a tie")
            << "1|2|0 / 3|4|5 / 0|6|7" << -1 << "row 1" << 1 << "row 1"
            << "a11·(1)·-2 a12·(-1)·21 a13=0"
            << "-44";
        // Two zeros in column 1 beat the rows, none of which has more than one, so a single minor
        // is left to work out.
        QTest::newRow("a column with more zeros") << "1|2|3 / 0|4|5 / 0|6|7" << -1 << "col 1" << 2 << "col 1"
                                                  << "a11·(1)·-2 a21=0 a31=0"
                                                  << "-2";
        QTest::newRow("order 2") << "3|1 / 4|2" << -1 << "row 1" << 0 << "row 1"
                                 << "a11·(1)·2 a12·(-1)·4"
                                 << "2";
        // Taking out the one row and column leaves an empty minor, whose determinant counts as 1,
        // so the result is the entry itself.
        QTest::newRow("order 1") << "-5" << -1 << "row 1" << 0 << "row 1"
                                 << "a11·(1)·1"
                                 << "-5";
        // For order 2 the number 9 becomes column index 7, which does not exist; the expansion
        // then uses its default line and does not fail.
        QTest::newRow("a line outside is the default") << "3|1 / 4|2" << 9 << "row 1" << 0 << "row 1"
                                                       << "a11·(1)·2 a12·(-1)·4"
                                                       << "2";
    }
    void laplace()
    {
        QFETCH(QString, matrix);
        QFETCH(int, chosen);
        QFETCH(QString, line);
        QFETCH(int, zeros);
        QFETCH(QString, mostZeros);
        QFETCH(QString, terms);
        QFETCH(QString, determinant);
        const core::RationalMatrix m = matrixOf(matrix);
        std::optional<core::MatrixLine> wanted;
        // An empty wanted leaves the choice to the expansion. MatrixLine holds whether it is a
        // column, then its index from 0.
        if (chosen >= 0)
            wanted = core::MatrixLine { chosen >= m.order, chosen >= m.order ? chosen - m.order : chosen };
        const core::LaplaceExpansion e = core::laplaceExpansion(m, wanted);
        QCOMPARE(lineName(e.line), line);
        QCOMPARE(e.zeros, zeros);
        QCOMPARE(lineName(e.mostZeros), mostZeros);
        QCOMPARE(shown(e), terms);
        QCOMPARE(shown(e.determinant), determinant);
    }

    // Each minor by its rule: the entry, the diagonals, or elimination from order 5 up; and the
    // minor's matrix is the one the term names.
    void laplaceMinors_data()
    {
        QTest::addColumn<QString>("matrix");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("firstMinor");
        // Order 3 leaves minors of order 2, small enough for the diagonals. The rule travels as
        // int, so the enum needs no meta type.
        QTest::newRow("order 3") << "1|2|3 / 4|5|6 / 7|8|10" << int(core::MinorRule::Diagonals)
                                 << "5|6 / 8|10";
        QTest::newRow("order 5") << "2|1|0|0|0 / 1|2|1|0|0 / 0|1|2|1|0 / 0|0|1|2|1 / 0|0|0|1|2"
                                 << int(core::MinorRule::Elimination)
                                 << "2|1|0|0 / 1|2|1|0 / 0|1|2|1 / 0|0|1|2";
    }
    void laplaceMinors()
    {
        QFETCH(QString, matrix);
        QFETCH(int, rule);
        QFETCH(QString, firstMinor);
        // Row 1 is forced so that the first term is a11 in both cases, and its minor is the matrix
        // without the first row and column.
        const core::LaplaceExpansion e
            = core::laplaceExpansion(matrixOf(matrix), core::MatrixLine { false, 0 });
        QCOMPARE(int(e.minors), rule);
        QCOMPARE(shown(e.terms[0].minor), firstMinor);
        // The diagonal products come with a term just when that rule was used; under elimination
        // there are none to show.
        QCOMPARE(e.terms[0].diagonals.has_value(), rule == int(core::MinorRule::Diagonals));
    }

    void chio_data()
    {
        QTest::addColumn<QString>("matrix");
        QTest::addColumn<int>("pivot"); // the first step's
        QTest::addColumn<QString>("place"); // p q sign factor, from 1
        QTest::addColumn<QString>("reduced"); // the first step's B
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("zeroRow");
        QTest::addColumn<QString>("determinant");
        // An entry of the reduced matrix is its old value less the product of the entries in its
        // row and column that line up with the pivot: 3 - 2·3 = -3 in the middle. One step takes
        // order 4 to 3, where the reduction stops.
        QTest::newRow("a11 is 1") << "1|2|3|4 / 0|-1|2|2 / 2|1|3|1 / 2|0|1|3"
                                  << int(core::ChioPivot::FirstEntry) << "1 1 1 1"
                                  << "-1|2|2 / -3|-3|-7 / -4|-5|-5" << 1 << false << "52";
        // a11 is 2, so the 1 at a12 is used. The first entry is 4 - 3·2 = -2, the reduced
        // determinant 62 - 81 = -19, and the odd place 1 + 2 = 3 turns it into 19.
        QTest::newRow("first 1 elsewhere, odd sign")
            << "2|1|5 / 4|3|6 / 7|8|9" << int(core::ChioPivot::FirstOne) << "1 2 -1 1"
            << "-2|-9 / -9|-31" << 1 << false << "19";
        // With no 1 to use, the factor 2 is taken out to make one: 5 - 3·4/2 = -1. The reduced
        // determinant is -5, and -5·2 gives -10.
        QTest::newRow("no 1: a11 taken out")
            << "2|4|6 / 3|5|7 / 0|2|9" << int(core::ChioPivot::FirstEntryTakenOut) << "1 1 1 2"
            << "-1|-2 / 2|9" << 1 << false << "-10";
        // a11 cannot be divided by, so the next nonzero entry, 2 at a12, serves. Sign and factor
        // both apply: (-3/2)·(-1)·2 = 3.
        QTest::newRow("no 1 and a11 is 0")
            << "0|2|3 / 4|5|6 / 7|8|9" << int(core::ChioPivot::FirstNonZeroTakenOut) << "1 2 -1 2"
            << "4|-3/2 / 7|-3" << 1 << false << "3";
        // No pivot exists in a zero row, so the value is known without a step. Pivot -1 and the
        // empty texts are placeholders that chio() does not compare.
        QTest::newRow("first row of zeros") << "0|0|0 / 2|3|4 / 5|6|7" << -1 << ""
                                            << "" << 0 << true << "0";
        // Order 5 goes to 4 and then to 3. The pivot and reduced columns describe the first of the
        // two steps.
        QTest::newRow("order 5, two steps") << "1|2|0|0|0 / 2|1|2|0|0 / 0|2|1|2|0 / 0|0|2|1|2 / 0|0|0|2|1"
                                            << int(core::ChioPivot::FirstEntry) << "1 1 1 1"
                                            << "-3|2|0|0 / 2|1|2|0 / 0|2|1|2 / 0|0|2|1" << 2 << false << "33";
        QTest::newRow("order 2: the 2 × 2 rule") << "3|1 / 4|2" << -1 << ""
                                                 << "" << 0 << false << "2";
        QTest::newRow("order 1") << "-5" << -1 << ""
                                 << "" << 0 << false << "-5";
    }
    void chio()
    {
        QFETCH(QString, matrix);
        QFETCH(int, pivot);
        QFETCH(QString, place);
        QFETCH(QString, reduced);
        QFETCH(int, steps);
        QFETCH(bool, zeroRow);
        QFETCH(QString, determinant);
        const core::RationalMatrix m = matrixOf(matrix);
        const core::ChioReduction r = core::chioReduction(m);
        QCOMPARE(int(r.steps.size()), steps);
        QCOMPARE(r.zeroRow, zeroRow);
        QCOMPARE(shown(r.determinant), determinant);
        // A closing rule is used when a matrix of order 2 or more is left over. A zero row or a
        // single entry already is the answer.
        QCOMPARE(r.finish.has_value(), !zeroRow && r.last.order >= 2);
        if (steps == 0)
            return;
        const core::ChioStep& first = r.steps[0];
        QCOMPARE(int(first.pivot), pivot);
        QCOMPARE(QStringLiteral("%1 %2 %3 %4")
                     .arg(first.row + 1)
                     .arg(first.col + 1)
                     .arg(first.sign)
                     .arg(shown(first.factor)),
            place);
        // Once the factor is out, the pivot must be exactly 1; the reduction has no division of
        // its own and would give wrong entries otherwise.
        QCOMPARE(first.reducedFrom().at(first.row, first.col), mpq_class(1));
        QCOMPARE(shown(first.reduced), reduced);
        // The first step starts from the whole matrix, so its determinant, with sign and factor
        // included, must equal the final one.
        QCOMPARE(shown(first.determinant), determinant);
    }

    // Every method gives the exact elimination's value, on grids with zeros and ones enough to
    // take each pivot rule of Chió and each line of Laplace, and decimals with exponents.
    void againstElimination()
    {
        // The seed note goes to the log and into each failure message, so a failing run can be
        // traced to its grids.
        qInfo("%s", reference::seedNote().c_str());
        auto random = reference::generatorFor(0x35c1);
        // Orders 2 and 3 exercise Sarrus and 4 to 6 do not; order 6 also brings Laplace to minors
        // of order 5.
        std::uniform_int_distribution<int> order(2, 6), kind(0, 9), digit(-9, 9), exponent(-3, 3);
        const int cases = reference::casesOf(1500);
        for (int g = 0; g < cases; ++g) {
            const int n = order(random);
            std::vector<std::string> cells;
            for (int i = 0; i < n * n; ++i) {
                // Of ten kinds, two give 0, one gives 1, one a decimal, one an exponent and five a
                // plain digit, which may itself be 0 or 1. This makes zero rows and missing ones
                // both turn up.
                switch (kind(random)) {
                case 0:
                case 1:
                    cells.push_back("0");
                    break;
                case 2:
                    cells.push_back("1");
                    break;
                case 3:
                    // The decimals take the absolute value, since a second minus sign after the
                    // separator would not be a number: -3 and -5 make -3,5.
                    cells.push_back(
                        std::to_string(digit(random)) + "," + std::to_string(std::abs(digit(random))));
                    break;
                case 4:
                    cells.push_back(std::to_string(digit(random)) + "E" + std::to_string(exponent(random)));
                    break;
                default:
                    cells.push_back(std::to_string(digit(random)));
                }
            }
            const core::RationalMatrix matrix = matrixOf(cells, n);
            const mpq_class expected = elimination(matrix);
            const std::string where = "grid " + std::to_string(g) + " " + reference::seedNote();
            // The rule is empty from order 4 up, and those grids simply skip this check.
            if (const auto rule = core::sarrusRule(matrix))
                QVERIFY2(rule->determinant == expected, where.c_str());
            QVERIFY2(core::laplaceExpansion(matrix).determinant == expected, where.c_str());
            // Odd grids ask for a column and even ones for a row. The index g % n stays inside the
            // order, so the requested line is really used and not replaced by the default.
            const core::MatrixLine line { g % 2 == 1, g % n };
            QVERIFY2(core::laplaceExpansion(matrix, line).determinant == expected, where.c_str());
            const core::ChioReduction chio = core::chioReduction(matrix);
            QVERIFY2(chio.determinant == expected, where.c_str());
            // Each step is checked against the matrix it started from, so an error in sign or
            // factor is caught at its step, even where two would cancel out in the end.
            for (const core::ChioStep& step : chio.steps)
                QVERIFY2(step.determinant == elimination(step.before), where.c_str());
        }
    }
};

QTEST_APPLESS_MAIN(TestMethods)
#include "tst_methods.moc"
