#include "core/experiment/report.h"

#include "core/htmlescape.h"
#include "core/number/numtext.h"
#include "core/experiment/statistics.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

std::string int128Text(Int128 value)
{
    if (value == 0)
        return "0";
    const bool negative = value < 0;
    std::string digits;
    for (; value != 0; value /= 10) {
        const int digit = int(value % 10);
        digits.push_back(char('0' + (digit < 0 ? -digit : digit)));
    }
    if (negative)
        digits.push_back('-');
    return { digits.rbegin(), digits.rend() };
}

std::string rationalText(const Rational& value)
{
    if (value.denominator == 1)
        return int128Text(value.numerator);
    return int128Text(value.numerator) + "/" + int128Text(value.denominator);
}

// Hundredths of a percent, rounded half up from an exact fraction.
std::string percentOfFraction(std::uint64_t numerator, std::uint64_t denominator, char separator)
{
    const UInt128 scaled
        = (static_cast<UInt128>(numerator) * 20000 + denominator) / (2 * static_cast<UInt128>(denominator));
    const std::uint64_t hundredths = std::uint64_t(scaled);
    std::string text = std::to_string(hundredths / 100);
    text += separator;
    text += char('0' + hundredths / 10 % 10);
    text += char('0' + hundredths % 10);
    return text + " %";
}

