// The exact side of the steps beside a continuation past a zero pivot: it follows the row
// exchanges of the elimination it explains, says each stage where one side's pivot is 0 and the
// other's is not, and once the two are two eliminations sets no number of one beside the other's.

#include "core/determinant/elimination.h"
#include "core/determinant/exactvalue.h"
#include "core/steps/analysis.h"
#include "core/steps/plaintext.h"

#include "tests/support/clocale.h"
#include "tests/support/grids.h"
#include "tests/support/paths.h"
#include "tests/support/reference_random.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <string>

using gridtest::gridOf;

namespace {

// Keeps the trace, its analysis and the finished text from one run together, so that a test can
// count phrases in the text against the stages and divergences that the text was made from.
struct Continued {
    core::EliminationTrace trace;
    core::StepsAnalysis analysis;
    QString text;
};

// Takes a grid the whole way to text: trace, continuation with row exchanges, exact determinant,
// analysis, blocks, plain text. N picks the number type for both the trace and its continuation,
// so the two must be given the same one.
template <core::NumberType N = core::Number> Continued continued(const core::TextGrid& grid)
{
    Continued c;
    c.trace = core::continueWithExchanges<N>(
        core::traceDeterminant<N>(std::to_string(grid.colCount()), grid, ','));
    // The exact side starts from the matrix and order held in the trace, not from the grid, so
    // both eliminations begin with the same entries.
    c.analysis = core::analyseSteps(
        c.trace, core::exactDeterminant(c.trace.start, c.trace.order, ',', c.trace.determinant));
    core::StepOptions options;
    options.exactFractions = true;
    c.text = QString::fromStdString(core::stepsPlainText(core::stepBlocks(c.trace, c.analysis, options)));
    return c;
}

// The count comes as Qt's own size type; it is narrowed to int because QCOMPARE wants both sides
// of one type.
int occurrences(const QString& text, const QString& what)
{
    return int(text.count(what));
}

} // namespace

class TestExactSide : public QObject {
    Q_OBJECT
private slots:
    void saysWhereThePivotsPart_data();
    void saysWhereThePivotsPart();
    void everyDivergenceSaidAndNoNumbersPaired();
};

