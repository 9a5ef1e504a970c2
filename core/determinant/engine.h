#pragma once

// Gaussian elimination, written once: an arithmetic says what an entry is and how each
// operation rounds, a pivoting rule says which entry becomes the pivot, and an observer hears
// every step. The determinant command, the steps window's trace, the continuation past a zero
// pivot, the exact side, the practice and the t-digit lessons are all calls of eliminate().
//
// Stage k (from 0) of an order n matrix:
//   1. the pivot is chosen (the rule may exchange rows, and columns, into place k, k);
//   2. for each row j below: q = fl(−a_jk / a_kk), then for each column c from k (or k + 1
//      when the arithmetic sets the eliminated entry to 0 itself):
//      a_jc ← fl(fl(a_kc · q) + a_jc);
// then the product of the diagonal, one factor at a time, with (−1)^exchanges beside it.
// Entries are read in this order and no other, so the first entry that fails is the first
// the user's calculation would stop at.
//
// An arithmetic A provides:
//   Value, Multiplier; static constexpr bool kZeroesBelowPivot;
//   Value read(int row, int col);                  may throw ConversionError
//   void write(int row, int col, const Value&);
//   Multiplier multiplier(const Value& below, const Value& pivot);   fl(−below / pivot), may throw
//   Value scaled(const Value& pivotRowEntry, const Multiplier&);     fl(entry · q), may throw
//   Value sum(const Value& scaled, const Value& entry);              fl(scaled + entry), may throw
//   void clear(int row, int col);                 the eliminated entry set to 0 (kZeroesBelowPivot)
//   bool isZero(const Value&); bool larger(const Value& a, const Value& b);   |a| > |b|
//   void pivotRowBegins(int k); void swapRows(int, int); void swapColumns(int, int);
//   void startProduct(); void multiplyProduct(int i);   the running product times a_ii
// Errors are core::Error's: ConversionError for a text that is no number, ArithmeticError for
// the rest, each with its kind.

#include "core/number/errors.h"

#include <vector>

