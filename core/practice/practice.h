#pragma once

// Practising the elimination: the student works each stage of the exact elimination by hand
// (m_ik = a_ik / a_kk, L_i ← L_i − m_ik·L_k), and every entry typed is checked exactly against
// it. An exercise is the exact elimination's stages, worked out one at a time as the student
// goes, since at a zero pivot any row below with a non-zero entry may be the one exchanged.
// The texts the student reads are Portuguese and built here; the window only shows them.

#include "core/determinant/exactelimination.h"
#include "core/determinant/rationalarithmetic.h"

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// A student's text as a rational: a number text (integer, decimal with the separator, exponent)
// or a fraction p/q of two of them, blanks allowed around each. nullopt when it is none, or a
// fraction over 0.
std::optional<mpq_class> readAnswer(std::string_view text, char separator);

// "13/2", "-3", "0": how an exact value is filled in and named.
std::string fractionText(const mpq_class& value);
// A value in a formula: its fraction text with the typographic minus.
std::string formulaValue(const mpq_class& value);
// The same as a factor of a product or a quotient: in parentheses when negative or a fraction.
std::string formulaFactor(const mpq_class& value);

enum class Mark {
    Right,
    Wrong,
    Approximate, // a decimal that is the exact value rounded to the places typed
    Unreadable, // not a number, or empty where an element is asked for
    Blank, // an optional field left empty: not checked
};

// "certo", "errado", "aproximado", "ilegível", "em branco": what a screen reader says.
std::string markWord(Mark mark);

struct EntryCheck {
    Mark mark = Mark::Blank;
    std::string name; // "a₃₂", "m₃₁"
    std::string typed; // the student's text
    mpq_class expected;
    std::string expectedText; // fractionText(expected)
    std::optional<mpq_class> value; // what the text reads as, when it reads
    std::string hint; // "a₃₂ = a₃₂ − m₃₁·a₁₂ = 7 − 2·3 = 1": shown once right, or when the stage is shown
    // What is wrong, without the value: "“1/0” não é um número", "somou em vez de subtrair";
    // empty when right, or when nothing more than the mark can be said.
    std::string note;
    // "a₃₂: errado (“2”), somou em vez de subtrair": a line of the list below the grid.
    std::string line() const;
};

// One mistake that explains a whole row, named instead of its elements one by one.
struct RowMistake {
    enum class Kind {
        MultiplierSign, // the row follows a multiplier typed with the wrong sign
        AddedInsteadOfSubtracted, // L_i + m·L_k
        OtherMultiplier, // L_i − c·L_k with another c
        WrongPivotRow, // L_i − c·L_j with a row j other than the pivot's
        Unchanged, // the row left as it was
        PivotRowChanged, // the pivot's row, or a row above it, changed
    };
    Kind kind = Kind::Unchanged;
    int row = 0; // from 0
    std::string text; // "L₃: somou em vez de subtrair; a operação é L₃ ← L₃ − m₃₁·L₁"
};

// A line of the list below the grid, with the mark it shows.
struct CheckLine {
    Mark mark = Mark::Wrong;
    std::string text;
};
// One text checked against its value, as every field of practice is: `name` and `hint` for the
// marks' lines; an empty text is Blank when optional, else Unreadable.
EntryCheck checkEntry(std::string name, const std::string& typed, const mpq_class& expected, std::string hint,
    char separator, bool optional);

struct StageCheck {
    int order = 0;
    std::vector<EntryCheck> entries; // order × order, by row
    std::vector<EntryCheck> multipliers; // rows pivot+1 … order−1
    std::vector<RowMistake> rows; // rows whose wrong elements one mistake explains
    int wrongEntries = 0; // wrong or unreadable
    int approximateEntries = 0;
    int wrongMultipliers = 0; // wrong or unreadable; blank ones are not counted
    int approximateMultipliers = 0;
    bool right() const
    {
        return wrongEntries == 0 && approximateEntries == 0 && wrongMultipliers == 0
            && approximateMultipliers == 0;
    }
    // "2 elementos errados de 9", "Todos os 9 elementos certos", with the approximations and the
    // multipliers after them: "1 multiplicador errado".
    std::string count() const;
    // Each row mistake, then every element not right outside those rows, then the multipliers.
    std::vector<CheckLine> lines() const;
};

struct ExchangeCheck {
    bool right = false;
    std::string message;
};

struct DeterminantCheck {
    EntryCheck entry; // named "det A"
    bool signOnly = false; // the value but for its sign: the exchanges forgotten
};

// One stage as the student left it: the texts of the answer grid and the multiplier fields.
struct StageAnswer {
    std::vector<std::string> entries;
    std::vector<std::string> multipliers;
};

// How an exercise is worked: exactly or in t significant digits, and with or without partial
// pivoting.
struct PracticeRules {
    int digits = 0; // 0: exact fractions; 2 to 15: t digits, every entry and operation rounded
    DigitRounding rounding = DigitRounding::HalfAwayFromZero;
    bool partialPivoting = false; // the pivot's row chosen first at every stage
    char separator = ','; // for the t-digit numbers the window fills in
};

