#include "core/determinant/exactvalue.h"
#include "core/practice/practice.h"

#include "core/number/numberscan.h"
#include "core/steps/notation.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace core {

namespace {

const std::string kMinus = "\u2212";

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A value in a formula, with the typographic minus.
std::string math(const mpq_class& value)
{
    std::string text = fractionText(value);
    if (!text.empty() && text[0] == '-')
        text.replace(0, 1, kMinus);
    return text;
}

// A value as an operand of a product or a quotient: in parentheses when negative or a fraction.
std::string operand(const mpq_class& value)
{
    const std::string text = math(value);
    return sgn(value) < 0 || value.get_den() != 1 ? "(" + text + ")" : text;
}

std::string quoted(std::string_view text)
{
    return "\u201C" + std::string(text) + "\u201D";
}

// The digits after the separator, less the exponent: the decimal places a number text writes;
// 0 for an integer, or a text that is no decimal.
long decimalPlaces(std::string_view text, char separator)
{
    NumberParts parts;
    if (text.find(separator) == std::string_view::npos || !scanNumber(text, separator, parts))
        return 0;
    return long(parts.fraction.size()) - parts.exponent;
}

// |value − expected| below one unit of the text's last decimal place.
bool approximates(std::string_view text, char separator, const mpq_class& value, const mpq_class& expected)
{
    if (text.find('/') != std::string_view::npos)
        return false;
    const long places = decimalPlaces(text, separator);
    if (places < 1 || places > 1000)
        return false;
    mpz_class unit;
    mpz_ui_pow_ui(unit.get_mpz_t(), 10, static_cast<unsigned long>(places));
    const mpq_class difference = abs(value - expected);
    return difference * unit < 1;
}

// Checks one text against its value. An empty text is Blank when optional, else Unreadable.
EntryCheck checked(std::string name, const std::string& typed, const mpq_class& expected, std::string hint,
    char separator, bool optional)
{
    EntryCheck entry;
    entry.name = std::move(name);
    entry.typed = typed;
    entry.expected = expected;
    entry.expectedText = fractionText(expected);
    entry.hint = std::move(hint);
    if (trimmed(typed).empty()) {
        entry.mark = optional ? Mark::Blank : Mark::Unreadable;
        if (!optional)
            entry.note = entry.name + " está em branco";
        return entry;
    }
    const auto value = readAnswer(typed, separator);
    if (!value) {
        entry.mark = Mark::Unreadable;
        entry.note = quoted(trimmed(typed)) + " não é um número";
    } else if (*value == expected) {
        entry.mark = Mark::Right;
    } else if (approximates(trimmed(typed), separator, *value, expected)) {
        entry.mark = Mark::Approximate;
        entry.note = "aproximada: o valor exato é " + math(expected);
    } else {
        entry.mark = Mark::Wrong;
        entry.note = "errada: o valor certo é " + math(expected);
    }
    return entry;
}

// Columns padded to their widest text, counted in characters.
std::string table(const std::vector<std::string>& cells, int n, const char* indent)
{
    const auto width = [](const std::string& s) {
        return std::size_t(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    std::vector<std::size_t> widths(std::size_t(n), 1);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], width(cells[std::size_t(r * n + c)]));
    std::string out;
    for (int r = 0; r < n; ++r) {
        out += indent;
        for (int c = 0; c < n; ++c) {
            const std::string& cell = cells[std::size_t(r * n + c)];
            out += std::string(widths[std::size_t(c)] - width(cell) + (c > 0 ? 2 : 0), ' ') + cell;
        }
        out += '\n';
    }
    return out;
}

std::vector<std::string> texts(const std::vector<mpq_class>& values)
{
    std::vector<std::string> out;
    out.reserve(values.size());
    for (const mpq_class& v : values)
        out.push_back(math(v));
    return out;
}

std::string plural(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::optional<mpq_class> readAnswer(std::string_view text, char separator)
{
    text = trimmed(text);
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return readExactNumber(text, separator);
    if (text.find('/', slash + 1) != std::string_view::npos)
        return std::nullopt;
    const auto numerator = readExactNumber(trimmed(text.substr(0, slash)), separator);
    const auto denominator = readExactNumber(trimmed(text.substr(slash + 1)), separator);
    if (!numerator || !denominator || sgn(*denominator) == 0)
        return std::nullopt;
    return mpq_class(*numerator / *denominator);
}

EntryCheck checkEntry(std::string name, const std::string& typed, const mpq_class& expected, std::string hint,
    char separator, bool optional)
{
    return checked(std::move(name), typed, expected, std::move(hint), separator, optional);
}

std::string fractionText(const mpq_class& value)
{
    return value.get_str();
}

std::string markWord(Mark mark)
{
    switch (mark) {
    case Mark::Right:
        return "certa";
    case Mark::Wrong:
        return "errada";
    case Mark::Approximate:
        return "aproximada";
    case Mark::Unreadable:
        return "ilegível";
    case Mark::Blank:
        break;
    }
    return "em branco";
}

std::string EntryCheck::line() const
{
    std::string out = name + ": " + markWord(mark);
    if (!typed.empty())
        out += " (" + quoted(trimmed(typed)) + ")";
    if (!note.empty() && mark != Mark::Wrong)
        out += ", " + note;
    return out + "; " + hint;
}

std::string StageCheck::count() const
{
    const int n = int(entries.size());
    std::string out;
    if (wrongEntries == 0 && approximateEntries == 0)
        out = "Todas as " + std::to_string(n) + " entradas certas";
    else if (wrongEntries == 0)
        out = "Nenhuma entrada errada";
    else
        out = std::to_string(wrongEntries) + " de " + std::to_string(n) + " entradas erradas";
    if (approximateEntries > 0)
        out += ", " + plural(approximateEntries, "aproximada", "aproximadas");
    int filled = 0;
    for (const EntryCheck& m : multipliers)
        filled += m.mark != Mark::Blank ? 1 : 0;
    if (wrongMultipliers > 0)
        out += "; " + std::to_string(wrongMultipliers) + " de " + std::to_string(filled) + " multiplicadores "
            + (wrongMultipliers == 1 ? "errado" : "errados");
    return out;
}

Practice::Practice(std::vector<mpq_class> matrix, int order, PracticeRules rules)
    : order_(order < 0 ? 0 : order)
    , rules_(rules)
    , start_(std::move(matrix))
{
    start_.resize(std::size_t(order_ * order_));
    if (rules_.digits > 0)
        for (mpq_class& entry : start_)
            entry = roundToDigits(entry, rules_.digits, rules_.rounding);
    if (stageCount() > 0)
        enter(start_);
}

void Practice::enter(std::vector<mpq_class> before)
{
    const int n = order_;
    const int k = int(stages_.size());
    Stage s;
    s.zeroPivot = sgn(before[std::size_t(k * n + k)]) == 0;
    s.pivotChoice = rules_.partialPivoting;
    if (!s.zeroPivot && !s.pivotChoice)
        s.expected = eliminateStage(before, n, k, -1, rules_.digits, rules_.rounding);
    s.before = std::move(before);
    s.wrongOnce.assign(std::size_t(n * n + n - 1 - k), false);
    s.answer.entries.resize(std::size_t(n * n));
    for (std::size_t i = 0; i < s.answer.entries.size(); ++i)
        s.answer.entries[i] = valueText(s.before[i]);
    s.answer.multipliers.resize(std::size_t(n - 1 - k));
    stages_.push_back(std::move(s));
}

bool Practice::atEnd() const
{
    return zeroColumn_ || current_ >= stageCount();
}

bool Practice::exchangePending() const
{
    return !atEnd() && (stage().zeroPivot || stage().pivotChoice) && !stage().exchangeDone;
}

std::string Practice::valueText(const mpq_class& value) const
{
    return rules_.digits > 0 ? digitsText(value, rules_.digits, rules_.separator) : fractionText(value);
}

// In t digits, a value one unit off in the last digit of the right one: a rounding that went the
// other way, or a truncation where the arithmetic rounds.
void Practice::noteLastDigit(EntryCheck& entry) const
{
    if (rules_.digits == 0 || (entry.mark != Mark::Wrong && entry.mark != Mark::Approximate))
        return;
    const std::optional<mpq_class> typed = readAnswer(entry.typed, rules_.separator);
    if (!typed || sgn(entry.expected) == 0)
        return;
    // One unit of the t-th significant digit of the right value.
    const std::string written = digitsText(abs(entry.expected), rules_.digits, '.');
    const std::size_t e = written.find('E');
    long exponent = e == std::string::npos ? 0 : std::stol(written.substr(e + 1));
    const std::string mantissa = written.substr(0, e);
    const std::size_t point = mantissa.find('.');
    exponent -= point == std::string::npos ? 0 : long(mantissa.size() - point - 1);
    mpq_class unit = 1;
    mpz_class ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    unit = exponent < 0 ? mpq_class(1, ten) : mpq_class(ten);
    unit.canonicalize();
    if (abs(mpq_class(*typed - entry.expected)) != unit)
        return;
    entry.mark = Mark::Approximate; // near, and said so in its line
    entry.note = "arredondamento no último dígito: o certo é " + valueText(entry.expected);
}

bool Practice::choosingPivot() const
{
    return exchangePending() && stage().pivotChoice;
}

std::vector<int> Practice::exchangeCandidates() const
{
    std::vector<int> rows;
    if (atEnd())
        return rows;
    const int n = order_, k = current_;
    for (int r = stage().pivotChoice ? k : k + 1; r < n; ++r)
        if (stage().pivotChoice || sgn(stage().before[std::size_t(r * n + k)]) != 0)
            rows.push_back(r);
    return rows;
}

int Practice::largestBelow() const
{
    const int n = order_, k = current_;
    const std::vector<mpq_class>& b = stage().before;
    int best = k;
    for (int r = k + 1; r < n; ++r)
        if (cmp(abs(b[std::size_t(r * n + k)]), abs(b[std::size_t(best * n + k)])) > 0)
            best = r;
    return sgn(b[std::size_t(best * n + k)]) == 0 ? -1 : best;
}

// Partial pivoting: the row of the largest |aᵢₖ| is right, -1 when the column is 0 from the pivot down.
ExchangeCheck Practice::choosePivotRow(int row)
{
    ExchangeCheck result;
    const int n = order_, k = current_;
    Stage& s = stage();
    const int best = largestBelow();
    const std::string largest = best < 0 ? std::string()
                                         : "o maior |" + entryName(kIndexI, k) + "| é "
            + math(abs(s.before[std::size_t(best * n + k)])) + ", na linha " + std::to_string(best + 1);
    result.right = row == best;
    if (!result.right) {
        result.message = best < 0 ? "Errado: a coluna " + std::to_string(k + 1) + " é 0 do pivô para baixo."
                                  : "Errado: " + largest + ".";
        ++s.wrongExchanges;
        return result;
    }
    s.exchangeDone = true;
    if (best < 0) {
        zeroColumn_ = true;
        result.message = "Certo: a coluna " + std::to_string(k + 1)
            + " é 0 do pivô para baixo; nenhuma troca ajuda, e o determinante é 0.";
        return result;
    }
    s.exchange = best == k ? -1 : best;
    s.expected = eliminateStage(s.before, n, k, s.exchange, rules_.digits, rules_.rounding);
    // The answer starts from the rows as exchanged.
    const std::vector<mpq_class> exchanged = before();
    for (std::size_t i = 0; i < s.answer.entries.size(); ++i)
        s.answer.entries[i] = valueText(exchanged[i]);
    result.message = "Certo: " + largest
        + (s.exchange < 0 ? std::string(": o pivô fica onde está.")
                          : "; " + rowName(k) + " \u2194 " + rowName(best)
                    + ", e o determinante troca de sinal.");
    return result;
}

ExchangeCheck Practice::chooseExchange(int row)
{
    ExchangeCheck result;
    if (!exchangePending())
        return result;
    if (stage().pivotChoice)
        return choosePivotRow(row);
    const int n = order_, k = current_;
    Stage& s = stage();
    const std::vector<int> candidates = exchangeCandidates();
    const std::string pivot = entryName(k, k);
    if (row < 0) {
        result.right = candidates.empty();
        if (result.right) {
            zeroColumn_ = true;
            s.exchangeDone = true;
            result.message = "Certo: a coluna " + std::to_string(k + 1)
                + " é 0 do pivô para baixo; nenhuma troca ajuda, e o determinante é 0.";
        } else {
            result.message = "Errado: " + entryName(candidates.front(), k) + " = "
                + math(s.before[std::size_t(candidates.front() * n + k)]) + " não é 0; troque " + rowName(k)
                + " com uma linha abaixo cuja entrada na coluna " + std::to_string(k + 1) + " não seja 0.";
        }
    } else if (std::find(candidates.begin(), candidates.end(), row) != candidates.end()) {
        result.right = true;
        s.exchange = row;
        s.exchangeDone = true;
        s.expected = eliminateStage(s.before, n, k, row, rules_.digits, rules_.rounding);
        result.message = "Certo: " + rowName(k) + " \u2194 " + rowName(row) + "; o novo pivô é " + pivot
            + " = " + math(s.expected.after[std::size_t(k * n + k)])
            + ". Cada troca muda o sinal do determinante.";
    } else {
        result.message = "Errado: " + entryName(row, k) + " também é 0, e o pivô continuaria 0.";
    }
    if (!result.right)
        ++s.wrongExchanges;
    return result;
}

std::vector<mpq_class> Practice::before() const
{
    if (zeroColumn_)
        return stage().before; // the stage that found its column 0 below the pivot
    if (atEnd())
        return stages_.empty() ? start_ : stages_.back().expected.after;
    std::vector<mpq_class> m = stage().before;
    const int n = order_, k = current_;
    if (stage().exchange >= 0)
        for (int c = 0; c < n; ++c)
            std::swap(m[std::size_t(k * n + c)], m[std::size_t(stage().exchange * n + c)]);
    return m;
}

const ExactEliminationStage& Practice::expected() const
{
    return stage().expected;
}

std::string Practice::title() const
{
    if (atEnd())
        return "O determinante";
    const int n = order_, k = current_;
    std::string out = "Etapa " + std::to_string(k + 1) + " de " + std::to_string(stageCount()) + ": pivô "
        + entryName(k, k) + " = " + math(before()[std::size_t(k * n + k)]);
    if (stage().exchange >= 0)
        out += " (" + rowName(k) + " \u2194 " + rowName(stage().exchange) + ")";
    return out;
}

std::vector<std::string> Practice::multiplierNames() const
{
    std::vector<std::string> names;
    if (atEnd())
        return names;
    for (int i = current_ + 1; i < order_; ++i)
        names.push_back(multiplierName(i, current_));
    return names;
}

std::vector<std::string> Practice::operations() const
{
    std::vector<std::string> out;
    if (atEnd() || exchangePending())
        return out;
    const int k = current_;
    for (int i = k + 1; i < order_; ++i)
        out.push_back(rowName(i) + " \u2190 " + rowName(i) + " " + kMinus + " "
            + operand(expected().multipliers[std::size_t(i - k - 1)]) + "\u00B7" + rowName(k));
    return out;
}

std::vector<std::string> Practice::symbolicOperations() const
{
    std::vector<std::string> out;
    if (atEnd())
        return out;
    const int k = current_;
    for (int i = k + 1; i < order_; ++i)
        out.push_back(rowName(i) + " \u2190 " + rowName(i) + " " + kMinus + " " + multiplierName(i, k)
            + "\u00B7" + rowName(k));
    return out;
}

StageCheck Practice::check(const StageAnswer& answer, char separator)
{
    StageCheck result;
    if (atEnd() || exchangePending())
        return result;
    const int n = order_, k = current_;
    Stage& s = stage();
    const std::vector<mpq_class> b = before();
    const auto at = [&](int r, int c) -> const mpq_class& { return b[std::size_t(r * n + c)]; };
    const ExactEliminationStage& e = s.expected;
    const auto entryText
        = [&](std::size_t i) { return i < answer.entries.size() ? answer.entries[i] : std::string(); };
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const mpq_class& value = e.after[std::size_t(r * n + c)];
            const std::string name = entryName(r, c);
            std::string hint = name + " = ";
            if (r <= k) {
                hint += math(value) + ": " + rowName(r) + " não muda nesta etapa";
            } else if (c < k) {
                hint += "0: zerada numa etapa anterior";
            } else {
                const mpq_class& m = e.multipliers[std::size_t(r - k - 1)];
                hint += name + " " + kMinus + " " + multiplierName(r, k) + "\u00B7" + entryName(k, c) + " = "
                    + math(at(r, c)) + " " + kMinus + " " + operand(m) + "\u00B7" + operand(at(k, c)) + " = "
                    + math(value);
            }
            EntryCheck entry
                = checked(name, entryText(std::size_t(r * n + c)), value, hint, separator, false);
            noteLastDigit(entry);
            result.wrongEntries += entry.mark == Mark::Wrong || entry.mark == Mark::Unreadable ? 1 : 0;
            result.approximateEntries += entry.mark == Mark::Approximate ? 1 : 0;
            result.entries.push_back(std::move(entry));
        }
    for (int i = k + 1; i < n; ++i) {
        const std::size_t at_i = std::size_t(i - k - 1);
        const mpq_class& m = e.multipliers[at_i];
        const std::string name = multiplierName(i, k);
        const std::string hint = name + " = " + entryName(i, k) + "/" + entryName(k, k) + " = "
            + operand(at(i, k)) + "/" + operand(at(k, k)) + " = " + math(m);
        EntryCheck entry
            = checked(name, at_i < answer.multipliers.size() ? answer.multipliers[at_i] : std::string(), m,
                hint, separator, true);
        noteLastDigit(entry);
        result.wrongMultipliers += entry.mark != Mark::Right && entry.mark != Mark::Blank ? 1 : 0;
        result.multipliers.push_back(std::move(entry));
    }
    std::size_t slot = 0;
    for (const EntryCheck& entry : result.entries) {
        if (entry.mark != Mark::Right)
            s.wrongOnce[slot] = true;
        ++slot;
    }
    for (const EntryCheck& entry : result.multipliers) {
        if (entry.mark != Mark::Right && entry.mark != Mark::Blank)
            s.wrongOnce[slot] = true;
        ++slot;
    }
    s.answer = answer;
    s.passed = result.right();
    s.everRight = s.everRight || (s.passed && !s.shown);
    s.last = result;
    return result;
}

StageAnswer Practice::show()
{
    StageAnswer answer;
    if (atEnd() || exchangePending())
        return answer;
    Stage& s = stage();
    for (const mpq_class& v : s.expected.after)
        answer.entries.push_back(valueText(v));
    for (const mpq_class& m : s.expected.multipliers)
        answer.multipliers.push_back(valueText(m));
    s.answer = answer;
    s.shown = true;
    s.passed = true;
    s.last.reset();
    return answer;
}

std::string Practice::hint()
{
    ++hints_;
    const int n = order_, k = current_;
    if (atEnd()) {
        if (zeroColumn_)
            return "A coluna " + std::to_string(k + 1) + " é 0 do pivô para baixo: o determinante é 0.";
        std::string pivots;
        for (int i = 0; i < n; ++i)
            pivots += (i == 0 ? "" : i + 1 == n ? " e " : ", ") + math(before()[std::size_t(i * n + i)]);
        const int t = exchanges();
        return "O determinante é o produto dos pivôs (" + pivots
            + "), com o sinal trocado uma vez por troca de linhas (" + plural(t, "troca", "trocas") + ").";
    }
    const std::vector<mpq_class> b = before();
    if (exchangePending() && stage().pivotChoice)
        return "Pivoteamento parcial: escolha a linha do maior |" + entryName(kIndexI, k) + "| da coluna "
            + std::to_string(k + 1) + ", do pivô para baixo.";
    if (exchangePending()) {
        const std::vector<int> rows = exchangeCandidates();
        if (rows.empty())
            return "O pivô " + entryName(k, k) + " é 0, e toda a coluna " + std::to_string(k + 1)
                + " abaixo dele também: nenhuma troca ajuda, e o determinante é 0.";
        return "O pivô " + entryName(k, k) + " é 0: troque " + rowName(k)
            + " com uma linha abaixo cuja entrada na coluna " + std::to_string(k + 1)
            + " não seja 0 (por exemplo " + rowName(rows.front()) + ").";
    }
    int row = k + 1;
    if (stage().last) {
        const StageCheck& last = *stage().last;
        for (int i = k + 1; i < n; ++i) {
            bool wrong = last.multipliers[std::size_t(i - k - 1)].mark != Mark::Right
                && last.multipliers[std::size_t(i - k - 1)].mark != Mark::Blank;
            for (int c = 0; c < n; ++c)
                wrong = wrong || last.entries[std::size_t(i * n + c)].mark != Mark::Right;
            if (wrong) {
                row = i;
                break;
            }
        }
    }
    const mpq_class& m = expected().multipliers[std::size_t(row - k - 1)];
    return "Zere " + entryName(row, k) + ": " + multiplierName(row, k) + " = " + entryName(row, k) + "/"
        + entryName(k, k) + " = " + operand(b[std::size_t(row * n + k)]) + "/"
        + operand(b[std::size_t(k * n + k)]) + " = " + math(m) + "; subtraia de " + rowName(row) + " a linha "
        + rowName(k) + " multiplicada por " + math(m) + ": " + rowName(row) + " \u2190 " + rowName(row) + " "
        + kMinus + " " + operand(m) + "\u00B7" + rowName(k) + ".";
}

void Practice::keep(const StageAnswer& answer)
{
    if (!atEnd())
        stage().answer = answer;
}

const StageAnswer& Practice::answer(int stage) const
{
    return stages_[std::size_t(stage)].answer;
}

bool Practice::canGoOn() const
{
    return !atEnd() && !exchangePending() && stage().passed;
}

void Practice::changed()
{
    if (!atEnd())
        stage().passed = false;
}

void Practice::next()
{
    if (!canGoOn())
        return;
    if (current_ + 1 < stageCount() && stages_.size() <= std::size_t(current_ + 1))
        enter(stage().expected.after);
    ++current_;
}

void Practice::back()
{
    if (zeroColumn_) {
        zeroColumn_ = false;
        stage().exchangeDone = false;
        return;
    }
    if (current_ > 0)
        --current_;
}

mpq_class Practice::determinant() const
{
    if (order_ == 0)
        return 1;
    if (rules_.digits == 0 || zeroColumn_)
        return eliminateExactly(start_, order_, RowExchange::FirstNonZeroBelow).determinant;
    // In t digits, the pivots' running product rounded at every factor, as the elimination forms it.
    const int n = order_;
    const std::vector<mpq_class>& last = stages_.empty() ? start_ : stages_.back().expected.after;
    mpq_class product = 1;
    for (int i = 0; i < n; ++i)
        product = roundToDigits(mpq_class(product * last[std::size_t(i * n + i)]), rules_.digits, rules_.rounding);
    return exchanges() % 2 != 0 ? mpq_class(-product) : product;
}

int Practice::exchanges() const
{
    int count = 0;
    for (std::size_t k = 0; k < stages_.size() && int(k) < current_ + (atEnd() ? 1 : 0); ++k)
        count += stages_[k].exchange >= 0 ? 1 : 0;
    return count;
}

std::string Practice::determinantHint() const
{
    if (zeroColumn_)
        return "det A = 0: a coluna " + std::to_string(current_ + 1) + " é 0 do pivô para baixo";
    const int n = order_;
    const std::vector<mpq_class> last = atEnd() ? before() : start_;
    std::string product;
    for (int i = 0; i < n; ++i)
        product += (i == 0 ? "" : "\u00B7") + operand(last[std::size_t(i * n + i)]);
    const int t = exchanges();
    std::string out = "det A = ";
    if (t % 2 == 1)
        out += kMinus + "(" + product + ")";
    else
        out += product;
    out += " = " + math(determinant());
    if (t > 0)
        out += " (" + plural(t, "troca", "trocas") + " de linhas)";
    return out;
}

DeterminantCheck Practice::checkDeterminant(std::string_view text, char separator)
{
    DeterminantCheck result;
    if (!atEnd())
        return result;
    const mpq_class det = determinant();
    determinantTyped_ = std::string(text);
    result.entry = checked("det A", std::string(text), det, determinantHint(), separator, false);
    ++determinantTries_;
    if (result.entry.mark == Mark::Wrong && sgn(det) != 0) {
        const auto value = readAnswer(text, separator);
        if (value && *value == -det) {
            result.signOnly = true;
            const int t = exchanges();
            result.entry.note = t > 0
                ? "errada: o sinal; cada troca de linhas muda o sinal do determinante (houve "
                    + plural(t, "troca", "trocas") + ")"
                : "errada: o sinal; sem troca de linhas, o determinante é o produto dos pivôs";
        }
    }
    solved_ = solved_ || result.entry.mark == Mark::Right;
    return result;
}

std::string Practice::summary() const
{
    int shown = 0, corrected = 0, done = 0;
    for (std::size_t k = 0; k < stages_.size(); ++k) {
        const Stage& s = stages_[k];
        if (!s.passed && !s.shown && !s.everRight)
            continue;
        ++done;
        shown += s.shown ? 1 : 0;
        corrected += s.wrongExchanges;
        if (s.everRight)
            corrected += int(std::count(s.wrongOnce.begin(), s.wrongOnce.end(), true));
    }
    if (solved_)
        corrected += determinantTries_ - 1;
    std::string out = solved_ ? "Exercício resolvido: det A = " + math(determinant()) + ".\n"
                              : "O determinante ainda não foi conferido certo.\n";
    out += "Etapas: " + std::to_string(done) + " de " + std::to_string(stageCount()) + ".\n";
    out += "Erros corrigidos: " + std::to_string(corrected) + ".\n";
    out += "Dicas: " + std::to_string(hints_) + ".\n";
    out += "Etapas mostradas: " + std::to_string(shown) + ".";
    return out;
}

std::string Practice::workedText() const
{
    const int n = order_;
    std::string out = "Matriz " + std::to_string(n) + " \u00D7 " + std::to_string(n) + ":\n"
        + table(texts(start_), n, "  ");
    for (std::size_t k = 0; k < stages_.size(); ++k) {
        const Stage& s = stages_[k];
        const int p = int(k);
        out += "\nEtapa " + std::to_string(p + 1) + ":\n";
        if (s.pivotChoice && !s.zeroPivot && s.exchange >= 0)
            out += "  " + rowName(p) + " \u2194 " + rowName(s.exchange) + " (pivoteamento parcial)\n";
        if (s.pivotChoice && !s.exchangeDone)
            continue;
        if (s.zeroPivot) {
            if (s.exchange >= 0)
                out += "  " + rowName(p) + " \u2194 " + rowName(s.exchange) + " (o pivô " + entryName(p, p)
                    + " era 0)\n";
            else if (s.exchangeDone)
                out += "  o pivô " + entryName(p, p) + " é 0 e a coluna abaixo dele também: det A = 0\n";
            if (!s.exchangeDone)
                continue;
            if (s.exchange < 0)
                break;
        }
        for (int i = p + 1; i < n; ++i)
            out += "  " + rowName(i) + " \u2190 " + rowName(i) + " " + kMinus + " "
                + operand(s.expected.multipliers[std::size_t(i - p - 1)]) + "\u00B7" + rowName(p) + "\n";
        std::string state = s.shown ? "mostrada"
            : s.passed              ? "certa"
            : s.last                ? "com erros"
                                    : "não conferida";
        out += "  Resposta (" + state + "):\n" + table(s.answer.entries, n, "    ");
        std::string multipliers;
        for (int i = p + 1; i < n; ++i) {
            const std::string& typed = s.answer.multipliers[std::size_t(i - p - 1)];
            if (!trimmed(typed).empty())
                multipliers += (multipliers.empty() ? "" : "; ") + multiplierName(i, p) + " = "
                    + std::string(trimmed(typed));
        }
        if (!multipliers.empty())
            out += "  Multiplicadores: " + multipliers + "\n";
    }
    // The product of the pivots is the determinant once the last stage is reached, or a column
    // of zeros has settled it; before that the diagonal holds no pivots yet.
    if (atEnd() || zeroColumn_)
        out += "\nDeterminante: " + determinantHint() + "\n";
    if (determinantTries_ > 0)
        out += "  Resposta: " + std::string(trimmed(determinantTyped_)) + (solved_ ? " (certa)" : " (errada)")
            + "\n";
    return out;
}

} // namespace core
