/*
 * Drives a step-by-step Gaussian elimination exercise: it works out the right result of each
 * stage, marks what the student typed and leads on to the determinant. Stages are made as they are
 * reached: enter() builds one from the result of the stage before, and if its pivot is 0 or the
 * rules ask for partial pivoting, its expected result is filled only after chooseExchange()
 * accepts a row. Then check() or show() can mark the stage passed, which next() requires. Texts
 * are read into rationals and compared by value, and in t-digit mode the arithmetic of the stages
 * is rounded.
 */
#include "core/practice/practice.h"
#include "core/determinant/exactvalue.h"

#include "core/number/numberscan.h"
#include "core/steps/notation.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace core {

namespace {

// U+2212 takes three bytes in UTF-8 but shows as one character, so text that holds it must be
// measured in characters, as table() does, for columns to line up.
const std::string kMinus = "\u2212";

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

// Narrows the view and copies nothing, so the result lives only as long as the text it was cut
// from. A text of blanks alone becomes empty.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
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
    // Two fraction digits with exponent 0 make 2 places; with exponent 1 the point moves right and
    // 2 − 1 = 1 is left. The result can be negative, as 1 − 3 = −2, and approximates() refuses
    // anything below 1.
    return long(parts.fraction.size()) - parts.exponent;
}

// |value − expected| below one unit of the text's last decimal place.
bool approximates(long places, const mpq_class& value, const mpq_class& expected)
{
    // The upper bound limits the power of ten built below, which grows with the number of decimals
    // typed. A text without decimals is never near, so an integer that differs is simply wrong.
    if (places < 1 || places > 1000)
        return false;
    mpz_class unit;
    mpz_ui_pow_ui(unit.get_mpz_t(), 10, static_cast<unsigned long>(places));
    // 0,33 against 1/3 differs by 1/300; times 100 that is 1/3, below 1, so it is near. 0,35
    // differs by 1/60, which gives 5/3, and is not.
    const mpq_class difference = abs(value - expected);
    return difference * unit < 1;
}

// value to `places` decimals: rounded half away from zero, or cut toward zero.
mpq_class toPlaces(const mpq_class& value, long places, bool cut)
{
    mpz_class unit;
    mpz_ui_pow_ui(unit.get_mpz_t(), 10, static_cast<unsigned long>(places));
    // Works on the absolute value, so the integer division cuts toward zero and the added half
    // rounds away from it, whatever the sign; the sign is put back at the end. 2/3 to 2 places is
    // 200/3: cut gives 66, and (2·200 + 3) / (2·3) = 403/6 gives 67.
    const mpq_class scaled = abs(value) * unit;
    const mpz_class whole = cut
        ? mpz_class(scaled.get_num() / scaled.get_den())
        : mpz_class((2 * scaled.get_num() + scaled.get_den()) / (2 * scaled.get_den()));
    mpq_class out(whole, unit);
    // GMP compares and computes on the assumption that fractions are in lowest terms: 50/100 must
    // become 1/2 before == can match it.
    out.canonicalize();
    return sgn(value) < 0 ? mpq_class(-out) : out;
}

// A value with exactly `places` decimals as the student would type it: "1,7", "−0,05".
std::string decimalText(const mpq_class& value, long places, char separator)
{
    mpz_class unit;
    mpz_ui_pow_ui(unit.get_mpz_t(), 10, static_cast<unsigned long>(places));
    // The value must already fit in the given places, as a result of toPlaces() does; further
    // decimals would be cut here.
    const mpq_class scaled = abs(value) * unit;
    std::string digits = mpz_class(scaled.get_num() / scaled.get_den()).get_str();
    // Pads until at least one digit stands before the separator: 1/20 at 2 places is "5", padded
    // to "005", then written "0,05".
    if (digits.size() <= std::size_t(places))
        digits.insert(0, std::size_t(places) + 1 - digits.size(), '0');
    digits.insert(digits.size() - std::size_t(places), 1, separator);
    return (sgn(value) < 0 ? kMinus : "") + digits;
}

// A decimal near the exact value: approximate when it is the value rounded to its places,
// else wrong, with what the rounding would have been.
void markDecimal(EntryCheck& entry, std::string_view text, char separator)
{
    // entry.value must be set and differ from entry.expected, which checked() has made sure of
    // before it calls.
    const long places = decimalPlaces(text, separator);
    const mpq_class& value = *entry.value;
    // A typed fraction is never taken for an approximation, however near it is: only a decimal can
    // be a rounding.
    if (text.find('/') != std::string_view::npos || !approximates(places, value, entry.expected)) {
        entry.mark = Mark::Wrong;
        return;
    }
    // For 2/3, 0,67 equals the rounding and is approximate, while 0,66 is near but equals the cut
    // value, so the note calls it truncated. For 1/3, 0,34 is near but neither of the two, and the
    // note says only that it is badly rounded.
    const mpq_class rounded = toPlaces(entry.expected, places, false);
    if (value == rounded) {
        entry.mark = Mark::Approximate;
        entry.note = "escreva o valor exato (uma fração)";
        return;
    }
    entry.mark = Mark::Wrong;
    const std::string typed(text);
    const std::string roundedText = decimalText(rounded, places, separator);
    entry.note = value == toPlaces(entry.expected, places, true)
        ? typed + " é truncado; arredondado seria " + roundedText
        : typed + " não está bem arredondado; arredondado seria " + roundedText;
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
    // An empty matrix element counts against the answer and an empty optional multiplier does not.
    // In both cases entry.value stays unset, so code that reads it must look at the mark first.
    if (trimmed(typed).empty()) {
        entry.mark = optional ? Mark::Blank : Mark::Unreadable;
        if (!optional)
            entry.note = entry.name + " está em branco";
        return entry;
    }
    // The comparison is between numbers, not texts, so 2/4 is as right as 1/2.
    entry.value = readAnswer(typed, separator);
    if (!entry.value) {
        entry.mark = Mark::Unreadable;
        entry.note = quoted(trimmed(typed)) + " não é um número";
    } else if (*entry.value == expected) {
        entry.mark = Mark::Right;
    } else {
        markDecimal(entry, trimmed(typed), separator);
    }
    return entry;
}