// Fragments of the plain text; "!" before one: it must not be there.
void TestExactSide::saysWhereThePivotsPart_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QStringList>("fragments");
    // One locale writes decimals with a point and the other with a comma. The expected fragments
    // are the same for both, so a text that followed the C locale would fail one of them.
    for (const char* locale : { "en_US.UTF-8", "pt_BR.UTF-8" }) {
        const auto row
            = [locale](const char* name) -> QTestData& { return QTest::addRow("%s, %s", locale, name); };
        // Exactly, after L₁ ↔ L₂ the second pivot is 2 and a₃₃ becomes 1,2 − 0,6 · 2 = 0, while
        // a₄₃ is 1 − 0,05 · 2 = 9/10. Hence the exchange L₃ ↔ L₄, the pivots 2, 2, 9/10, −1/2 and,
        // with two exchanges, det = −9/5. The 15-digit side has 4,45E-17 there and goes on with
        // one exchange.
        row("the exact pivot is 0 at rounding level: its own exchange")
            << locale << "0|2|2|2 / 2|0,2|2|0 / -1|1,1|0,2|0,7 / 0|0,1|1|-0,3"
            << QStringList { "O pivô a₁₁ é 0: operação elementar L₁ ↔ L₂",
                   "No cálculo exato o pivô a₃₃⁽²⁾ é 0 (no de 15 dígitos, 4,45E-17): a eliminação exata "
                   "precisa trocar L₃ ↔ L₄, o que o cálculo de 15 dígitos não fez.",
                   "2 · 2 = 4 (exato: 4)", "!1,80000000000001 (exato:", "!1,77809156287623E-16 (exato:",
                   "!exato: 0; o double guardado",
                   "Na eliminação exata, com as suas trocas de linhas (L₁ ↔ L₂ e L₃ ↔ L₄): det = (−1)^2 · 2 "
                   "· 2 "
                   "· 9/10 · (−1/2) = −9/5.",
                   "det = (−1)^1 · 1,80000000000001 = −1,80000000000001 (1 troca de linhas)",
                   "!As duas eliminações coincidem" };
        // After L₁ ↔ L₂ the pivot is 1 and the exact second column reads 0, 0,3 − 0,3 · 1 = 0 and
        // 0,2 + 0,3 = 0,5. Only the fourth row can give a pivot, so the exchange with the third
        // has to be explained as well.
        row("the row the 15-digit side takes is 0 exactly")
            << locale << "0|0|0,1|1,1 / 1|1|0,3|-0,3 / 0,3|0,3|0|0,7 / -0,3|0,2|2|3"
            << QStringList {
                   "No cálculo exato a entrada a₃₂⁽¹⁾ também é 0, e a troca L₂ ↔ L₃ não daria pivô: "
                   "a eliminação exata precisa trocar L₂ ↔ L₄, o que o cálculo de 15 dígitos não fez."
               };
        // Both rows below are multiples of the first in their first two columns (−3 and −0,3
        // times), so a₂₂ and a₃₂ are 0 exactly and no exchange can help. With no exact product to
        // show, "(exato:" must be missing altogether.
        row("the exact column is 0 below the pivot")
            << locale << "-1|-1|0,7 / 3|3|0,7 / 0,3|0,3|1"
            << QStringList {
                   "O cálculo exato para aqui: o pivô exato a₂₂⁽¹⁾ é 0, e toda a coluna abaixo dele "
                   "também; a entrada que o de 15 dígitos traz com a troca L₂ ↔ L₃ é só arredondamento.",
                   "!(exato:"
               };
        // The first column is all zeros, so both sides stop at a₁₁ and the sentence about the two
        // differing must not appear.
        row("both columns 0 below the pivot")
            << locale << "0|1|2 / 0|3|4 / 0|5|7"
            << QStringList { "O cálculo exato para aqui: o pivô exato a₁₁ é 0, como no de 15 dígitos",
                   "!e o de 15 dígitos não" };
        // Whole numbers leave no rounding: a₂₂ is 1 − 1 = 0 on both sides and a₃₂ is 1. With the
        // same exchange and the same entries, no sentence on a separate exact elimination may
        // appear.
        row("the same exchanges on both sides")
            << locale << "1|1|1 / 1|1|2 / 1|2|3"
            << QStringList { "O pivô a₂₂⁽¹⁾ é 0: operação elementar L₂ ↔ L₃", "1 · 1 = 1 (exato: 1)",
                   "As duas eliminações coincidem em todas as entradas.", "!Na eliminação exata",
                   "!No cálculo exato" };
    }
}

void TestExactSide::saysWhereThePivotsPart()
{
    QFETCH(QString, locale);
    QFETCH(QString, rows);
    QFETCH(QStringList, fragments);
    const localetest::CLocale under(locale.toStdString());
    QVERIFY2(under.ok(), qPrintable(locale));
    // The lambda is run for the number types that eachPath supplies. A failing QVERIFY returns
    // from the lambda only, not from the test function.
    pathtest::eachPath([&]<core::NumberType N>() {
        const Continued c = continued<N>(gridOf(rows));
        // Without this check a row that was not continued could still pass its "!" fragments,
        // merely because the text lacks them.
        QVERIFY(c.trace.continued);
        for (const QString& fragment : fragments) {
            const bool absent = fragment.startsWith(QLatin1Char('!'));
            // A plain fragment passes when it is found, a marked one when it is not: for
            // "!(exato:" the search is for "(exato:", and not found (false) != absent (true)
            // holds.
            QVERIFY2(c.text.contains(absent ? fragment.mid(1) : fragment) != absent,
                qPrintable(fragment + QStringLiteral("\n\n") + c.text));
        }
    });
}

