// The exact elimination: a table of small matrices worked by hand (zero pivots with and
// without the exchange), the exact reading of cell texts, and the determinant against the
// exact determinant's fraction-free route on seeded random grids.

#include "core/determinant/exactelimination.h"
#include "core/determinant/exactvalue.h"
#include "tests/support/exactgrids.h"
#include "tests/support/reference_seed.h"

#include <QStringList>
#include <QTest>

#include <random>

namespace {

// Cells are read row by row from a flat vector of n · n. get_str writes a whole number without a
// denominator and any other value as p/q, so the result can be compared directly with the "last"
// column. The blanks around the row separator keep it apart from a fraction's bar: "2|3 / 0|-7/2"
// is two rows.
QString shown(const std::vector<mpq_class>& m, int n)
{
    QStringList rows;
    for (int r = 0; r < n; ++r) {
        QStringList cells;
        for (int c = 0; c < n; ++c)
            cells << QString::fromStdString(m[std::size_t(r * n + c)].get_str());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QStringLiteral(" / "));
}

// One line of cells, for multipliers. An empty vector gives an empty text.
QString shown(const std::vector<mpq_class>& v)
{
    QStringList cells;
    for (const mpq_class& q : v)
        cells << QString::fromStdString(q.get_str());
    return cells.join(QLatin1Char('|'));
}

} // namespace

