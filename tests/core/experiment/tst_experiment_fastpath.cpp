// The experiment as it runs, its passes before the last one counted without texts, against the
// same passes all through the texts (runExperimentPassesOnText), on seeded random runs: orders 1
// to 3, both number types, integer and real fills, the usual bounds, negative ones and those at
// the edge of the 64-bit reckoning. Compared: the outcome, the generator's state, the
// determinant field, the double field bit for bit, both counts, every cell the grid holds and
// what its observer heard.

#include "core/number/errors.h"
#include "core/experiment/experiment.h"
#include "tests/support/paths.h"
#include "tests/support/grids.h"
#include "tests/support/reference_random.h"

#include <QtTest>

#include <cstring>
#include <string>

namespace {

// Runs on each number type.
constexpr int kRuns = reference::casesOf(500'000);
// Cells compared: beyond the order-3 block, where earlier commands left texts.
constexpr int kLookedAt = 5;

using reference::Random;

std::int32_t drawBound(Random& random)
{
    const auto kind = random.below(100);
    if (kind < 55)
        return std::int32_t(random.between(0, 999));
    if (kind < 70)
        return std::int32_t(random.between(0, 4)); // many zero determinants
    if (kind < 88)
        return std::int32_t(random.between(-99, -1)); // draws over the whole 32-bit range
    static const std::int32_t edges[] = { (1 << 20) - 1, 1 << 20, (1 << 20) + 1, 1 << 21, 65535, 65536, 65537,
        2147483647, -2147483647 - 1 };
    return edges[random.below(std::size(edges))];
}

std::int32_t drawPasses(Random& random)
{
    const auto kind = random.below(100);
    if (kind < 3)
        return std::int32_t(random.between(-2, 1));
    if (kind < 95)
        return std::int32_t(random.between(2, 6));
    return std::int32_t(random.between(7, 100));
}

struct Run {
    core::TextGrid grid;
    gridtest::NotificationCounter heard;
    std::uint32_t semente = 0;
    std::string detText;
    double detTeste = 0;
    std::int32_t qtdInv = 0;
    std::int32_t qtdNInv = 0;
    core::FillOutcome outcome = core::FillOutcome::Filled;
    std::string error; // the message of an error that ended the passes

    core::ExperimentState state() { return { detText, detTeste, qtdInv, qtdNInv }; }

    bool operator==(const Run& other) const
    {
        if (outcome != other.outcome || error != other.error || semente != other.semente
            || detText != other.detText || std::memcmp(&detTeste, &other.detTeste, sizeof detTeste) != 0
            || qtdInv != other.qtdInv || qtdNInv != other.qtdNInv || grid.colCount() != other.grid.colCount()
            || grid.rowCount() != other.grid.rowCount() || heard.cells != other.heard.cells
            || heard.single != other.heard.single)
            return false;
        for (int col = 0; col < kLookedAt; ++col)
            for (int row = 0; row < kLookedAt; ++row)
                if (grid.cell(col, row) != other.grid.cell(col, row))
                    return false;
        return true;
    }

    std::string describe() const
    {
        char value[64];
        std::snprintf(value, sizeof value, "%a", detTeste);
        return "outcome " + std::to_string(int(outcome)) + ", error '" + error + "', semente "
            + std::to_string(semente) + ", detText '" + detText + "', detTeste " + value + ", qtdInv "
            + std::to_string(qtdInv) + ", qtdNInv " + std::to_string(qtdNInv) + ", grid "
            + core::toString(grid) + ", heard " + std::to_string(heard.cells) + "/"
            + std::to_string(heard.single);
    }
};

// What an earlier command may have left: other counts, other cells, other fields.
Run startingRun(Random& random)
{
    Run run;
    run.grid = core::TextGrid(int(random.between(0, 4)), int(random.between(0, 4)));
    for (int cells = int(random.below(4)); cells > 0; --cells)
        run.grid.setCell(int(random.below(kLookedAt)), int(random.below(kLookedAt)), "velho");
    run.semente = random.chance(50) ? std::uint32_t(random.bits()) : std::uint32_t(random.below(20));
    run.detText = random.chance(50) ? "" : "-63";
    run.detTeste = random.chance(50) ? 0.0 : -63.0;
    run.qtdInv = std::int32_t(random.below(10));
    run.qtdNInv = std::int32_t(random.below(10));
    return run;
}

} // namespace

class TestExperimentFastPath : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void silentPassesMatchTextPasses_data();
    void silentPassesMatchTextPasses();
};

void TestExperimentFastPath::initTestCase()
{
    qInfo("%s", reference::seedNote().c_str());
}

void TestExperimentFastPath::silentPassesMatchTextPasses_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("software") << QStringLiteral("software");
    if constexpr (core::kHasX87)
        QTest::newRow("x87") << QStringLiteral("x87");
}

void TestExperimentFastPath::silentPassesMatchTextPasses()
{
    QFETCH(QString, path);
    const auto check = [&]<core::NumberType N>() {
        Random random(21 + std::uint64_t(std::same_as<N, core::Extended>));
        for (int i = 0; i < kRuns; ++i) {
            const int order = random.chance(2) ? int(random.between(-1, 4)) : int(random.between(1, 3));
            const auto typeDraw = random.below(100);
            const core::RandomSettings settings { typeDraw < 48 ? core::RandomType::Integer
                    : typeDraw < 97                             ? core::RandomType::Real
                                                                : core::RandomType::None,
                drawBound(random) };
            const std::int32_t passes = drawPasses(random);
            const char separator = random.chance(50) ? ',' : '.';

            Run fast = startingRun(random);
            Run text = fast;
            fast.grid.setObserver(&fast.heard);
            text.grid.setObserver(&text.heard);
            // Orders other than 1 to 3 count whatever detText holds, which may not be a number.
            try {
                fast.outcome = core::runExperimentPasses<N>(
                    passes, order, fast.grid, settings, fast.semente, separator, fast.state());
            } catch (const core::Error& error) {
                fast.error = error.message();
            }
            try {
                text.outcome = core::runExperimentPassesOnText<N>(
                    passes, order, text.grid, settings, text.semente, separator, text.state());
            } catch (const core::Error& error) {
                text.error = error.message();
            }
            if (!(fast == text))
                QFAIL(("order " + std::to_string(order) + ", type " + std::to_string(int(settings.type))
                    + ", bound " + std::to_string(settings.maxRand) + ", passes " + std::to_string(passes)
                    + ", run " + std::to_string(i) + "; " + reference::seedNote()
                    + "\n fast: " + fast.describe() + "\n text: " + text.describe())
                          .c_str());
        }
    };
    if (path == QLatin1String("software"))
        check.template operator()<core::Extended>();
#if VELQUOR_HAS_X87
    // Outside a template a discarded branch is still compiled: long double is no number type
    // where there is no x87.
    else
        check.template operator()<long double>();
#endif
}

QTEST_APPLESS_MAIN(TestExperimentFastPath)
#include "tst_experiment_fastpath.moc"