std::string countText(std::int64_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string shareLine(const char* what, std::int32_t count, std::int32_t of, char separator)
{
    const Interval interval = wilsonInterval(count, of);
    return std::string(what) + ": " + std::to_string(count) + " de " + std::to_string(of) + " ("
        + percentOfFraction(std::uint64_t(count), std::uint64_t(of), separator) + "); IC 95 %: "
        + percentText(interval.low, separator) + " a " + percentText(interval.high, separator);
}

std::string valuesText(const ExperimentSummary& summary)
{
    const std::int32_t bound = summary.bound;
    std::string values;
    if (bound < 0)
        values = "números inteiros de 32 bits de −2147483648 a 2147483647"
            + (bound == -1 ? std::string(", exceto −1") : ", exceto de " + std::to_string(bound) + " a −1")
            + " (limite negativo " + std::to_string(bound) + ")";
    else if (bound <= 1)
        values = "o número 0 (limite " + std::to_string(bound) + ")";
    else
        values = "números inteiros de 0 a " + std::to_string(bound - 1);
    if (summary.type == RandomType::Real)
        values += ", divididos por " + std::to_string(summary.order);
    return values;
}

std::string exampleText(const MiscountedPass& example)
{
    std::string text = "Matriz nº " + std::to_string(example.pass) + ": ";
    text += example.rows.size() == 1 ? "célula " : "linhas ";
    for (std::size_t r = 0; r < example.rows.size(); ++r) {
        if (r > 0)
            text += ", ";
        text += "(";
        for (std::size_t c = 0; c < example.rows[r].size(); ++c)
            text += (c > 0 ? "; " : "") + example.rows[r][c];
        text += ")";
    }
    return text + "; determinante calculado " + example.detText + "; exato "
        + rationalText(example.exactDeterminant);
}

bool fitsTwelveDigits(std::uint64_t value)
{
    return value < 1000000000000ull;
}

std::uint64_t gcd64(std::uint64_t a, std::uint64_t b)
{
    while (b != 0) {
        const std::uint64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

bool inside(const MatrixCount& count, const Interval& interval)
{
    const long double p = (long double)(count.total - count.singular) / (long double)count.total;
    return p >= interval.low && p <= interval.high;
}

void exactLines(std::vector<DetailLine>& lines, const ExperimentSummary& summary,
    const ExactProbability& exact, char separator)
{
    using Kind = DetailLine::Kind;
    lines.push_back({ Kind::Heading, "Probabilidade exata" });
    switch (exact.state) {
    case ExactProbability::State::Counting:
        lines.push_back({ Kind::Text,
            "Contando as matrizes de ordem 3 exatamente… " + std::to_string(exact.progress / 10) + " %" });
        return;
    case ExactProbability::State::Unreached:
        if (summary.bound < 0)
            lines.push_back({ Kind::Text,
                "Não calculada: com limite negativo os sorteios cobrem quase todos os inteiros de 32 bits, "
                "e a contagem exata não é feita para eles." });
        else
            lines.push_back({ Kind::Text,
                "Não calculada: a contagem exata de ordem 3 vai até o limite "
                    + std::to_string(kExactBoundOrder3) + "; com o limite " + std::to_string(summary.bound)
                    + " levaria tempo demais." });
        return;
    case ExactProbability::State::Computed:
        break;
    }
    const MatrixCount& count = exact.count;
    std::uint64_t numerator = count.total - count.singular;
    std::uint64_t denominator = count.total;
    const std::uint64_t g = gcd64(numerator, denominator);
    numerator /= g;
    denominator /= g;
    std::string value = percentOfFraction(numerator, denominator, separator);
    if (fitsTwelveDigits(numerator) && fitsTwelveDigits(denominator))
        value = std::to_string(numerator) + "/" + std::to_string(denominator) + " = " + value;
    std::string text = "Com entradas independentes e uniformes nesses valores (o gerador é tratado como "
                       "uniforme), uma matriz de ordem "
        + std::to_string(summary.order) + " é inversível com probabilidade " + value + ".";
    if (summary.bound <= 1)
        text += " Todas as entradas são 0: toda matriz é nula.";
    lines.push_back({ Kind::Text, text });
    if (summary.passes <= 0)
        return;

    const Interval countedInterval = wilsonInterval(summary.countedInvertible, summary.passes);
    const Interval trueInterval = wilsonInterval(summary.trulyInvertible, summary.passes);
    const bool insideCounted = inside(count, countedInterval);
    const bool insideTrue = inside(count, trueInterval);
    const bool miscounted = summary.singularCountedInvertible + summary.invertibleCountedSingular > 0;
    std::string counted = insideCounted
        ? "Dentro do IC 95 % da proporção contada."
        : "Fora do IC 95 % da proporção contada (" + percentText(countedInterval.low, separator) + " a "
            + percentText(countedInterval.high, separator) + ")";
    if (!insideCounted) {
        if (miscounted && insideTrue)
            counted += ": o arredondamento desviou a contagem.";
        else if (summary.passes < 100)
            counted += ": " + countText(summary.passes, "matriz é pouco", "matrizes são poucas") + ".";
        else
            counted += ": um IC 95 % deixa o valor exato de fora em cerca de 1 experimento a cada 20.";
    }
    lines.push_back({ Kind::Text, counted });
    lines.push_back({ Kind::Text,
        insideTrue ? "Dentro do IC 95 % da proporção de fato."
                   : "Fora do IC 95 % da proporção de fato (" + percentText(trueInterval.low, separator)
                + " a " + percentText(trueInterval.high, separator) + ")." });
}

} // namespace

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
    using Kind = DetailLine::Kind;
    std::vector<DetailLine> lines;
    lines.push_back({ Kind::Heading, "O que foi sorteado" });
    lines.push_back({ Kind::Text,
        countText(summary.passes, "matriz", "matrizes") + " de ordem " + std::to_string(summary.order)
            + ", tipo " + (summary.type == RandomType::Real ? "real" : "inteiro") + ", com "
            + valuesText(summary) + "." });

    if (summary.passes > 0) {
        lines.push_back({ Kind::Heading, "Estimativa" });
        lines.push_back({ Kind::Text,
            shareLine("Contadas inversíveis", summary.countedInvertible, summary.passes, separator) });
        lines.push_back({ Kind::Text,
            shareLine("Contadas singulares", summary.passes - summary.countedInvertible, summary.passes,
                separator) });

        lines.push_back({ Kind::Heading, "A verdade de cada matriz" });
        lines.push_back({ Kind::Text,
            std::string("Cada matriz sorteada (os inteiros do gerador")
                + (summary.type == RandomType::Real ? ", divididos pela ordem" : "")
                + ") foi decidida em aritmética exata." });
        lines.push_back({ Kind::Text,
            shareLine("Inversíveis de fato", summary.trulyInvertible, summary.passes, separator) });
        lines.push_back({ Kind::Text,
            "Singulares contadas como inversíveis: " + std::to_string(summary.singularCountedInvertible) });
        for (const MiscountedPass& example : summary.singularCountedInvertibleExamples)
            lines.push_back({ Kind::Example, exampleText(example) });
        lines.push_back({ Kind::Text,
            "Inversíveis contadas como singulares: " + std::to_string(summary.invertibleCountedSingular) });
        for (const MiscountedPass& example : summary.invertibleCountedSingularExamples)
            lines.push_back({ Kind::Example, exampleText(example) });
        if (summary.singularCountedInvertible + summary.invertibleCountedSingular > 0)
            lines.push_back({ Kind::Text,
                "Por quê: a fórmula fechada trabalhou sobre textos de 15 dígitos, então uma soma que é 0 "
                "exatamente pode sair como um valor minúsculo diferente de 0 (ou uma soma diferente de 0 "
                "arredondar para 0)." });
    } else {
        lines.push_back({ Kind::Text, "Nenhuma matriz foi sorteada." });
    }
    exactLines(lines, summary, exact, separator);
    return lines;
}

std::string detailsText(const ExperimentSummary& summary, const ExactProbability& exact, char separator)
{
    std::string text;
    for (const DetailLine& line : detailLines(summary, exact, separator)) {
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
    bool inList = false;
    for (const DetailLine& line : detailLines(summary, exact, separator)) {
        const bool example = line.kind == DetailLine::Kind::Example;
        if (inList && !example) {
            html += "</ul>";
            inList = false;
        }
        switch (line.kind) {
        case DetailLine::Kind::Heading:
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
    if (inList)
        html += "</ul>";
    return html;
}

ConvergencePlot convergencePlot(
    const ExperimentSummary& summary, const ExactProbability& exact, char separator)
{
    ConvergencePlot plot;
    plot.passes = summary.passes;
    const std::size_t n = std::size_t(std::max(summary.passes, 0));
    plot.counted.resize(n);
    plot.low.resize(n);
    plot.high.resize(n);
    const bool differs = summary.runningCounted != summary.runningTrue;
    if (differs)
        plot.truth.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double trials = double(i + 1);
        plot.counted[i] = float(summary.runningCounted[i] / trials);
        const Interval interval = wilsonInterval(summary.runningCounted[i], std::int64_t(i + 1));
        plot.low[i] = float(interval.low);
        plot.high[i] = float(interval.high);
        if (differs)
            plot.truth[i] = float(summary.runningTrue[i] / trials);
    }
    if (exact.state == ExactProbability::State::Computed)
        plot.exact = double(exact.count.total - exact.count.singular) / double(exact.count.total);

    if (n == 0) {
        plot.description = "Nenhuma matriz foi sorteada.";
    } else {
        plot.description = "Proporção contada inversível ao fim de "
            + countText(summary.passes, "matriz", "matrizes") + ": "
            + percentText(double(summary.countedInvertible) / summary.passes, separator)
            + "; proporção inversível de fato: "
            + percentText(double(summary.trulyInvertible) / summary.passes, separator) + ".";
    }
    plot.description += plot.exact ? " Probabilidade exata: " + percentText(*plot.exact, separator) + "."
                                   : " Probabilidade exata não calculada.";
    return plot;
}

} // namespace core
