// The portable 128-bit integer that stands in where the compiler has none, against the
// compiler's own on the same operands: products of 64-bit values, their sums and differences,
// and divisions by small and large divisors, as the experiment's exact counts use them.

#include "core/experiment/int128.h"

#include <QObject>
#include <QTest>

#include <cstdint>
#include <random>

class TestInt128 : public QObject {
    Q_OBJECT
private slots:
    void agreesWithTheCompilersOwn();
};

#if defined(__SIZEOF_INT128__)
namespace {

using Native = core::Int128; // the compiler's own here
using Wide = core::WideInteger<true>;

bool same(Wide wide, Native native)
{
    const auto bits = static_cast<core::UInt128>(native);
    return wide.high() == std::uint64_t(bits >> 64) && wide.low() == std::uint64_t(bits);
}

Wide fromHalves(Native value)
{
    const Wide twoTo32(std::uint64_t(1) << 32);
    return Wide(std::int64_t(value >> 64)) * twoTo32 * twoTo32 + Wide(std::uint64_t(value));
}

// Values of every size: small, 32- and 64-bit, and products up to 126 bits, of either sign.
Native draw(std::mt19937_64& random)
{
    const std::int64_t a = std::int64_t(random());
    switch (random() % 4) {
    case 0:
        return Native(a % 100);
    case 1:
        return Native(std::int32_t(a));
    case 2:
        return Native(a);
    default:
        return Native(a) * Native(std::int64_t(random()) >> (random() % 63));
    }
}

} // namespace
#endif

void TestInt128::agreesWithTheCompilersOwn()
{
#if defined(__SIZEOF_INT128__)
    std::mt19937_64 random(128);
    for (int i = 0; i < 200000; ++i) {
        const Native a = draw(random), b = draw(random);
        QVERIFY(same(Wide(std::int64_t(a)), Native(std::int64_t(a))));
        // Built from the halves of the native value, the operands are exact whatever their size.
        const Wide wa = fromHalves(a), wb = fromHalves(b);
        QVERIFY(same(wa, a));
        QVERIFY(same(wb, b));
        QVERIFY(same(wa + wb, a + b));
        QVERIFY(same(wa - wb, a - b));
        QVERIFY(same(-wa, -a));
        QVERIFY(same(Wide(std::int64_t(a)) * Wide(std::int64_t(b)),
            Native(std::int64_t(a)) * Native(std::int64_t(b))));
        QCOMPARE(wa < wb, a < b);
        QCOMPARE(wa == wb, a == b);
        if (b != 0) {
            QVERIFY(same(wa / wb, a / b));
            QVERIFY(same(wa % wb, a % b));
        }
        QVERIFY(same(wa / 10, a / 10));
        QVERIFY(same(wa % 27, a % 27));
    }
#else
    QSKIP("no native 128-bit integer to hold it against");
#endif
}

QTEST_APPLESS_MAIN(TestInt128)
#include "tst_int128.moc"