namespace core {

enum class Pivoting {
    None, // a zero pivot stops the elimination: the division fails
    ExchangeAtZero, // a zero pivot is exchanged with the first row below whose entry is not zero
    Partial, // the row of the largest |a_ik|, i ≥ k; the first such row on a tie
    Complete, // the largest |a_ij| of the remaining submatrix, the first in reading order on a tie
    Replay, // the row exchanges of another elimination, given in PivotPlan::replayed
};

enum class FailureKind {
    None,
    ZeroPivot, // a pivot of 0 under an entry that is not
    InvalidOperation, // 0 divided by 0: the pivot and the entry below it both 0
    NotANumber, // a text that is no number
    Overflow, // a result beyond the range of the arithmetic's numbers
};

// The kind of the error an arithmetic threw.
FailureKind failureKind(const Error& error);

struct PivotPlan {
    Pivoting rule = Pivoting::None;
    // Replay: at stage k, the row exchanged with row k (or -1) as the elimination being replayed
    // did it. Where this elimination's own pivot then is 0, it takes the first row below whose
    // entry is not 0 itself, and from there on exchanges at its own zero pivots; past the list's
    // end likewise. Each stage where its pivot is 0 and the other's is not, or the reverse, is
    // told (Observer::diverged).
    std::vector<int> replayed;
    // Replay: which stages' pivots were 0 in the elimination replayed (before its exchange), so
    // that a pivot that is 0 on one side only is told. Missing stages count as not 0.
    std::vector<bool> replayedZero;
    // A stage whose pivot column (or submatrix) holds only zeros ends the elimination, with no
    // product, where it would otherwise be left out: the determinant is 0 either way.
    bool stopAtZeroColumn = false;
};

// What one stage of the replay did differently from the elimination it replays.
struct Divergence {
    int stage = 0;
    // This elimination's pivot was 0 where the replayed one's was not, or the replayed exchange
    // brought it a 0 too; false: the replayed pivot was 0 and this one is not.
    bool ownZero = false;
    int exchangedWith = -1; // the row this elimination exchanged with row stage itself, or -1
};

// Every event an observer may hear, each doing nothing: an observer derives from it and hides
// the events it wants. The calls are resolved at compile time, so the command's own quiet
// observer costs nothing.
struct QuietObserver {
    void stageBegun(int /*k*/) { }
    // The pivot of stage k was at (row, col) before any exchange; row -1 when the remaining
    // column (or submatrix) holds only zeros and the stage is left out.
    void pivotChosen(int /*k*/, int /*row*/, int /*col*/) { }
    void rowsExchanged(int /*k*/, int /*a*/, int /*b*/) { }
    void columnsExchanged(int /*k*/, int /*a*/, int /*b*/) { }
    void diverged(const Divergence&) { }
    void rowStarted(int /*k*/, int /*row*/) { }
    template <class M> void multiplier(int /*k*/, int /*row*/, const M& /*q*/) { }
    void entryRead(int /*row*/, int /*col*/) { }
    void entryWritten(int /*row*/, int /*col*/) { }
    void rowReduced(int /*k*/, int /*row*/) { }
    void stageEnded(int /*k*/) { }
    void factorStarted(int /*i*/) { }
    void factorMultiplied(int /*i*/) { } // the running product now includes a_ii
    // The elimination stops: error is what it throws next. (row, col) is the entry being formed
    // (for a multiplier, the entry below the pivot; a zero pivot is at (k, k) of its stage); a
    // text that is no number is the last entry read.
    void failed(FailureKind /*kind*/, const Error& /*error*/, int /*row*/, int /*col*/, bool /*inProduct*/) { }
};

struct EliminationCount {
    int rowExchanges = 0;
    int columnExchanges = 0;
    int stoppedAt = -1; // PivotPlan::stopAtZeroColumn: the stage that found only zeros, else -1
    bool negative() const { return (rowExchanges + columnExchanges) % 2 != 0; }
};

namespace engine_detail {

template <class O> concept QuietOnly = requires { typename O::Quiet; };

template <class A, class O> class Run {
public:
    Run(A& a, int n, const PivotPlan& plan, O& o)
        : a_(a)
        , n_(n)
        , plan_(plan)
        , o_(o)
        , rule_(plan.rule)
    {
    }

    // Stages first to last − 1, then the product of the diagonal when asked for and no stage
    // stopped the elimination.
    EliminationCount operator()(int first, int last, bool withProduct)
    {
        for (int k = first; k < last; ++k)
            if (!stage(k)) {
                count_.stoppedAt = k;
                return count_;
            }
        if (withProduct)
            product();
        return count_;
    }

    void fail(const Error& error) { o_.failed(failureKind(error), error, row_, col_, inProduct_); }

private:
    auto read(int r, int c)
    {
        o_.entryRead(r, c);
        return a_.read(r, c);
    }

    bool zeroAt(int r, int c) { return a_.isZero(read(r, c)); }

    // The entry the next step forms, for the failure's report; the quiet observer hears none.
    void forming(int r, int c)
    {
        if constexpr (!QuietOnly<O>) {
            row_ = r;
            col_ = c;
        }
    }

    // The first row below k whose entry in column k is not 0, or -1.
    int nonZeroBelow(int k)
    {
        for (int r = k + 1; r < n_; ++r) {
            forming(r, k);
            if (!zeroAt(r, k))
                return r;
        }
        return -1;
    }

    void exchangeRows(int k, int r)
    {
        a_.swapRows(k, r);
        ++count_.rowExchanges;
        o_.rowsExchanged(k, k, r);
    }

    void exchangeColumns(int k, int c)
    {
        a_.swapColumns(k, c);
        ++count_.columnExchanges;
        o_.columnsExchanged(k, k, c);
    }

    // The pivot in place (k, k); false when nothing is left to eliminate in this stage.
    bool choosePivot(int k)
    {
        forming(k, k);
        switch (rule_) {
        case Pivoting::None:
            o_.pivotChosen(k, k, k);
            return true;
        case Pivoting::ExchangeAtZero:
            return exchangeAtZero(k);
        case Pivoting::Partial:
            return partial(k);
        case Pivoting::Complete:
            return complete(k);
        case Pivoting::Replay:
            return replay(k);
        }
        return true;
    }

    bool exchangeAtZero(int k)
    {
        if (!zeroAt(k, k)) {
            o_.pivotChosen(k, k, k);
            return true;
        }
        const int r = nonZeroBelow(k);
        o_.pivotChosen(k, r, r < 0 ? -1 : k);
        if (r < 0)
            return false; // a column of zeros: nothing to eliminate, and the determinant is 0
        exchangeRows(k, r);
        return true;
    }

    bool partial(int k)
    {
        int best = k;
        auto largest = read(k, k);
        for (int r = k + 1; r < n_; ++r) {
            forming(r, k);
            auto entry = read(r, k);
            if (a_.larger(entry, largest)) {
                largest = std::move(entry);
                best = r;
            }
        }
        const bool zero = a_.isZero(largest);
        o_.pivotChosen(k, zero ? -1 : best, zero ? -1 : k);
        if (zero)
            return false;
        if (best != k)
            exchangeRows(k, best);
        return true;
    }

    bool complete(int k)
    {
        int bestRow = k, bestCol = k;
        auto largest = read(k, k);
        for (int r = k; r < n_; ++r)
            for (int c = k; c < n_; ++c) {
                forming(r, c);
                auto entry = read(r, c);
                if (a_.larger(entry, largest)) {
                    largest = std::move(entry);
                    bestRow = r;
                    bestCol = c;
                }
            }
        const bool zero = a_.isZero(largest);
        o_.pivotChosen(k, zero ? -1 : bestRow, zero ? -1 : bestCol);
        if (zero)
            return false;
        if (bestRow != k)
            exchangeRows(k, bestRow);
        if (bestCol != k)
            exchangeColumns(k, bestCol);
        return true;
    }

    bool replay(int k)
    {
        const std::size_t at = std::size_t(k);
        if (at >= plan_.replayed.size()) { // beyond what the other elimination did
            rule_ = Pivoting::ExchangeAtZero;
            return exchangeAtZero(k);
        }
        const int listed = plan_.replayed[at] == k ? -1 : plan_.replayed[at];
        const bool theirsZero = at < plan_.replayedZero.size() && plan_.replayedZero[at];
        const bool ownZero = zeroAt(k, k);
        // Their exchange, where it brings this elimination a pivot that is not 0 either.
        if (listed >= 0 && (forming(listed, k), !zeroAt(listed, k))) {
            if (ownZero != theirsZero)
                o_.diverged({ k, ownZero, -1 });
            o_.pivotChosen(k, listed, k);
            exchangeRows(k, listed);
            return true;
        }
        if (!ownZero && listed < 0) {
            if (theirsZero)
                o_.diverged({ k, false, -1 });
            o_.pivotChosen(k, k, k);
            return true;
        }
        // The rows part here: this elimination exchanges at its own zero pivots from now on.
        rule_ = Pivoting::ExchangeAtZero;
        if (!ownZero) {
            o_.diverged({ k, false, -1 });
            o_.pivotChosen(k, k, k);
            return true;
        }
        const int r = nonZeroBelow(k);
        if (!(theirsZero && listed < 0 && r < 0))
            o_.diverged({ k, true, r });
        o_.pivotChosen(k, r, r < 0 ? -1 : k);
        if (r < 0)
            return false;
        exchangeRows(k, r);
        return true;
    }

    // False when the stage found only zeros for its pivot and the plan stops there.
    bool stage(int k)
    {
        o_.stageBegun(k);
        if (choosePivot(k)) {
            a_.pivotRowBegins(k);
            for (int j = k + 1; j < n_; ++j)
                reduceRow(k, j);
        } else if (plan_.stopAtZeroColumn) {
            return false;
        }
        o_.stageEnded(k);
        return true;
    }

    void product()
    {
        inProduct_ = true;
        a_.startProduct();
        for (int i = 0; i < n_; ++i) {
            o_.factorStarted(i);
            forming(i, i);
            o_.entryRead(i, i);
            a_.multiplyProduct(i);
            o_.factorMultiplied(i);
        }
    }

    void reduceRow(int k, int j)
    {
        o_.rowStarted(k, j);
        forming(j, k);
        const auto below = read(j, k);
        const auto pivot = read(k, k);
        const auto q = a_.multiplier(below, pivot);
        o_.multiplier(k, j, q);
        constexpr int skip = A::kZeroesBelowPivot ? 1 : 0;
        const int n = n_; // in a register across the readings and writings
        for (int c = k + skip; c < n; ++c) {
            forming(j, c);
            const auto scaled = a_.scaled(read(k, c), q);
            a_.write(j, c, a_.sum(scaled, read(j, c)));
            o_.entryWritten(j, c);
        }
        if constexpr (A::kZeroesBelowPivot) {
            a_.clear(j, k);
            o_.entryWritten(j, k);
        }
        o_.rowReduced(k, j);
    }

    A& a_;
    const int n_;
    const PivotPlan& plan_;
    O& o_;
    Pivoting rule_;
    EliminationCount count_;
    int row_ = -1, col_ = -1;
    bool inProduct_ = false;
};

template <class A, class O>
EliminationCount guarded(A& a, int n, const PivotPlan& plan, O& o, int first, int last, bool withProduct)
{
    Run<A, O> run(a, n, plan, o);
    if constexpr (QuietOnly<O>) {
        return run(first, last, withProduct);
    } else {
        try {
            return run(first, last, withProduct);
        } catch (const Error& error) {
            run.fail(error);
            throw;
        }
    }
}

} // namespace engine_detail

// Eliminates the order n matrix that the arithmetic holds, from stage firstStage on (the stages
// before it done already), then forms the product of the diagonal. Returns the exchanges made;
// throws the arithmetic's error where a step fails, after telling the observer.
template <class A, class O>
EliminationCount eliminate(A& arithmetic, int n, const PivotPlan& plan, O& observer, int firstStage = 0)
{
    return engine_detail::guarded(arithmetic, n, plan, observer, firstStage, n - 1, true);
}

// Stage k alone, without the product.
template <class A, class O>
EliminationCount eliminateOneStage(A& arithmetic, int n, int k, const PivotPlan& plan, O& observer)
{
    return engine_detail::guarded(arithmetic, n, plan, observer, k, k + 1, false);
}

// The observer of a calculation that only wants its result.
struct Unobserved : QuietObserver {
    using Quiet = void;
};

} // namespace core