// Columns padded to their widest text, counted in characters.
std::string table(const std::vector<std::string>& cells, int n, const char* indent)
{
    const auto width = [](const std::string& s) {
        // In UTF-8 a byte of the form 10xxxxxx continues a character, so counting the other bytes
        // counts characters: "−5" is four bytes long but two wide.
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
            // Right-aligns the cell, with two more spaces before each column but the first. The
            // cells are read in row order, so there must be at least n·n of them.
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
        out.push_back(formulaValue(v));
    return out;
}

std::string plural(int count, const char* one, const char* many)
{
    // Only 1 takes the singular, so a count of 0 reads "0 trocas".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

// Reads a number or the quotient of two, each part trimmed on its own, so "3 / 4" reads like
// "3/4". A second slash, a part that does not read or a denominator of 0 gives no value; the zero
// has to be caught before the division, which GMP does not allow.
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

// GMP writes an ASCII hyphen, replaced here by the typographic minus. Looking at the first
// character is enough, since a fraction in lowest terms keeps its denominator positive.
std::string formulaValue(const mpq_class& value)
{
    std::string text = fractionText(value);
    if (!text.empty() && text[0] == '-')
        text.replace(0, 1, kMinus);
    return text;
}

std::string formulaFactor(const mpq_class& value)
{
    const std::string text = formulaValue(value);
    // Brackets make a negative or a fraction read as one factor: 3·(−2) and 3·(1/2), where 3·−2
    // and 3·1/2 would be clumsy or ambiguous.
    return sgn(value) < 0 || value.get_den() != 1 ? "(" + text + ")" : text;
}

std::string markWord(Mark mark)
{
    switch (mark) {
    case Mark::Right:
        return "certo";
    case Mark::Wrong:
        return "errado";
    case Mark::Approximate:
        return "aproximado";
    case Mark::Unreadable:
        return "ilegível";
    case Mark::Blank:
        // Leaves the switch for the return below, which also gives the function a value on a path
        // that matches no case.
        break;
    }
    return "em branco";
}

std::string EntryCheck::line() const
{
    std::string out = name + ": " + markWord(mark);
    if (!typed.empty())
        out += " (" + quoted(trimmed(typed)) + ")";
    if (!note.empty())
        out += ", " + note;
    return out;
}

std::string StageCheck::count() const
{
    const int n = int(entries.size());
    std::string out;
    // wrongEntries includes the unreadable elements, as check() counts them. When the only flaws
    // are approximate elements, it would be untrue to say that all are right, so the second
    // wording is used and their number follows.
    if (wrongEntries == 0 && approximateEntries == 0)
        out = "Todos os " + std::to_string(n) + " elementos certos";
    else if (wrongEntries == 0)
        out = "Nenhum elemento errado";
    else
        out = plural(wrongEntries, "elemento errado", "elementos errados") + " de " + std::to_string(n);
    if (approximateEntries > 0)
        out += ", " + plural(approximateEntries, "aproximado", "aproximados");
    if (wrongMultipliers > 0)
        out += "; " + plural(wrongMultipliers, "multiplicador errado", "multiplicadores errados");
    // Opens the multiplier part with a semicolon unless the wrong multipliers have already done
    // so.
    if (approximateMultipliers > 0)
        out += std::string(wrongMultipliers > 0 ? ", " : "; ")
            + plural(approximateMultipliers, "multiplicador aproximado", "multiplicadores aproximados");
    return out;
}

std::vector<CheckLine> StageCheck::lines() const
{
    std::vector<CheckLine> out;
    // Kept at 1 or more, so that i / n, which finds the row of element i, can never divide by 0.
    const std::size_t n = std::size_t(std::max(order, 1));
    std::vector<bool> named(n, false);
    for (const RowMistake& mistake : rows) {
        named[std::size_t(mistake.row)] = true;
        out.push_back({ Mark::Wrong, mistake.text });
    }
    // A row explained by one mistake has its single line already, so its elements are not listed
    // again one by one.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].mark != Mark::Right && !named[i / n])
            out.push_back({ entries[i].mark, entries[i].line() });
    // A multiplier left blank is no mistake and gets no line.
    for (const EntryCheck& m : multipliers)
        if (m.mark != Mark::Right && m.mark != Mark::Blank)
            out.push_back({ m.mark, m.line() });
    return out;
}

// A negative order becomes 0, and the matrix is fitted to order·order values: zeros are added or
// the surplus is dropped. In t-digit mode the given entries are rounded before the first stage is
// made, so the whole elimination starts from t-digit numbers.
Practice::Practice(std::vector<mpq_class> matrix, int order, PracticeRules rules)
    : order_(order < 0 ? 0 : order)
    , rules_(rules)
    , start_(std::move(matrix))
{
    start_.resize(std::size_t(order_ * order_));
    if (rules_.digits > 0)
        for (mpq_class& entry : start_)
            entry = roundToDigits(entry, rules_.digits, rules_.rounding);
    // With no stage to work, stages_ stays empty and atEnd() holds at once; before() and
    // determinant() fall back on start_ in that case.
    if (stageCount() > 0)
        enter(start_);
}

// Appends stage k, where k is the number of stages made so far. The matrix is taken by value,
// which matters because next() passes one that is held inside stages_, the very container that
// grows here.
void Practice::enter(std::vector<mpq_class> before)
{
    const int n = order_;
    const int k = int(stages_.size());
    Stage s;
    s.zeroPivot = sgn(before[std::size_t(k * n + k)]) == 0;
    s.pivotChoice = rules_.partialPivoting;
    // With a zero pivot or a free choice of pivot the right result depends on the row exchange, so
    // expected stays empty until a right choice fills it. Code that reads it must first know that
    // no exchange is pending and that the exercise is not at its end.
    if (!s.zeroPivot && !s.pivotChoice)
        s.expected = eliminateStage(before, n, k, -1, rules_.digits, rules_.rounding);
    s.before = std::move(before);
    // One flag for each of the n·n elements, then one for each of the n − 1 − k multipliers: 9 + 2
    // = 11 at the first stage of a 3 × 3 matrix. check() walks them in this same order.
    s.wrongOnce.assign(std::size_t(n * n + n - 1 - k), false);
    s.answer.entries.resize(std::size_t(n * n));
    // The answer starts as a copy of the matrix, so the rows that do not change in the stage are
    // right without any typing.
    for (std::size_t i = 0; i < s.answer.entries.size(); ++i)
        s.answer.entries[i] = valueText(s.before[i]);
    s.answer.multipliers.resize(std::size_t(n - 1 - k));
    stages_.push_back(std::move(s));
}

bool Practice::atEnd() const
{
    // A column of zeros ends the exercise early and leaves current_ at the stage that found it.
    return zeroColumn_ || current_ >= stageCount();
}

bool Practice::exchangePending() const
{
    // Each stage asks at most until a right choice sets exchangeDone; only back(), when it leaves
    // a zero column, opens the question again.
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
    // Right, Unreadable and Blank stay as they are. An Approximate entry is looked at too, so that
    // its note can become the one about the last digit.
    if (rules_.digits == 0 || (entry.mark != Mark::Wrong && entry.mark != Mark::Approximate))
        return;
    const std::optional<mpq_class> typed = readAnswer(entry.typed, rules_.separator);
    // 0 has no significant digit from which a unit could be taken.
    if (!typed || sgn(entry.expected) == 0)
        return;
    // One unit of the t-th significant digit of the right value.
    const std::string written = digitsText(abs(entry.expected), rules_.digits, '.');
    const std::size_t e = written.find('E');
    long exponent = e == std::string::npos ? 0 : std::stol(written.substr(e + 1));
    const std::string mantissa = written.substr(0, e);
    const std::size_t point = mantissa.find('.');
    // The decimals of the mantissa lower the exponent to that of its last digit: 1.25E-1 gives −1
    // − 2 = −3, a unit of 1/1000, and 12.5 gives 0 − 1 = −1, a unit of 1/10.
    exponent -= point == std::string::npos ? 0 : long(mantissa.size() - point - 1);
    mpq_class unit = 1;
    mpz_class ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    unit = exponent < 0 ? mpq_class(1, ten) : mpq_class(ten);
    unit.canonicalize();
    // The distance must be one unit exactly: with 0.125 right and a unit of 1/1000, 0.124 and
    // 0.126 qualify, but 0.1245 and 0.127 do not.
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
    // Partial pivoting offers every row from the pivot down, zeros included, since finding the
    // right one is the question. With a zero pivot just the rows below that have a non-zero
    // element in column k are listed, so an empty list means that no exchange helps.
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
    // The strict comparison keeps the upper row on a tie: for 2, −5, 5 it picks the row of −5.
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
            + formulaValue(abs(s.before[std::size_t(best * n + k)])) + ", na linha "
            + std::to_string(best + 1);
    // -1 stands for "no row helps" on both sides, so it matches just when the column is 0 from the
    // pivot down.
    result.right = row == best;
    if (!result.right) {
        result.message = best < 0 ? "Errado: a coluna " + std::to_string(k + 1) + " é 0 do pivô para baixo."
                                  : "Errado: " + largest + ".";
        ++s.wrongExchanges;
        return result;
    }
    s.exchangeDone = true;
    // No elimination is left to do, so expected stays empty; setting zeroColumn_ makes atEnd()
    // hold from here on.
    if (best < 0) {
        zeroColumn_ = true;
        result.message = "Certo: a coluna " + std::to_string(k + 1)
            + " é 0 do pivô para baixo; nenhuma troca ajuda, e o determinante é 0.";
        return result;
    }
    // Stored before the call of before() below, which reads it to swap the rows. A pivot that is
    // already the largest is stored as -1, so exchanges() does not count it and the sign of the
    // determinant stays.
    s.exchange = best == k ? -1 : best;
    s.expected = eliminateStage(s.before, n, k, s.exchange, rules_.digits, rules_.rounding);
    // The answer starts from the rows as exchanged.
    const std::vector<mpq_class> exchanged = before();
    for (std::size_t i = 0; i < s.answer.entries.size(); ++i)
        s.answer.entries[i] = valueText(exchanged[i]);
    result.message = "Certo: " + largest
        + (s.exchange < 0
                ? std::string(": o pivô fica onde está.")
                : "; " + rowName(k) + " \u2194 " + rowName(best) + ", e o determinante troca de sinal.");
    return result;
}

ExchangeCheck Practice::chooseExchange(int row)
{
    ExchangeCheck result;
    // With nothing pending the call changes nothing and counts no error. An exchange once made
    // therefore cannot be altered, and the stages built on its result stay valid.
    if (!exchangePending())
        return result;
    if (stage().pivotChoice)
        return choosePivotRow(row);
    const int n = order_, k = current_;
    Stage& s = stage();
    const std::vector<int> candidates = exchangeCandidates();
    const std::string pivot = entryName(k, k);
    // A negative row is the claim that no exchange helps, which is right just when there is no
    // candidate.
    if (row < 0) {
        result.right = candidates.empty();
        if (result.right) {
            zeroColumn_ = true;
            s.exchangeDone = true;
            result.message = "Certo: a coluna " + std::to_string(k + 1)
                + " é 0 do pivô para baixo; nenhuma troca ajuda, e o determinante é 0.";
        } else {
            result.message = "Errado: " + entryName(candidates.front(), k) + " = "
                + formulaValue(s.before[std::size_t(candidates.front() * n + k)]) + " não é 0; troque "
                + rowName(k) + " com uma linha abaixo cujo elemento na coluna " + std::to_string(k + 1)
                + " não seja 0.";
        }
    } else if (std::find(candidates.begin(), candidates.end(), row) != candidates.end()) {
        // Each candidate is right here, not just the first: after a zero pivot, a non-zero element
        // in the column is all that the elimination needs.
        result.right = true;
        s.exchange = row;
        s.exchangeDone = true;
        // Runs before the message is put together, since the new pivot quoted there is read from
        // expected.after.
        s.expected = eliminateStage(s.before, n, k, row, rules_.digits, rules_.rounding);
        // The answer starts from the stage's own before: the rows as exchanged.
        const std::vector<mpq_class> exchanged = before();
        for (std::size_t i = 0; i < exchanged.size(); ++i)
            s.answer.entries[i] = valueText(exchanged[i]);
        result.message = "Certo: " + rowName(k) + " \u2194 " + rowName(row) + "; o novo pivô é " + pivot
            + " = " + formulaValue(s.expected.after[std::size_t(k * n + k)])
            + ". Cada troca muda o sinal do determinante.";
    } else {
        result.message = "Errado: " + entryName(row, k) + " também é 0, e o pivô continuaria 0.";
    }
    if (!result.right)
        ++s.wrongExchanges;
    return result;
}

// The matrix the student works from: during a stage its starting matrix with the chosen rows
// swapped, at the end the result of the last stage, or start_ if there were no stages. zeroColumn_
// has to be tested first, because atEnd() holds then too and the last stage has no expected result
// to return.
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
    // before() has the rows swapped already, so the pivot shown is the new one once an exchange is
    // made; while one is pending it can still read 0.
    std::string out = "Etapa " + std::to_string(k + 1) + " de " + std::to_string(stageCount()) + ": pivô "
        + entryName(k, k) + " = " + formulaValue(before()[std::size_t(k * n + k)]);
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
    // The multipliers exist only once the exchange is settled. They are indexed by i − k − 1, the
    // first belonging to the row just below the pivot.
    if (atEnd() || exchangePending())
        return out;
    const int k = current_;
    for (int i = k + 1; i < order_; ++i)
        out.push_back(rowName(i) + " \u2190 " + rowName(i) + " " + kMinus + " "
            + formulaFactor(expected().multipliers[std::size_t(i - k - 1)]) + "\u00B7" + rowName(k));
    return out;
}

// Uses names alone and nothing from expected(), so unlike operations() it also answers while an
// exchange is pending.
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

// Needs a stage whose expected result is filled; check(), stageHint() and workedLines() run only
// then. The numbers come from before(), so after an exchange they match the rows as swapped.
std::string Practice::entryHint(int r, int c) const
{
    const int n = order_, k = current_;
    const std::vector<mpq_class> b = before();
    const ExactEliminationStage& e = expected();
    const mpq_class& value = e.after[std::size_t(r * n + c)];
    const std::string name = entryName(r, c);
    std::string hint = name + " = ";
    if (r <= k)
        return hint + formulaValue(value) + ": " + rowName(r) + " não muda nesta etapa";
    if (c < k)
        return hint + "0: zerado numa etapa anterior";
    const mpq_class& m = e.multipliers[std::size_t(r - k - 1)];
    // With pivot row (2, 1), row (4, 5) and multiplier 2, the second element ends in 5 − 2·1 = 3.
    return hint + name + " " + kMinus + " " + multiplierName(r, k) + "\u00B7" + entryName(k, c) + " = "
        + formulaValue(b[std::size_t(r * n + c)]) + " " + kMinus + " " + formulaFactor(m) + "\u00B7"
        + formulaFactor(b[std::size_t(k * n + c)]) + " = " + formulaValue(value);
}

// i must be a row below the pivot, since i − k − 1 indexes the multipliers.
std::string Practice::multiplierHint(int i) const
{
    const int n = order_, k = current_;
    const std::vector<mpq_class> b = before();
    return multiplierName(i, k) + " = " + entryName(i, k) + "/" + entryName(k, k) + " = "
        + formulaFactor(b[std::size_t(i * n + k)]) + "/" + formulaFactor(b[std::size_t(k * n + k)]) + " = "
        + formulaValue(expected().multipliers[std::size_t(i - k - 1)]);
}

namespace {

// The operation of row i at pivot k, by name: "L₃ ← L₃ − m₃₁·L₁".
std::string symbolicOperation(int i, int k)
{
    return rowName(i) + " \u2190 " + rowName(i) + " " + kMinus + " " + multiplierName(i, k) + "\u00B7"
        + rowName(k);
}

// true with `factor` when difference = factor · row (a row that is not all 0).
bool multipleOf(const std::vector<mpq_class>& difference, const mpq_class* row, int n, mpq_class& factor)
{
    // The first non-zero element of the row fixes the only possible factor, and all the others
    // must then agree exactly. (−4, −2) against (2, 1) gives −4/2 = −2, and −2 = −2·1 confirms it.
    // A row of zeros has nothing to divide by and is refused. On false, factor may have been
    // overwritten all the same.
    int lead = 0;
    while (lead < n && sgn(row[lead]) == 0)
        ++lead;
    if (lead == n)
        return false;
    factor = difference[std::size_t(lead)] / row[lead];
    for (int c = 0; c < n; ++c)
        if (difference[std::size_t(c)] != factor * row[c])
            return false;
    return true;
}

// The one mistake that explains row i below pivot k, when there is one: the row as typed against
// the matrix before the stage. Every element of the row reads, and one is wrong.
std::optional<RowMistake> mistakeBelow(const std::vector<EntryCheck>& entries, const EntryCheck& multiplier,
    const std::vector<mpq_class>& b, int n, int k, int i, const mpq_class& m)
{
    auto subtracted = std::vector<mpq_class>(std::size_t(n)); // L_i before − L_i typed
    // Reads each value without testing it, so the caller must have found every element of the row
    // Right or Wrong.
    for (int c = 0; c < n; ++c)
        subtracted[std::size_t(c)] = b[std::size_t(i * n + c)] - *entries[std::size_t(i * n + c)].value;
    const std::string row = rowName(i), pivotRow = rowName(k);
    const std::string operation = symbolicOperation(i, k);
    // Has to come before the search for multiples: a difference of zeros is 0 times the pivot row
    // and would pass for a wrong multiplier.
    if (std::all_of(subtracted.begin(), subtracted.end(), [](const mpq_class& d) { return sgn(d) == 0; }))
        return RowMistake { RowMistake::Kind::Unchanged, i, row + ": ficou como estava; falta " + operation };
    mpq_class factor;
    if (multipleOf(subtracted, &b[std::size_t(k * n)], n, factor)) {
        // Take pivot row (2, 1), row (4, 5) and m = 2, where (0, 3) is right. Typing (8, 7) leaves
        // the difference (−4, −2), which is −2 times the pivot row. If the typed multiplier is −2
        // as well, the row follows from it and the multiplier is named as the cause; otherwise the
        // operation is.
        if (factor == -m) {
            if (multiplier.value && *multiplier.value == -m)
                return RowMistake { RowMistake::Kind::MultiplierSign, i,
                    row + ": segue o " + multiplierName(i, k) + " digitado, que tem o sinal trocado" };
            return RowMistake { RowMistake::Kind::AddedInsteadOfSubtracted, i,
                row + ": somou em vez de subtrair; a operação é " + operation };
        }
        // In the same example, typing (2, 4) leaves the difference (2, 1), a factor of 1 where 2
        // was needed.
        return RowMistake { RowMistake::Kind::OtherMultiplier, i,
            row + ": subtraiu um múltiplo de " + pivotRow + ", mas não " + multiplierName(i, k)
                + " vezes; confira " + multiplierName(i, k) + " = " + entryName(i, k) + "/"
                + entryName(k, k) };
    }
    // Tried last, so a difference that fits the pivot row is never put down to another one. Row k
    // has been tested already, and a multiple of row i itself would not come from using another
    // row.
    for (int j = 0; j < n; ++j)
        if (j != i && j != k && multipleOf(subtracted, &b[std::size_t(j * n)], n, factor))
            return RowMistake { RowMistake::Kind::WrongPivotRow, i,
                row + ": usou " + rowName(j) + " em vez da linha do pivô, " + pivotRow + "; a operação é "
                    + operation };
    return std::nullopt;
}

} // namespace

// Marks the elements and multipliers, looks for one cause behind each wrong row, and stores the
// outcome in the stage for hint(), next() and summary(). At the end, or with an exchange pending,
// it returns an empty result and leaves the stage untouched.
StageCheck Practice::check(const StageAnswer& answer, char separator)
{
    StageCheck result;
    if (atEnd() || exchangePending())
        return result;
    const int n = order_, k = current_;
    Stage& s = stage();
    const std::vector<mpq_class> b = before();
    const ExactEliminationStage& e = s.expected;
    // A text that is not there counts as empty, so a short answer gives Unreadable elements and
    // Blank multipliers instead of a read past the end.
    const auto entryText
        = [&](std::size_t i) { return i < answer.entries.size() ? answer.entries[i] : std::string(); };
    result.order = n;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            EntryCheck entry = checked(entryName(r, c), entryText(std::size_t(r * n + c)),
                e.after[std::size_t(r * n + c)], entryHint(r, c), separator, false);
            noteLastDigit(entry);
            result.wrongEntries += entry.mark == Mark::Wrong || entry.mark == Mark::Unreadable ? 1 : 0;
            result.approximateEntries += entry.mark == Mark::Approximate ? 1 : 0;
            result.entries.push_back(std::move(entry));
        }
    for (int i = k + 1; i < n; ++i) {
        const std::size_t at_i = std::size_t(i - k - 1);
        const mpq_class& m = e.multipliers[at_i];
        EntryCheck entry = checked(multiplierName(i, k),
            at_i < answer.multipliers.size() ? answer.multipliers[at_i] : std::string(), m, multiplierHint(i),
            separator, true);
        noteLastDigit(entry);
        // A note left by markDecimal() or noteLastDigit() is kept. m = 0 is excluded because 1 / m
        // would divide by 0. With m = 2, typing −2 is reported as the sign and 1/2 as the inverse.
        if (entry.mark == Mark::Wrong && entry.note.empty() && sgn(m) != 0) {
            if (*entry.value == -m)
                entry.note = "o sinal está trocado";
            else if (*entry.value == 1 / m)
                entry.note = "invertido: " + entryName(i, k) + "/" + entryName(k, k) + ", não "
                    + entryName(k, k) + "/" + entryName(i, k);
        }
        result.wrongMultipliers += entry.mark == Mark::Wrong || entry.mark == Mark::Unreadable ? 1 : 0;
        result.approximateMultipliers += entry.mark == Mark::Approximate ? 1 : 0;
        result.multipliers.push_back(std::move(entry));
    }
    for (int r = 0; r < n; ++r) {
        const auto first = result.entries.begin() + r * n;
        const bool anyWrong
            = std::any_of(first, first + n, [](const EntryCheck& x) { return x.mark == Mark::Wrong; });
        // An unreadable element has no value for mistakeBelow() to use, and an approximate one
        // would spoil its exact comparison, so a row with either gets marks on its elements but no
        // common cause.
        const bool allRead = std::all_of(first, first + n,
            [](const EntryCheck& x) { return x.mark == Mark::Right || x.mark == Mark::Wrong; });
        if (!anyWrong)
            continue;
        std::optional<RowMistake> mistake;
        // Rows down to the pivot are only copied, so one wrong element is enough to name the
        // mistake, even with unreadable ones beside it.
        if (r <= k)
            mistake = RowMistake { RowMistake::Kind::PivotRowChanged, r,
                rowName(r) + (r == k ? ": a linha do pivô mudou" : ": mudou")
                    + "; ela não muda nesta etapa" };
        else if (allRead)
            mistake = mistakeBelow(result.entries, result.multipliers[std::size_t(r - k - 1)], b, n, k, r,
                e.multipliers[std::size_t(r - k - 1)]);
        if (!mistake)
            continue;
        // Drops the row name up to the colon, since EntryCheck::line() puts the element's own name
        // in front of the note. This has to happen before the mistake is moved into result.rows.
        for (auto it = first; it != first + n; ++it)
            if (it->mark == Mark::Wrong && it->note.empty())
                it->note = mistake->text.substr(mistake->text.find(": ") + 2);
        result.rows.push_back(std::move(*mistake));
    }
    // Flags are set here and never cleared: an element wrong in one check and right in the next
    // still counts once in summary().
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
    // shown stays set after show(), so a right answer given later passes the stage but does not
    // count as found by the student. Once true, everRight stays true.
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
    // The last check describes an answer that has just been replaced; if it were kept, hint()
    // would go on pointing at its mistakes.
    s.last.reset();
    return answer;
}