// Seeded grids of small decimals that stop at a zero pivot, continued: every stage where the
// pivots part is said, and once they part no line sets an exact number beside a 15-digit one.
void TestExactSide::everyDivergenceSaidAndNoNumbersPaired()
{
    reference::Random random(32);
    // Mostly decimals with no finite binary form, such as 0,1 and 0,3, so that a difference that
    // is exactly 0 can leave a residue on the 15-digit side.
    static const char* const values[]
        = { "0", "1", "2", "-1", "0,1", "0,2", "0,3", "0,7", "1,1", "-0,3", "0,6", "3" };
    int parted = 0;
    for (int i = 0; i < reference::casesOf(20'000); ++i) {
        const int n = int(random.between(3, 4));
        core::TextGrid grid(n, n);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                grid.setCell(c, r, values[random.below(std::size(values))]);
        // A zero in the first cell makes a stop at the first pivot more frequent among the grids.
        if (random.chance(50))
            grid.setCell(0, 0, "0");
        const core::EliminationTrace stopped = core::traceDeterminant(std::to_string(n), grid, ',');
        if (stopped.failure != core::TraceFailure::ZeroPivot || stopped.inProduct)
            continue;
        const Continued c = continued(grid);
        const core::ExactSide& side = c.analysis.side;
        if (!side.shown)
            continue;
        const std::string where = gridtest::shown(grid).toStdString() + "; " + reference::seedNote() + "\n\n"
            + c.text.toStdString();
        int said = 0;
        // A divergence with an exact zero and no row to exchange with is left out: that one is the
        // early stop, which has its own sentence and is counted below.
        for (const core::ExactDivergence& d : side.elimination.divergences)
            said += !d.exactZero || d.exchangeWith >= 0 ? 1 : 0;
        // A zero pivot numbered at or past the trace's stages does not count as an early stop, and
        // no "para aqui" is then expected.
        const bool stoppedEarly = side.elimination.zeroPivot >= 0
            && std::size_t(side.elimination.zeroPivot) < c.trace.stages.size();
        QVERIFY2(occurrences(c.text, QStringLiteral("No cálculo exato "))
                    + occurrences(c.text, QStringLiteral("No cálculo de 15 dígitos o pivô"))
                == said,
            where.c_str());
        QCOMPARE(occurrences(c.text, QStringLiteral("O cálculo exato para aqui")), stoppedEarly ? 1 : 0);
        // Before the stages part, each multiplier and each partial product has its exact one; after, none.
        int notes = 0;
        // The smallest of three limits ends the sum: the trace's stages, the stage where the sides
        // part, and the stages the exact side reached. Every operation in the stages before it
        // adds one expected note.
        for (std::size_t s = 0;
             s < c.trace.stages.size() && s < side.parted && s < side.elimination.stages.size(); ++s)
            notes += int(c.trace.stages[s].operations.size());
        QVERIFY2(occurrences(c.text, QStringLiteral("; exato: ")) == notes, where.c_str());
        // An exact zero pivot leaves no product to pair. Otherwise the partial products are paired
        // up to the parting: parted = 2 with 3 partials gives 2 notes. They open with a bracket
        // and the multipliers' notes with a semicolon, so the two counts do not mix.
        const int products
            = side.elimination.zeroPivot >= 0 ? 0 : int(std::min(side.parted, c.trace.partials.size()));
        QVERIFY2(occurrences(c.text, QStringLiteral(" (exato: ")) == products, where.c_str());
        // The exact determinant gets a line of its own only when the sides part within the stages
        // and the exact elimination still has all its pivots.
        const bool ownLine = side.parted < c.trace.stages.size() && side.elimination.zeroPivot < 0;
        QVERIFY2(c.text.contains(QStringLiteral("Na eliminação exata, ")) == ownLine, where.c_str());
        parted += side.parted < c.trace.stages.size() ? 1 : 0;
    }
    // The log shows how many of the random grids reached the parted case, along with the seed
    // note.
    qInfo("%d continuations parted, %s", parted, reference::seedNote().c_str());
}

QTEST_APPLESS_MAIN(TestExactSide)
#include "tst_exactside.moc"
