// One syntax for every number reading: the exact reading (a rational, for the exact value and
// the exact elimination) accepts exactly the texts that the 15-digit reading accepts, on both
// of its routes, but for values beyond the 80-bit range, which only the 15-digit one refuses.

#include "core/determinant/exactvalue.h"
#include "core/number/extended.h"
#include "core/number/numberscan.h"
#include "core/number/numtext_internal.h"
#include "tests/support/reference_seed.h"

#include <QObject>
#include <QTest>

#include <gmpxx.h>

#include <optional>
#include <random>
#include <string>

namespace {

// 10^4932: the largest 80-bit number is about 1.19 × 10^4932, so a value the 15-digit reading
// refuses as out of range is at least this, and one it reads is below ten times this.
const mpq_class& rangeBound()
{
    static const mpq_class bound = [] {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, 4932);
        return mpq_class(power);
    }();
    return bound;
}

struct Readings {
    bool fast = false; // readNumber's route
    bool general = false; // every digit in 80-bit arithmetic
    bool scanned = false; // the syntax alone
    std::optional<mpq_class> exact;
};

template <core::NumberType N> Readings readAll(const std::string& text, char separator)
{
    Readings r;
    N value {};
    r.fast = core::detail::tryReadNumber<N>(text, separator, value);
    r.general = core::detail::readNumberGeneral<N>(text, separator, value);
    core::NumberParts parts;
    r.scanned = core::scanNumber(text, separator, parts);
    r.exact = core::readExactNumber(text, separator);
    return r;
}

// Empty when the readings agree, else what differs.
template <core::NumberType N> QString disagreement(const std::string& text, char separator)
{
    const Readings r = readAll<N>(text, separator);
    const bool exact = r.exact.has_value();
    QString what;
    if (r.fast != r.general)
        what = QStringLiteral("the two 15-digit routes differ");
    else if (exact != r.scanned)
        what = QStringLiteral("the exact reading differs from the syntax");
    else if (r.fast && !exact)
        what = QStringLiteral("only the 15-digit reading accepts it");
    else if (exact && !r.fast && abs(*r.exact) < rangeBound())
        what = QStringLiteral("the 15-digit reading refuses a value within its range");
    else if (exact && r.fast && abs(*r.exact) >= rangeBound() * 10)
        what = QStringLiteral("the 15-digit reading accepts a value beyond its range");
    if (what.isEmpty())
        return {};
    return QStringLiteral("'%1' (separator %2): %3")
        .arg(QString::fromStdString(text))
        .arg(separator)
        .arg(what);
}

} // namespace

class TestNumberScan : public QObject {
    Q_OBJECT
private slots:
    void cornerCases_data();
    void cornerCases();
    void randomTextsAgree();
};

void TestNumberScan::cornerCases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads"); // by the 15-digit reading
    QTest::addColumn<bool>("exact"); // by the exact reading
    QTest::newRow("1,") << "1," << true << true;
    QTest::newRow(",5") << ",5" << true << true;
    QTest::newRow("+,5") << "+,5" << true << true;
    QTest::newRow("blank before") << " 1" << true << true;
    QTest::newRow("blanks after") << "1,5  " << true << true;
    QTest::newRow("1E") << "1E" << true << true;
    QTest::newRow("1E+") << "1E+" << true << true;
    QTest::newRow("1e-3") << "1e-3" << true << true;
    QTest::newRow("-0") << "-0" << true << true;
    QTest::newRow("1,5,5") << "1,5,5" << false << false;
    QTest::newRow("separator alone reads as 0") << "," << true << true;
    QTest::newRow("sign alone") << "-" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("blank inside") << "1 2" << false << false;
    QTest::newRow("exponent alone") << "E5" << false << false;
    QTest::newRow("two signs") << "+-1" << false << false;
    QTest::newRow("full stop, not the separator") << "1.5" << false << false;
    QTest::newRow("tab") << "\t1" << false << false;
    QTest::newRow("full-width digit") << "\xef\xbc\x91" << false << false;
    QTest::newRow("full-width after a digit") << "1\xef\xbc\x92" << false << false;
    QTest::newRow("Arabic digit") << "\xd9\xa1" << false << false;
    QTest::newRow("Arabic digit after a digit") << "1\xd9\xa2" << false << false;
    QTest::newRow("exponent digit left unread") << "1E5000" << false << false;
    QTest::newRow("exponent below the stop") << "1E-4999" << true << true;
    QTest::newRow("beyond the 80-bit range") << "1E4999" << false << true;
    QTest::newRow("digits beyond the 80-bit range") << QString(5000, QLatin1Char('9')) << false << true;
    QTest::newRow("long, within range")
        << QStringLiteral("0,") + QString(30, QLatin1Char('3')) << true << true;
}

void TestNumberScan::cornerCases()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(bool, exact);
    const std::string bytes = text.toStdString();
    const Readings r = readAll<core::Extended>(bytes, ',');
    QCOMPARE(r.fast, reads);
    QCOMPARE(r.general, reads);
    QCOMPARE(r.exact.has_value(), exact);
    QCOMPARE(r.scanned, exact);
    QCOMPARE(disagreement<core::Extended>(bytes, ','), QString());
    QCOMPARE(disagreement<core::Number>(bytes, ','), QString());
}

void TestNumberScan::randomTextsAgree()
{
    // Short texts of the characters that matter to the syntax, and a few that do not.
    static const char* const pieces[] = { "0", "1", "5", "9", "0", "7", ",", ".", "E", "e", "+", "-", " ",
        " ", "x", "\xef\xbc\x91", "\xd9\xa1", "E49", "E-49", "\t" };
    std::mt19937_64 random = reference::generatorFor(0x5ca7);
    const int cases = reference::casesOf(1'000'000);
    for (int i = 0; i < cases; ++i) {
        std::string text;
        const int length = int(random() % 10);
        for (int k = 0; k < length; ++k)
            text += pieces[random() % std::size(pieces)];
        const char separator = random() % 4 == 0 ? '.' : ',';
        QString found = disagreement<core::Extended>(text, separator);
        if (found.isEmpty())
            found = disagreement<core::Number>(text, separator);
        if (!found.isEmpty())
            QFAIL(qPrintable(found + QStringLiteral(", ") + QString::fromStdString(reference::seedNote())));
    }
}

QTEST_APPLESS_MAIN(TestNumberScan)
#include "tst_numberscan.moc"