std::string Practice::hint()
{
    // Counts each call for summary(), also one that only repeats the last hint.
    ++hints_;
    const int n = order_, k = current_;
    if (atEnd()) {
        // current_ is still the stage that found the zeros, so k names the right column.
        if (zeroColumn_)
            return "A coluna " + std::to_string(k + 1) + " é 0 do pivô para baixo: o determinante é 0.";
        std::string pivots;
        for (int i = 0; i < n; ++i)
            pivots += (i == 0              ? ""
                              : i + 1 == n ? " e "
                                           : ", ")
                + formulaValue(before()[std::size_t(i * n + i)]);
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
            + " com uma linha abaixo cujo elemento na coluna " + std::to_string(k + 1)
            + " não seja 0 (por exemplo " + rowName(rows.front()) + ").";
    }
    // The first row below the pivot is used when nothing has been checked yet, or when the last
    // check found nothing wrong below the pivot.
    int row = k + 1;
    if (stage().last) {
        const StageCheck& last = *stage().last;
        // Rows that only had to be copied are dealt with before any row that has to be computed.
        for (const RowMistake& mistake : last.rows)
            if (mistake.kind == RowMistake::Kind::PivotRowChanged)
                return "Dica: " + rowName(mistake.row)
                    + " não muda nesta etapa: copie-a de “Antes da etapa”.";
        // Stops at the topmost row that has an element or a multiplier not right; a multiplier
        // left blank is no reason to choose a row.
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
    return stageHint(row);
}

// The hints for one row, a step further each time: the operation by name, then the formulas
// with the numbers of the matrix, then the values.
std::string Practice::stageHint(int row)
{
    const int n = order_, k = current_;
    Stage& s = stage();
    // The step belongs to one row: asking again about the same row raises it up to 3, where it
    // stays, and turning to another row starts again at 1.
    if (s.hintRow != row) {
        s.hintRow = row;
        s.hintStep = 0;
    }
    s.hintStep = std::min(s.hintStep + 1, 3);
    // The element to work: the first of the row the last check did not find right, past the pivot's
    // column.
    int col = k + 1;
    // Column k + 1 stands when nothing past the pivot's column was wrong, for example when the
    // multiplier was the only mistake.
    if (s.last)
        for (int c = k + 1; c < n; ++c)
            if (s.last->entries[std::size_t(row * n + c)].mark != Mark::Right) {
                col = c;
                break;
            }
    const std::vector<mpq_class> b = before();
    const mpq_class& m = expected().multipliers[std::size_t(row - k - 1)];
    const std::string mName = multiplierName(row, k), entry = entryName(row, col);
    const std::string quotient
        = formulaFactor(b[std::size_t(row * n + k)]) + "/" + formulaFactor(b[std::size_t(k * n + k)]);
    const std::string step = "Dica " + std::to_string(s.hintStep) + " de 3: ";
    switch (s.hintStep) {
    case 1:
        return step + symbolicOperation(row, k) + ", com " + mName + " = " + entryName(row, k) + "/"
            + entryName(k, k) + ": zera " + entryName(row, k) + " subtraindo de " + rowName(row)
            + " a linha do pivô " + rowName(k) + " vezes " + mName + ".";
    case 2:
        // Writes the quotient in place of the multiplier, so the numbers are given but not the
        // results: 5 − (4/2)·1.
        return step + mName + " = " + quotient + "; " + entry + " = "
            + formulaValue(b[std::size_t(row * n + col)]) + " " + kMinus + " (" + quotient + ")\u00B7"
            + formulaFactor(b[std::size_t(k * n + col)]) + ".";
    default:
        return step + mName + " = " + formulaValue(m) + ": " + rowName(row) + " \u2190 " + rowName(row) + " "
            + kMinus + " " + formulaFactor(m) + "\u00B7" + rowName(k) + "; " + entryHint(row, col) + ".";
    }
}

std::vector<std::string> Practice::workedLines() const
{
    std::vector<std::string> out;
    if (atEnd() || exchangePending())
        return out;
    const int n = order_, k = current_;
    const std::vector<std::string> ops = operations();
    for (int i = k + 1; i < n; ++i) {
        out.push_back(ops[std::size_t(i - k - 1)] + ", com " + multiplierHint(i));
        // Starts at the pivot's column, because the columns to its left are already 0 in these
        // rows.
        for (int c = k; c < n; ++c)
            out.push_back(entryHint(i, c));
    }
    return out;
}

// Stores the texts without judging them. passed is left as it was; changed() is the call that
// withdraws it.
void Practice::keep(const StageAnswer& answer)
{
    if (!atEnd())
        stage().answer = answer;
}

// The index must be that of a stage already entered; it is not tested here.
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
    // Only passed is withdrawn: next() is barred until another check() or show(), while everRight
    // and wrongOnce keep the stage's record for summary().
    if (!atEnd())
        stage().passed = false;
}