// Each table function fills the rows for the test of the same name without _data. The two tables
// pin known answers, and the random test then sets two independent routes to the determinant
// against each other.
class TestExactElimination : public QObject {
    Q_OBJECT

private slots:
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("value"); // empty: no number
        QTest::newRow("integer") << "-12" << QChar(',') << "-12";
        QTest::newRow("blanks around") << "  7 " << QChar(',') << "7";
        QTest::newRow("regional decimal") << "0,5" << QChar(',') << "1/2";
        QTest::newRow("point decimal") << "-2.25" << QChar('.') << "-9/4";
        // A full stop is not taken for a grouping mark when the separator is a comma: the whole
        // text is refused.
        QTest::newRow("point under comma") << "2.25" << QChar(',') << "";
        // The exponent scales the rational exactly: −1,25 · 10 = −12,5 = −25/2, in lowest terms.
        QTest::newRow("exponent") << "-1,25E1" << QChar(',') << "-25/2";
        QTest::newRow("negative exponent") << "3e-3" << QChar(',') << "3/1000";
        // A rational has no negative zero, so the sign disappears.
        QTest::newRow("zeros") << "-000,000" << QChar(',') << "0";
        QTest::newRow("fraction is no number") << "1/2" << QChar(',') << "";
        QTest::newRow("empty") << "" << QChar(',') << "";
        QTest::newRow("words") << "sete" << QChar(',') << "";
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(QString, value);
        const auto q = core::readExactNumber(text.toStdString(), char(separator.unicode()));
        // Whether there is a value is settled first, since QCOMPARE leaves the test on a mismatch;
        // the value is read only when there is one.
        QCOMPARE(q.has_value(), !value.isEmpty());
        if (q)
            QCOMPARE(QString::fromStdString(q->get_str()), value);
    }

    void byHand_data()
    {
        QTest::addColumn<QString>("matrix");
        QTest::addColumn<bool>("exchange");
        QTest::addColumn<QString>("firstMultipliers"); // of stage 0; empty when there is none
        QTest::addColumn<int>("exchangedWith"); // stage 0's
        QTest::addColumn<QString>("last"); // the matrix at the end
        QTest::addColumn<int>("stages");
        QTest::addColumn<int>("zeroPivot");
        QTest::addColumn<int>("exchanges");
        QTest::addColumn<QString>("determinant");
        // Multipliers 4/2 = 2 and 8/2 = 4 leave 1|1 and 3|5 below the first row. The second
        // stage's multiplier 3 turns the 5 into 2, and the determinant is 2 · 1 · 2 = 4.
        QTest::newRow("3x3 integers") << "2|1|1 / 4|3|3 / 8|7|9" << false << "2|4" << -1
                                      << "2|1|1 / 0|1|1 / 0|0|2" << 2 << -1 << 0 << "4";
        QTest::newRow("fractions appear")
            << "2|3 / 3|1" << false << "3/2" << -1 << "2|3 / 0|-7/2" << 1 << -1 << 0 << "-7";
        // In binary floating point 0,1 would already be inexact. Here 2/5 − 3 · 1/5 is exactly
        // −1/5, and 1/10 · −1/5 = −1/50.
        QTest::newRow("decimals are exact")
            << "0,1|0,2 / 0,3|0,4" << false << "3" << -1 << "1/10|1/5 / 0|-1/5" << 1 << -1 << 0 << "-1/50";
        // After the exchange the pivots are 2 and 1. The one exchange turns their product 2 into
        // −2.
        QTest::newRow("zero pivot, exchanged")
            << "0|1 / 2|3" << true << "0" << 1 << "2|3 / 0|1" << 1 << -1 << 1 << "-2";
        // The elimination stops before its first stage, so the last matrix is the start, but the
        // determinant is still expected: 0 · 3 − 1 · 2 = −2. It can't come from the diagonal here.
        QTest::newRow("zero pivot, not exchanged")
            << "0|1 / 2|3" << false << "" << -1 << "0|1 / 2|3" << 0 << 0 << 0 << "-2";
        // The first stage leaves 0|0|1 and 0|1|-8, so the exchange belongs to stage 1. That is why
        // stage 0's column says -1 while the total is 1.
        QTest::newRow("second pivot exchanged") << "1|2|3 / 2|4|7 / 3|7|1" << true << "2|3" << -1
                                                << "1|2|3 / 0|1|-8 / 0|0|1" << 2 << -1 << 1 << "-1";
        QTest::newRow("second pivot not exchanged") << "1|2|3 / 2|4|7 / 3|7|1" << false << "2|3" << -1
                                                    << "1|2|3 / 0|0|1 / 0|1|-8" << 1 << 1 << 0 << "-1";
        // Below the zero pivot the column holds only another zero, so exchange mode stops as well,
        // with the determinant 0.
        QTest::newRow("no row below to exchange") << "1|2|3 / 2|4|7 / 3|6|1" << true << "2|3" << -1
                                                  << "1|2|3 / 0|0|1 / 0|0|-8" << 1 << 1 << 0 << "0";
        // The last pivot divides nothing, so a zero there is not reported as a zero pivot: the
        // elimination has run through and the determinant is 0.
        QTest::newRow("zero in the last place")
            << "1|2 / 2|4" << true << "2" << -1 << "1|2 / 0|0" << 1 << -1 << 0 << "0";
        QTest::newRow("order 1") << "-5" << true << "" << -1 << "-5" << 0 << -1 << 0 << "-5";
    }
    void byHand()
    {
        QFETCH(QString, matrix);
        QFETCH(bool, exchange);
        QFETCH(QString, firstMultipliers);
        QFETCH(int, exchangedWith);
        QFETCH(QString, last);
        QFETCH(int, stages);
        QFETCH(int, zeroPivot);
        QFETCH(int, exchanges);
        QFETCH(QString, determinant);
        int n = 0;
        const auto m = gridtest::exactMatrixOf(matrix, n);
        const core::ExactElimination e = core::eliminateExactly(
            m, n, exchange ? core::RowExchange::FirstNonZeroBelow : core::RowExchange::None);
        QCOMPARE(e.order, n);
        // The start keeps the matrix as given, also when rows are exchanged later.
        QVERIFY(e.start == m);
        QCOMPARE(int(e.stages.size()), stages);
        if (!e.stages.empty()) {
            QCOMPARE(e.stages[0].pivot, 0);
            QCOMPARE(shown(e.stages[0].multipliers), firstMultipliers);
            QCOMPARE(e.stages[0].exchangedWith, exchangedWith);
        }
        // Stage k clears the column below pivot k, which takes n − 1 − k multipliers: 2 and then 1
        // for order 3. Each stage holds a full n · n matrix, not only the part still to be worked
        // on.
        for (std::size_t k = 0; k < e.stages.size(); ++k) {
            QCOMPARE(e.stages[k].pivot, int(k));
            QCOMPARE(int(e.stages[k].multipliers.size()), n - 1 - int(k));
            QCOMPARE(int(e.stages[k].after.size()), n * n);
        }
        // With no stages the last matrix has to be the start, as the rows for order 1 and for the
        // unexchanged zero pivot expect.
        QCOMPARE(shown(e.last(), n), last);
        QCOMPARE(e.zeroPivot, zeroPivot);
        QCOMPARE(e.exchanges, exchanges);
        QCOMPARE(QString::fromStdString(e.determinant.get_str()), determinant);
    }

    // The product of the pivots is the exact determinant's value, on grids with zeros enough
    // to need exchanges and decimals with exponents.
    void againstExactDeterminant()
    {
        qInfo("%s", reference::seedNote().c_str());
        auto random = reference::generatorFor(0x27e1);
        // Kinds 0 to 2 of ten give a plain zero, 3 a decimal, 4 an exponent and the other five a
        // single digit, which may be zero too.
        std::uniform_int_distribution<int> order(1, 6), kind(0, 9), digit(-9, 9), exponent(-3, 3);
        const int cases = reference::casesOf(3000);
        for (int g = 0; g < cases; ++g) {
            const int n = order(random);
            std::vector<std::string> cells;
            std::vector<mpq_class> m;
            for (int i = 0; i < n * n; ++i) {
                std::string text;
                switch (kind(random)) {
                case 0:
                case 1:
                case 2:
                    text = "0";
                    break;
                case 3:
                    // The absolute value keeps a second minus sign out of the decimals: −3 and −7
                    // give "-3,7".
                    text = std::to_string(digit(random)) + "," + std::to_string(std::abs(digit(random)));
                    break;
                case 4:
                    text = std::to_string(digit(random)) + "E" + std::to_string(exponent(random));
                    break;
                default:
                    text = std::to_string(digit(random));
                }
                // The same grid is kept twice, as texts for the exact determinant and as rationals
                // for the elimination.
                cells.push_back(text);
                m.push_back(*core::readExactNumber(text, ','));
            }
            const core::ExactDeterminant exact = core::exactDeterminant(cells, n, ',', "");
            QCOMPARE(int(exact.outcome), int(core::ExactDeterminant::Outcome::Value));
            // The exact determinant comes as digits, a power of ten and a sign. Digits 15 with
            // exponent −1 are 15/10, so 3/2. GMP's power takes an unsigned exponent, hence the
            // absolute value and the choice between dividing and multiplying.
            mpq_class expected(mpz_class(exact.digits));
            mpz_class power;
            mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exact.exponent)));
            expected = exact.exponent < 0 ? mpq_class(expected / power) : mpq_class(expected * power);
            if (exact.negative)
                expected = -expected;
            const std::string where = "grid " + std::to_string(g) + " " + reference::seedNote();
            for (const auto mode : { core::RowExchange::FirstNonZeroBelow, core::RowExchange::None }) {
                const core::ExactElimination e = core::eliminateExactly(m, n, mode);
                QVERIFY2(e.determinant == expected, where.c_str());
                // After a stop the diagonal proves nothing: 0|1 / 2|3 has the diagonal product 0
                // but the determinant −2. The determinant itself has been compared by then.
                if (e.zeroPivot >= 0)
                    continue;
                // Ran through: the determinant is the signed product of the diagonal, the
                // matrix triangular.
                mpq_class product = 1;
                for (int k = 0; k < n; ++k)
                    product *= e.last()[std::size_t(k * n + k)];
                // Each row exchange flips the sign, so an odd count negates the product. The
                // mpq_class around −product gives both branches one type, as GMP's operators
                // return expression objects.
                QVERIFY2((e.exchanges % 2 ? mpq_class(-product) : product) == e.determinant, where.c_str());
                for (int r = 1; r < n; ++r)
                    for (int c = 0; c < r; ++c)
                        QVERIFY2(sgn(e.last()[std::size_t(r * n + c)]) == 0, where.c_str());
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestExactElimination)
#include "tst_exactelimination.moc"