class Practice {
public:
    Practice() = default;
    // matrix: order × order by row, order from 1.
    // With partial pivoting the student first picks the pivot's row at every stage, the one of
    // the largest |aᵢₖ| from the pivot down (the first on a tie), and the stage starts from the
    // rows so exchanged. In t digits the matrix is first rounded to them, and each entry and
    // multiplier is checked against the t-digit elimination.
    Practice(std::vector<mpq_class> matrix, int order, PracticeRules rules = {});
    const PracticeRules& rules() const { return rules_; }
    // A value as the window fills it in: a fraction, or in t digits its t-digit text.
    std::string valueText(const mpq_class& value) const;

    bool empty() const { return order_ == 0; }
    int order() const { return order_; }
    const std::vector<mpq_class>& start() const { return start_; }
    int stageCount() const { return order_ > 0 ? order_ - 1 : 0; } // the stages a full elimination has
    int current() const { return current_; } // the stage being worked, from 0
    bool atEnd() const; // every stage done (or a zero column ended them): the determinant is asked

    // The current stage. At a zero pivot an exchange is asked first: the rows that may take
    // the pivot's place, and the check of the row chosen (-1: none can, the column is 0 below).
    bool exchangePending() const;
    bool choosingPivot() const; // the exchange pending is partial pivoting's choice of the pivot's row
    std::vector<int> exchangeCandidates() const;
    ExchangeCheck chooseExchange(int row);
    // The matrix before the stage, after its exchange when one was made.
    std::vector<mpq_class> before() const;
    const ExactEliminationStage& expected() const; // only once no exchange is pending
    std::string title() const; // "Etapa 2 de 3: pivô a₂₂ = 5" (with "L₂ ↔ L₃" when exchanged)
    std::vector<std::string> multiplierNames() const; // "m₂₁", "m₃₁", …
    std::vector<std::string> operations() const; // "L₂ ← L₂ − 2·L₁", one per row below
    std::vector<std::string> symbolicOperations() const; // "L₂ ← L₂ − m₂₁·L₁", the same rows

    // Checks the student's texts (order × order by row; one text per row below the pivot, empty
    // ones not checked) and keeps them as the stage's answer.
    StageCheck check(const StageAnswer& answer, char separator);
    // The expected answer as texts, and the stage counted as shown.
    StageAnswer show();
    // A hint for the first row below the pivot that the last check did not find right (the first
    // row when there was none), one step further at each call for the same row: the operation,
    // then the formula with the numbers, then the values. Counted.
    std::string hint();
    // Everything the stage asks for, worked: each multiplier and each element that changes, with
    // its formula and value.
    std::vector<std::string> workedLines() const;
    void keep(const StageAnswer& answer); // the texts typed so far, kept when going back
    const StageAnswer& answer(int stage) const;

    bool canGoOn() const; // the stage was checked right, or shown, and not changed since
    void changed(); // the student edited the answer since the last check
    void next();
    bool canGoBack() const { return current_ > 0; }
    void back();

    // The end.
    mpq_class determinant() const; // (−1)^exchanges · the product of the pivots
    int exchanges() const;
    std::string determinantHint() const; // "det A = −(2·1·2) = −4"
    DeterminantCheck checkDeterminant(std::string_view text, char separator);
    bool solved() const { return solved_; }
    // "Etapas: 3 (1 mostrada). Erros corrigidos: 2. Dicas: 1. …"
    std::string summary() const;
    // The worked exercise: the matrix, each stage's operations and the answer as the student
    // left it, the determinant.
    std::string workedText() const;

private:
    struct Stage {
        std::vector<mpq_class> before; // before the exchange
        bool zeroPivot = false;
        bool pivotChoice = false; // partial pivoting: the pivot's row is asked first
        int exchange = -1; // the row chosen, once right
        bool exchangeDone = false;
        int wrongExchanges = 0;
        ExactEliminationStage expected;
        StageAnswer answer;
        std::optional<StageCheck> last;
        bool passed = false; // checked right or shown, unchanged since
        bool shown = false;
        bool everRight = false; // checked right by the student
        std::vector<bool> wrongOnce; // entries, then multipliers, ever found not right
        int hintRow = -1; // the row the hints are about, and how far they went
        int hintStep = 0;
    };
    void enter(std::vector<mpq_class> before); // a new stage from the matrix before it
    // The formulas of the current stage, with their numbers and values.
    std::string entryHint(int row, int col) const;
    std::string multiplierHint(int row) const;
    std::string stageHint(int row);
    void noteLastDigit(EntryCheck& entry) const;
    int largestBelow() const; // partial pivoting: the row of the largest |aᵢₖ|, -1 when all are 0
    ExchangeCheck choosePivotRow(int row);
    Stage& stage() { return stages_[std::size_t(current_)]; }
    const Stage& stage() const { return stages_[std::size_t(current_)]; }

    int order_ = 0;
    PracticeRules rules_;
    std::vector<mpq_class> start_;
    std::vector<Stage> stages_;
    int current_ = 0;
    bool zeroColumn_ = false; // a zero pivot with nothing below: the determinant is 0
    int hints_ = 0;
    int determinantTries_ = 0;
    bool solved_ = false;
    std::string determinantTyped_;
};

} // namespace core