void Practice::next()
{
    if (!canGoOn())
        return;
    // A stage is entered only the first time it is reached, so returning to it finds its answer
    // and marks as they were. This comes before current_ moves on, because stage() must still be
    // the one just passed. After the last stage nothing is entered and atEnd() holds.
    if (current_ + 1 < stageCount() && stages_.size() <= std::size_t(current_ + 1))
        enter(stage().expected.after);
    ++current_;
}

void Practice::back()
{
    // Leaving a zero column stays at the same stage and asks for the exchange again; only a
    // further call goes to the stage before.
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
    // The determinant of an empty matrix is the empty product, 1.
    if (order_ == 0)
        return 1;
    // Exact mode eliminates start_ afresh, so its result depends neither on the rows the student
    // exchanged nor on the stage reached.
    if (rules_.digits == 0 || zeroColumn_)
        return eliminateExactly(start_, order_, RowExchange::FirstNonZeroBelow).determinant;
    // In t digits, the pivots' running product rounded at every factor, as the elimination forms it.
    const int n = order_;
    const std::vector<mpq_class>& last = stages_.empty() ? start_ : stages_.back().expected.after;
    // The rounding at each factor can change the result: in two digits, 1.3·1.7 = 2.21 becomes
    // 2.2, and times 3 that is 6.6, where the exact product is 6.63.
    mpq_class product = 1;
    for (int i = 0; i < n; ++i)
        product = roundToDigits(
            mpq_class(product * last[std::size_t(i * n + i)]), rules_.digits, rules_.rounding);
    return exchanges() % 2 != 0 ? mpq_class(-product) : product;
}

