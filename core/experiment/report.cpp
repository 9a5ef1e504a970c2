/*
 * Turns an experiment's summary and the state of its exact count into Portuguese text and into the
 * data of a convergence plot. The details are built once as a list of typed lines, which the plain
 * text and the HTML then render, so both say the same. Sections that divide by the number of
 * passes are built only when there is at least one. The plot goes through two steps:
 * convergencePlot computes the curves and keeps the separator, and shareAxis then chooses the
 * vertical range and labels that axesDescription puts into words. Nothing here changes the summary
 * or keeps state between calls.
 */
#include "core/experiment/report.h"

#include "core/experiment/statistics.h"
#include "core/htmlescape.h"
#include "core/number/numtext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace core {

namespace {

// The minus sign of a negative number, as the texts write it.
const std::string kMinus = "\u2212";

// A number text as the details show it: each hyphen-minus a true minus sign ("−5", "1,2E−15").
std::string withMinusSigns(const std::string& text)
{
    // Built anew rather than replaced in place, since the minus sign takes more bytes than the
    // hyphen it stands for.
    std::string out;
    for (const char c : text)
        out += c == '-' ? kMinus : std::string(1, c);
    return out;
}

std::string integerText(std::int64_t value)
{
    return withMinusSigns(std::to_string(value));
}

std::string int128Text(Int128 value)
{
    // The loop below writes no digit for 0, so it is answered here.
    if (value == 0)
        return "0";
    const bool negative = value < 0;
    std::string digits;
    for (; value != 0; value /= 10) {
        // The remainder takes the sign of the value, so each digit is made positive by itself.
        // Negating the whole value first would overflow for the smallest one. For −120 the digits
        // come out as 0, 2, 1 and are reversed after the minus.
        const int digit = int(value % 10);
        digits.push_back(char('0' + (digit < 0 ? -digit : digit)));
    }
    return (negative ? kMinus : "") + std::string(digits.rbegin(), digits.rend());
}

std::string rationalText(const Rational& value)
{
    // A whole number is shown without its denominator: 6/1 reads "6", while −3/4 reads "−3/4".
    if (value.denominator == 1)
        return int128Text(value.numerator);
    return int128Text(value.numerator) + "/" + int128Text(value.denominator);
}

// Hundredths of a percent, rounded half up from an exact fraction.
std::string percentOfFraction(std::uint64_t numerator, std::uint64_t denominator, char separator)
{
    // Adding half a unit before the truncating division rounds without floating point: 2/3 gives
    // (40000 + 3) / 6 = 6667, shown as 66,67 %. The 128 bits are needed because a 64-bit count
    // times 20000 can overflow. The denominator must not be 0.
    const UInt128 scaled
        = (static_cast<UInt128>(numerator) * 20000 + denominator) / (2 * static_cast<UInt128>(denominator));
    const std::uint64_t hundredths = std::uint64_t(scaled);
    std::string text = std::to_string(hundredths / 100);
    text += separator;
    text += char('0' + hundredths / 10 % 10);
    text += char('0' + hundredths % 10);
    return text + " %";
}

// Tenths, rounded half up: "29,4".
std::string tenthsText(double value, char separator)
{
    // Negative values become 0, which also keeps the remainder below a valid digit.
    const long long tenths = std::llround(std::max(0.0, value) * 10);
    return std::to_string(tenths / 10) + separator + char('0' + tenths % 10);
}

// A whole number in groups of three digits kept apart by no-break spaces: "960 365".
std::string groupedText(std::uint64_t value)
{
    const std::string digits = std::to_string(value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts from the right end, so the first group may be short: 1234567 breaks before the
        // digits at 1 and 4, giving 1, 234 and 567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += "\u00a0";
        out += digits[i];
    }
    return out;
}

// The z of every interval, as many digits as the intervals use.
std::string zText(char separator)
{
    return numberText(Number(kZ95), separator);
}

std::string countText(std::int64_t count, const char* one, const char* many)
{
    // Only exactly 1 takes the singular; 0 takes the plural.
    return integerText(count) + " " + (count == 1 ? one : many);
}

std::string intervalText(const Interval& interval, char separator)
{
    return percentText(interval.low, separator) + " a " + percentText(interval.high, separator);
}

// Needs of greater than 0 and count not negative, since both are cast to unsigned and of is the
// divisor. detailLines ensures the first by skipping these sections when there are no passes.
std::string shareLine(const char* what, std::int32_t count, std::int32_t of, char separator)
{
    return std::string(what) + ": " + integerText(count) + " de " + integerText(of) + " ("
        + percentOfFraction(std::uint64_t(count), std::uint64_t(of), separator)
        + "); IC 95 %: " + intervalText(wilsonInterval(count, of), separator);
}

std::string valuesText(const ExperimentSummary& summary)
{
    const std::int32_t bound = summary.bound;
    std::string values;
    // Sortear reads the bound as unsigned, so −5 acts as 2^32 − 5 and the draws run from 0 to 2^32
    // − 6. Read back as signed, these are all the 32-bit integers except −5 to −1; with −1 the
    // single value −1 is left out.
    if (bound < 0)
        values = "números inteiros de 32 bits de " + integerText(INT32_MIN) + " a " + integerText(INT32_MAX)
            + (bound == -1 ? ", exceto " + integerText(-1)
                           : ", exceto de " + integerText(bound) + " a " + integerText(-1))
            + " (limite negativo " + integerText(bound) + ")";
    else if (bound <= 1)
        values = "o número 0 (limite " + integerText(bound) + ")";
    else
        values = "números inteiros de 0 a " + integerText(bound - 1);
    // fillRandom divides each drawn integer by the order for the real type, so the integer range
    // still describes the draws.
    if (summary.type == RandomType::Real)
        values += ", divididos por " + integerText(summary.order);
    return values;
}

// The closed formula of the order, by the name a student knows it by: "por ad − bc".
std::string byFormula(int order)
{
    // Every order but 2 gets the rule of Sarrus here, which is why drawnLines asks for the name
    // only at orders 2 and 3.
    return order == 2 ? "por ad − bc" : "pela regra de Sarrus";
}

std::string cellsText(const MiscountedPass& shown)
{
    // A matrix with one row is called a cell. Two rows read "linhas (1; 2), (3; 4)"; the semicolon
    // keeps cells apart even when their decimals use a comma.
    std::string text = shown.rows.size() == 1 ? "célula " : "linhas ";
    for (std::size_t r = 0; r < shown.rows.size(); ++r) {
        if (r > 0)
            text += ", ";
        text += "(";
        for (std::size_t c = 0; c < shown.rows[r].size(); ++c)
            text += (c > 0 ? "; " : "") + withMinusSigns(shown.rows[r][c]);
        text += ")";
    }
    return text;
}

std::string exampleText(const MiscountedPass& example)
{
    // Sets the determinant as its text gave it beside the exact fraction, so the reader sees the
    // rounding that changed the verdict.
    return "Matriz nº " + integerText(example.pass) + ": " + cellsText(example) + "; determinante calculado "
        + withMinusSigns(example.detText) + "; exato " + rationalText(example.exactDeterminant);
}

bool fitsTwelveDigits(std::uint64_t value)
{
    return value < 1000000000000ull;
}

std::uint64_t gcd64(std::uint64_t a, std::uint64_t b)
{
    // Euclid's algorithm: 6 and 16 go through (16, 6), (6, 4), (4, 2) and (2, 0), giving 2. With b
    // equal to 0 the result is a.
    while (b != 0) {
        const std::uint64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

double invertibleShare(const MatrixCount& count)
{
    // The subtraction is done on integers, before any rounding to double. The total must not be 0.
    return double(count.total - count.singular) / double(count.total);
}

bool inside(const MatrixCount& count, const Interval& interval)
{
    // Where long double is wider than double, the large counts lose less here. Both ends of the
    // interval count as inside.
    const long double p = (long double)(count.total - count.singular) / (long double)count.total;
    return p >= interval.low && p <= interval.high;
}

void drawnLines(std::vector<DetailLine>& lines, const ExperimentSummary& summary)
{
    using Kind = DetailLine::Kind;
    lines.push_back({ Kind::Heading, "O que foi sorteado" });
    std::string text = countText(summary.passes, "matriz", "matrizes") + " de ordem "
        + integerText(summary.order) + ", tipo " + (summary.type == RandomType::Real ? "real" : "inteiro")
        + ", com " + valuesText(summary) + ".";
    // An order outside 1 to 3 adds no sentence about the determinant.
    if (summary.order == 2 || summary.order == 3)
        text += " O determinante de cada uma foi calculado " + byFormula(summary.order)
            + ", sobre textos de 15 dígitos.";
    else if (summary.order == 1)
        text += " O determinante de cada uma é a própria célula.";
    lines.push_back({ Kind::Text, text });
    // The claim that these are the generator's first matrices holds only for a run from the
    // initial state; otherwise the text promises no more than that the same actions repeat the
    // same draws.
    lines.push_back({ Kind::Text,
        summary.fromStart ? "O gerador parte do mesmo estado a cada execução do programa: estas são as "
                            "primeiras matrizes que "
                            "ele sorteia, as mesmas em toda execução."
                          : "O gerador parte do mesmo estado a cada execução do programa: as mesmas ações "
                            "sorteiam as mesmas "
                            "matrizes em toda execução." });
}

// The estimate with its interval, and how the interval's width goes with the number of matrices.
void estimateLines(std::vector<DetailLine>& lines, const ExperimentSummary& summary, char separator)
{
    using Kind = DetailLine::Kind;
    lines.push_back({ Kind::Heading, "A estimativa" });
    lines.push_back({ Kind::Text,
        shareLine("Contadas como invertíveis", summary.countedInvertible, summary.passes, separator) });
    lines.push_back({ Kind::Text,
        shareLine("Contadas como singulares", summary.passes - summary.countedInvertible, summary.passes,
            separator) });
    // The interval is taken on the counted verdicts, the same figures as the two lines above, not
    // on the exact ones.
    const Interval interval = wilsonInterval(summary.countedInvertible, summary.passes);
    // Half the width, times 100, is the margin in percentage points: an interval from 0.2 to 0.6
    // is shown as ±20,0 p.p.
    if (summary.passes < 30)
        lines.push_back({ Kind::Text,
            "Poucas matrizes: com n pequeno o intervalo é largo (±"
                + tenthsText((interval.high - interval.low) / 2 * 100, separator) + " p.p.)." });
    // Division by the passes relies on detailLines calling this only when there are some.
    const double share = double(summary.countedInvertible) / summary.passes;
    // Margins are given as shares, so 0.01 is one percentage point and 0.001 a tenth of one. The
    // separator is spliced into "0,1" so that the sentence follows the user's decimal sign.
    lines.push_back({ Kind::Text,
        "Para que as duas pontas do IC 95 % fiquem a até 1 ponto percentual de p̂ = "
            + percentText(share, separator) + ", seriam precisas cerca de "
            + groupedText(std::uint64_t(trialsForMargin(share, 0.01)))
            + " matrizes; para 0" + separator + "1 ponto percentual, cerca de "
            + groupedText(std::uint64_t(trialsForMargin(share, 0.001)))
            + " (o menor n cujo intervalo de Wilson, com z = " + zText(separator)
            + " e a mesma p̂, fica todo dentro dessa margem)." });
}

void whatIsTheIntervalLines(std::vector<DetailLine>& lines, const ExperimentSummary& summary, char separator)
{
    using Kind = DetailLine::Kind;
    lines.push_back({ Kind::Heading, "O que é o IC 95 %" });
    // Taken from kZ95 rather than typed into the sentence, so the explanation cannot drift from
    // the z it names.
    const std::string z = zText(separator);
    lines.push_back({ Kind::Text,
        "IC 95 % é o intervalo de confiança de 95 % de Wilson. Com n matrizes, das quais uma proporção p̂ "
        "foi contada como invertível, e z = "
            + z
            + ", ele vai de (p̂ + z²/(2n) − z·√(p̂(1 − p̂)/n + z²/(4n²))) / (1 + z²/n) até o mesmo valor com + "
              "no lugar do − antes de z. Diferente de p̂ ± z·√(p̂(1 − p̂)/n), ele nunca sai de 0 % a 100 % "
              "e não encolhe a um ponto quando todas as matrizes dão o mesmo resultado." });
    lines.push_back({ Kind::Text,
        "O que “95 %” quer dizer: em cerca de 19 de cada 20 experimentos de "
            + countText(summary.passes, "matriz", "matrizes")
            + " com sorteios novos, o intervalo contém a probabilidade verdadeira; em cerca de 1 de cada 20, "
              "ela fica de fora." });
}

void exactnessLines(std::vector<DetailLine>& lines, const ExperimentSummary& summary, char separator)
{
    using Kind = DetailLine::Kind;
    lines.push_back({ Kind::Heading, "Cada matriz decidida com exatidão" });
    lines.push_back({ Kind::Text,
        std::string("Cada matriz sorteada (os inteiros do gerador")
            + (summary.type == RandomType::Real ? ", divididos pela ordem" : "")
            + ") foi decidida também em aritmética exata, sobre inteiros." });
    // Uses the verdicts of the exact arithmetic, so comparing it with the counted share of the
    // estimate shows the net effect of rounding.
    lines.push_back(
        { Kind::Text, shareLine("Invertíveis de fato", summary.trulyInvertible, summary.passes, separator) });
    lines.push_back({ Kind::Text,
        "Singulares contadas como invertíveis: " + integerText(summary.singularCountedInvertible) });
    // Examples must directly follow the count they illustrate, because detailsHtml gathers
    // consecutive examples into one list.
    for (const MiscountedPass& example : summary.singularCountedInvertibleExamples)
        lines.push_back({ Kind::Example, exampleText(example) });
    lines.push_back({ Kind::Text,
        "Invertíveis contadas como singulares: " + integerText(summary.invertibleCountedSingular) });
    for (const MiscountedPass& example : summary.invertibleCountedSingularExamples)
        lines.push_back({ Kind::Example, exampleText(example) });
    // The explanation appears only when at least one matrix was miscounted in either direction.
    if (summary.singularCountedInvertible + summary.invertibleCountedSingular > 0)
        lines.push_back({ Kind::Text,
            "Por quê: o cálculo " + byFormula(summary.order)
                + " trabalhou sobre textos de 15 dígitos, então um determinante que é 0 exatamente pode "
                  "sair como um valor minúsculo diferente de 0 (ou um diferente de 0 arredondar para 0)." });
}

// Why the exact probability fell outside an interval, from what happened: the rounding that
// miscounted, the draws that every run repeats, else chance.
std::string missReason(const ExperimentSummary& summary, bool rounding, char separator)
{
    // The order of the tests matters: rounding explains the miss whether or not the draws repeat,
    // so it comes first. The caller sets it only when the share decided exactly does lie within
    // its own interval.
    if (rounding)
        return "o arredondamento contou errado "
            + countText(
                summary.singularCountedInvertible + summary.invertibleCountedSingular, "matriz", "matrizes")
            + " (veja acima), e a proporção de fato fica dentro do seu intervalo.";
    if (summary.fromStart) {
        std::string reason = "os sorteios se repetem em toda execução, pois o gerador parte sempre do mesmo "
                             "estado; repetir o experimento do início sorteia as mesmas matrizes e erra do "
                             "mesmo modo. A primeira matriz sorteada, "
            + cellsText(summary.firstPass);
        // One matrix weighs 100 / passes percentage points: among 8 matrices a singular first one
        // accounts for 12,5. firstPass is meaningful because exactLines returns earlier when there
        // were no passes.
        if (summary.firstPass.exactDeterminant.numerator == 0)
            reason += ", é singular, e sozinha ela pesa " + tenthsText(100.0 / summary.passes, separator)
                + " p.p. na proporção.";
        else
            reason
                += ", é invertível; esta sequência de sorteios caiu entre os cerca de 1 em 20 casos em que o "
                   "intervalo erra.";
        return reason;
    }
    return "por acaso: um IC 95 % deixa a probabilidade verdadeira de fora em cerca de 1 experimento a cada "
           "20.";
}

void exactLines(std::vector<DetailLine>& lines, const ExperimentSummary& summary,
    const ExactProbability& exact, char separator)
{
    using Kind = DetailLine::Kind;
    lines.push_back({ Kind::Heading, "A probabilidade exata" });
    // Only a finished count goes past this switch; the other states write their line and return,
    // since no probability exists to compare with the intervals.
    switch (exact.state) {
    case ExactProbability::State::Counting:
        // The progress is in thousandths and the division truncates: 437 shows as 43 %, and 999
        // still shows as 99 %.
        lines.push_back({ Kind::Text,
            "probabilidade exata: em cálculo (" + std::to_string(exact.progress / 10) + " %)" });
        return;
    case ExactProbability::State::Unreached:
        // A negative bound has its own reason; otherwise the text blames the bound limit of order
        // 3.
        if (summary.bound < 0)
            lines.push_back({ Kind::Text,
                "Não calculada: com limite negativo os sorteios cobrem quase todos os inteiros de 32 bits, "
                "e a contagem exata não é feita para eles." });
        else
            lines.push_back({ Kind::Text,
                "Não calculada: a contagem exata de ordem 3 vai até o limite "
                    + integerText(kExactBoundOrder3) + "; com o limite " + integerText(summary.bound)
                    + " levaria tempo demais." });
        return;
    case ExactProbability::State::Computed:
        break;
    }
    const MatrixCount& count = exact.count;
    std::uint64_t numerator = count.total - count.singular;
    std::uint64_t denominator = count.total;
    std::string text;
    // With no invertible matrix at all the fraction would say little, so the text gives the cause
    // instead. The branch also keeps a zero numerator away from the reduction below.
    if (numerator == 0) {
        text = "Com o limite " + integerText(summary.bound)
            + " toda entrada é 0: a única matriz possível é a nula, "
            + "e a probabilidade é 0 % (nenhuma matriz de ordem " + integerText(summary.order)
            + " com limite " + integerText(summary.bound) + " é invertível).";
    } else {
        // Reduced first, so that more fractions are short enough to print: 6 invertible out of 16
        // becomes 3/8 = 37,50 %.
        const std::uint64_t g = gcd64(numerator, denominator);
        numerator /= g;
        denominator /= g;
        std::string value = percentOfFraction(numerator, denominator, separator);
        // Both parts must stay below 10^12 for the fraction to be written; past that only the
        // percentage is shown.
        if (fitsTwelveDigits(numerator) && fitsTwelveDigits(denominator))
            value = std::to_string(numerator) + "/" + std::to_string(denominator) + " = " + value;
        text = "Com entradas independentes e uniformes nesses valores (o gerador é tratado como uniforme), "
               "uma "
               "matriz de ordem "
            + integerText(summary.order) + " é invertível com probabilidade " + value + ".";
    }
    lines.push_back({ Kind::Text, text });
    // The exact probability stands without any draws, but the intervals need at least one.
    if (summary.passes <= 0)
        return;

    // Two intervals are tested against the same exact probability: one around the counted share
    // and one around the share decided exactly. Comparing the outcomes is what separates rounding
    // from the luck of the draws.
    const Interval countedInterval = wilsonInterval(summary.countedInvertible, summary.passes);
    const Interval trueInterval = wilsonInterval(summary.trulyInvertible, summary.passes);
    const bool insideCounted = inside(count, countedInterval);
    const bool insideTrue = inside(count, trueInterval);
    const bool miscounted = summary.singularCountedInvertible + summary.invertibleCountedSingular > 0;
    // Rounding is blamed only if some matrix was miscounted and the exact verdicts would have put
    // the probability inside; miscounts alone do not prove that they caused the miss.
    lines.push_back({ Kind::Text,
        insideCounted
            ? "Ela está dentro do IC 95 % da proporção contada."
            : "Ela está fora do IC 95 % da proporção contada (" + intervalText(countedInterval, separator)
                + "). Por quê: " + missReason(summary, miscounted && insideTrue, separator) });
    // The true share misses for the same reasons as the counted one, rounding aside.
    const bool sameReason = !insideCounted && !(miscounted && insideTrue);
    // A reason is needed only when insideTrue is false, and then sameReason just means that the
    // counted interval missed too. If the counted one hit, this miss gets its own explanation,
    // with rounding ruled out because exact verdicts have none.
    lines.push_back({ Kind::Text,
        insideTrue ? "Ela está dentro do IC 95 % da proporção de fato."
                   : "Ela está fora do IC 95 % da proporção de fato (" + intervalText(trueInterval, separator)
                + (sameReason ? "), pelo mesmo motivo."
                              : "). Por quê: " + missReason(summary, false, separator)) });
}

} // namespace

// Unlike percentOfFraction, this starts from a double and first clamps it to 0 to 1, so the text
// never leaves 0,00 % to 100,00 %. A share of 0.0705 becomes 705 hundredths, shown as 7,05 %.
std::string percentText(double share, char separator)
{
    const long long hundredths = std::llround(std::clamp(share, 0.0, 1.0) * 10000);
    std::string text = std::to_string(hundredths / 100);
    text += separator;
    text += char('0' + hundredths / 10 % 10);
    text += char('0' + hundredths % 10);
    return text + " %";
}

std::vector<DetailLine> detailLines(
    const ExperimentSummary& summary, const ExactProbability& exact, char separator)
{
    std::vector<DetailLine> lines;
    drawnLines(lines, summary);
    // The three sections inside divide by the number of passes or build intervals from it, so a
    // run without passes gets one plain sentence instead.
    if (summary.passes > 0) {
        estimateLines(lines, summary, separator);
        whatIsTheIntervalLines(lines, summary, separator);
        exactnessLines(lines, summary, separator);
    } else {
        lines.push_back({ DetailLine::Kind::Text, "Nenhuma matriz foi sorteada." });
    }
    // Called even without passes, as the exact probability depends on the order and the bound, not
    // on the draws.
    exactLines(lines, summary, exact, separator);
    return lines;
}

std::string detailsText(const ExperimentSummary& summary, const ExactProbability& exact, char separator)
{
    std::string text;
    for (const DetailLine& line : detailLines(summary, exact, separator)) {
        // A blank line goes before each heading except one that opens the text.
        if (line.kind == DetailLine::Kind::Heading && !text.empty())
            text += "\n";
        if (line.kind == DetailLine::Kind::Example)
            text += "  ";
        text += line.text;
        text += "\n";
    }
    return text;
}

std::string detailsHtml(const ExperimentSummary& summary, const ExactProbability& exact, char separator)
{
    std::string html;
    // Tracks whether a list is open, so that consecutive examples share one list and the next
    // heading or paragraph closes it.
    bool inList = false;
    for (const DetailLine& line : detailLines(summary, exact, separator)) {
        const bool example = line.kind == DetailLine::Kind::Example;
        if (inList && !example) {
            html += "</ul>";
            inList = false;
        }
        switch (line.kind) {
        case DetailLine::Kind::Heading:
            // Line texts are plain, so they are escaped here, and the markup is added around them
            // afterwards.
            html += "<h3 style=\"margin-top:8px; margin-bottom:4px\">" + htmlEscaped(line.text) + "</h3>";
            break;
        case DetailLine::Kind::Text:
            html += "<p style=\"margin-top:0; margin-bottom:4px\">" + htmlEscaped(line.text) + "</p>";
            break;
        case DetailLine::Kind::Example:
            if (!inList)
                html += "<ul>";
            inList = true;
            html += "<li>" + htmlEscaped(line.text) + "</li>";
            break;
        }
    }
    // Closes a list that an example at the very end would leave open.
    if (inList)
        html += "</ul>";
    return html;
}

ConvergencePlot convergencePlot(
    const ExperimentSummary& summary, const ExactProbability& exact, char separator)
{
    ConvergencePlot plot;
    plot.passes = summary.passes;
    // A negative number of passes counts as none, which keeps the conversion to size_t from giving
    // a huge length.
    const std::size_t n = std::size_t(std::max(summary.passes, 0));
    plot.counted.resize(n);
    plot.low.resize(n);
    plot.high.resize(n);
    // The second curve is filled only when it differs somewhere; an empty truth means that both
    // curves coincide, and shareAxis tests for that.
    const bool differs = summary.runningCounted != summary.runningTrue;
    if (differs)
        plot.truth.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Entry i describes the state after i + 1 passes: 3 invertible among the first 4 gives
        // 0.75 at index 3. Both running vectors need an entry for each pass.
        const double trials = double(i + 1);
        plot.counted[i] = float(summary.runningCounted[i] / trials);
        const Interval interval = wilsonInterval(summary.runningCounted[i], std::int64_t(i + 1));
        plot.low[i] = float(interval.low);
        plot.high[i] = float(interval.high);
        if (differs)
            plot.truth[i] = float(summary.runningTrue[i] / trials);
    }
    // Left empty unless the count is finished, so its presence alone tells the rest of the code
    // that there is an exact value.
    if (exact.state == ExactProbability::State::Computed)
        plot.exact = invertibleShare(exact.count);

    // Guards the divisions by the number of passes in the other branch.
    if (n == 0) {
        plot.description = "Nenhuma matriz foi sorteada.";
    } else {
        plot.description = "Proporção contada como invertível ao fim de "
            + countText(summary.passes, "matriz", "matrizes") + ": "
            + percentText(double(summary.countedInvertible) / summary.passes, separator)
            + "; proporção invertível de fato: "
            + percentText(double(summary.trulyInvertible) / summary.passes, separator) + ".";
    }
    if (plot.exact)
        plot.description += " Probabilidade exata: " + percentText(*plot.exact, separator) + ".";
    else if (exact.state == ExactProbability::State::Counting)
        plot.description += " Probabilidade exata em cálculo.";
    else
        plot.description += " Probabilidade exata não calculada.";
    // shareAxis takes no separator of its own and writes its labels with this one.
    plot.separator = separator;
    return plot;
}

namespace {

// A share as a percentage with `decimals` decimals: "99,5 %".
std::string percentWithDecimals(double share, int decimals, char separator)
{
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Rounds once, in units of the last decimal, so a carry reaches the whole part: 0.9996 with
    // one decimal is 1000 units, shown as 100,0 %.
    const long long units = std::llround(std::clamp(share, 0.0, 1.0) * 100 * double(scale));
    std::string text = std::to_string(units / scale);
    if (decimals > 0) {
        std::string fraction = std::to_string(units % scale);
        // The remainder loses its leading zeros as a number and gets them back here: 9905 units
        // with two decimals give 99 and "5", written as 99,05 %.
        text += separator + std::string(std::size_t(decimals) - fraction.size(), '0') + fraction;
    }
    return text + " %";
}

// The fewest decimals that write every multiple of `step` (a share) as a percentage exactly.
int decimalsOf(double step)
{
    // Multiplies by ten until the percentage is whole: a step of 0.0025 goes 0.25, 2.5, 25 and
    // needs 2 decimals. The tolerance absorbs steps that binary fractions cannot hold exactly, and
    // the search stops at 4.
    int decimals = 0;
    for (double percent = step * 100; decimals < 4; ++decimals, percent *= 10)
        if (std::abs(percent - std::round(percent)) < 1e-6)
            break;
    return decimals;
}

} // namespace

ShareAxis shareAxis(const ConvergencePlot& plot, bool full)
{
    ShareAxis axis;
    double step = 0.25;
    if (!full && plot.passes > 0) {
        const std::size_t n = std::size_t(plot.passes);
        // Starts inverted, so the first value taken sets both ends.
        double low = 1, high = 0;
        auto take = [&](double value) {
            low = std::min(low, value);
            high = std::max(high, value);
        };
        // Skips the first tenth of the passes, whose wide early intervals would stretch the axis.
        // Below 10 passes n / 10 is 0 and nothing is skipped.
        for (std::size_t i = n / 10; i < n; ++i) {
            take(plot.low[i]);
            take(plot.high[i]);
            take(plot.counted[i]);
            if (!plot.truth.empty())
                take(plot.truth[i]);
        }
        if (plot.exact)
            take(*plot.exact);
        // A margin of a tenth of the span on each side, and never less than 0,2 points in all.
        const double margin = std::max((high - low) / 10, (0.002 - (high - low)) / 2);
        // The margin may not push the range past 0 % or 100 %.
        low = std::max(0.0, low - margin);
        high = std::min(1.0, high + margin);
        // Takes the finest step that covers the range in at most 6 divisions. From 0.42 to 0.58, a
        // step of 0.025 needs 8, while 0.05 needs 12 − 8 = 4. The last candidate always fits, as
        // 0.25 covers the whole range in 4.
        for (const double candidate :
            { 0.0005, 0.001, 0.002, 0.0025, 0.005, 0.01, 0.02, 0.025, 0.05, 0.1, 0.2, 0.25 }) {
            step = candidate;
            if (std::ceil(high / step - 1e-9) - std::floor(low / step + 1e-9) <= 6)
                break;
        }
        // Widens the range outwards to whole steps, 0.40 to 0.60 in that example. The 1e-9 keeps
        // an end already on a multiple from moving a full step through rounding error.
        axis.low = std::max(0.0, std::floor(low / step + 1e-9) * step);
        axis.high = std::min(1.0, std::ceil(high / step - 1e-9) * step);
        axis.zoomed = axis.low > 0 || axis.high < 1;
    }
    // Reached for a full axis, for no passes, and when the fitted range turned out to span 0 to 1.
    // In that last case the step chosen above is replaced too, so a whole axis has the same
    // quarter marks each time.
    if (!axis.zoomed) {
        axis.low = 0;
        axis.high = 1;
        step = 0.25;
    }
    const int decimals = decimalsOf(step);
    // Each tick is an integer times the step, so errors do not add up along the axis. Every
    // candidate step divides 1, so an upper end clamped to 1 still gets its tick, and the
    // tolerance keeps the last one from being lost.
    for (long long k = std::llround(axis.low / step); k * step <= axis.high + 1e-9; ++k) {
        axis.ticks.push_back(double(k) * step);
        axis.labels.push_back(percentWithDecimals(double(k) * step, decimals, plot.separator));
    }
    return axis;
}

std::vector<std::int32_t> decades(std::int32_t passes)
{
    std::vector<std::int32_t> marks;
    // The power is 64 bits wide because after 10^9 the next one, 10^10, no longer fits 32 bits.
    // For 2500 passes the marks are 1, 10, 100 and 1000; for 0 or fewer there are none.
    for (std::int64_t power = 1; power <= passes; power *= 10)
        marks.push_back(std::int32_t(power));
    return marks;
}

std::string axesDescription(const ConvergencePlot& plot, const ShareAxis& axis, bool logarithmic)
{
    std::string text = axis.zoomed ? "Eixo vertical ampliado, de " : "Eixo vertical de ";
    // Reads the first and last labels, so the axis must already have been filled by shareAxis.
    text += axis.labels.front() + " a " + axis.labels.back() + "; eixo horizontal ";
    text += logarithmic ? "em escala log" : "linear";
    // Without passes the horizontal axis is still described, as running from 1 to 1.
    return text + ", de 1 a " + integerText(std::max(plot.passes, 1)) + " matrizes.";
}

} // namespace core