int Practice::exchanges() const
{
    int count = 0;
    // Before the end, only stages already left behind count, so an exchange at the current stage
    // enters the total when next() moves on. At the end the bound goes one further, and the size
    // of stages_ stops the loop.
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
        product += (i == 0 ? "" : "\u00B7") + formulaFactor(last[std::size_t(i * n + i)]);
    const int t = exchanges();
    std::string out = "det A = ";
    // An odd number of exchanges puts a minus before the bracketed product. Pivots 2 and −3 with
    // one exchange read "det A = −(2·(−3)) = 6 (1 troca de linhas)".
    if (t % 2 == 1)
        out += kMinus + "(" + product + ")";
    else
        out += product;
    out += " = " + formulaValue(determinant());
    if (t > 0)
        out += " (" + plural(t, "troca", "trocas") + " de linhas)";
    return out;
}

DeterminantCheck Practice::checkDeterminant(std::string_view text, char separator)
{
    DeterminantCheck result;
    // Before the end nothing is stored and no try is counted.
    if (!atEnd())
        return result;
    const mpq_class det = determinant();
    determinantTyped_ = std::string(text);
    result.entry = checked("det A", std::string(text), det, determinantHint(), separator, false);
    ++determinantTries_;
    if (result.entry.mark == Mark::Wrong && sgn(det) != 0) {
        const auto value = readAnswer(text, separator);
        // The size is right and only the sign is off, so the note turns to the row exchanges, or
        // to the fact that there were none.
        if (value && *value == -det) {
            result.signOnly = true;
            const int t = exchanges();
            result.entry.note = t > 0 ? "o sinal; cada troca de linhas muda o sinal do determinante (houve "
                    + plural(t, "troca", "trocas") + ")"
                                      : "o sinal; sem troca de linhas, o determinante é o produto dos pivôs";
        }
    }
    // Once solved, the exercise stays solved, whatever is typed afterwards.
    solved_ = solved_ || result.entry.mark == Mark::Right;
    return result;
}

std::string Practice::summary() const
{
    int shown = 0, corrected = 0, done = 0;
    for (std::size_t k = 0; k < stages_.size(); ++k) {
        const Stage& s = stages_[k];
        // A stage counts as done if it was ever right or shown, even when changed() has since
        // withdrawn its pass.
        if (!s.passed && !s.shown && !s.everRight)
            continue;
        ++done;
        shown += s.shown ? 1 : 0;
        corrected += s.wrongExchanges;
        // Wrong places count as corrected only if the student got the stage right without being
        // shown it. There is one flag per place, so three wrong tries at the same element add 1.
        if (s.everRight)
            corrected += int(std::count(s.wrongOnce.begin(), s.wrongOnce.end(), true));
    }
    // Takes off the try that was right: solved at the third try, the determinant adds 2.
    if (solved_)
        corrected += determinantTries_ - 1;
    std::string out = solved_ ? "Exercício resolvido: det A = " + formulaValue(determinant()) + ".\n"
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
    // Covers each stage entered so far, including later ones when the student has gone back.
    for (std::size_t k = 0; k < stages_.size(); ++k) {
        const Stage& s = stages_[k];
        const int p = int(k);
        out += "\nEtapa " + std::to_string(p + 1) + ":\n";
        if (s.pivotChoice && !s.zeroPivot && s.exchange >= 0)
            out += "  " + rowName(p) + " \u2194 " + rowName(s.exchange) + " (pivoteamento parcial)\n";
        // No row has been chosen yet, so the multipliers read further down do not exist.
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
            // The question was settled without an exchange, so the column is 0: nothing was
            // eliminated, and no later stage was entered.
            if (s.exchange < 0)
                break;
        }
        for (int i = p + 1; i < n; ++i)
            out += "  " + rowName(i) + " \u2190 " + rowName(i) + " " + kMinus + " "
                + formulaFactor(s.expected.multipliers[std::size_t(i - p - 1)]) + "\u00B7" + rowName(p)
                + "\n";
        // shown is tested first because show() sets passed as well, and the stage would otherwise
        // be listed as the student's own right answer.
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
