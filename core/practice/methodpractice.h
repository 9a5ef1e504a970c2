#pragma once

// Practising the school's methods on a matrix, checked exactly as the elimination's practice is
// (the same marks, hints and summary): Sarrus' products, Laplace's minors along a line the
// student picks, Chió's reduced matrices one step at a time; then the determinant. The texts the
// student reads are Portuguese and built here; the window only shows them.

#include "core/methods/chio.h"
#include "core/methods/laplace.h"
#include "core/methods/rationalmatrix.h"
#include "core/practice/practice.h"

#include <gmpxx.h>

#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class PracticeMethod { Sarrus, Laplace, Chio };

// Why a method cannot be practised on a matrix of this order; empty when it can.
std::string practiceRefusal(PracticeMethod method, int order);

// A stage's fields checked: products, minors or a reduced matrix's elements.
struct MethodCheck {
    std::vector<EntryCheck> entries; // the fields, by row
    int wrong = 0; // wrong or unreadable
    int approximate = 0;
    bool right() const { return wrong == 0 && approximate == 0; }
    // "2 de 6 produtos errados", "Todos os 3 elementos certos"
    std::string count() const;
    std::string noun; // "produto", "menor", "elemento"
};

struct LineCheck {
    bool mostZeros = false; // the line with the most zeros, or one with as many
    std::string message;
};

class MethodPractice {
public:
    MethodPractice() = default;
    // matrix: order × order by row; the method must apply (practiceRefusal empty).
    MethodPractice(PracticeMethod method, std::vector<mpq_class> matrix, int order);

    bool empty() const { return start_.order == 0; }
    PracticeMethod method() const { return method_; }
    int order() const { return start_.order; }
    const RationalMatrix& start() const { return start_; }

    // Laplace asks for its line first; any line is taken, one with fewer zeros than the most is noted.
    bool linePending() const { return method_ == PracticeMethod::Laplace && !lineChosen_; }
    LineCheck chooseLine(MatrixLine line);
    MatrixLine bestLine() const { return mostZerosLine(start_); }

    int stageCount() const { return int(stages_.size()); }
    int current() const { return current_; }
    bool atEnd() const { return !linePending() && current_ >= stageCount(); } // the determinant is asked
    std::string title() const; // what the current stage asks
    // The matrix the current stage works on: Chió's, after its row was divided when it was.
    const RationalMatrix& before() const;
    int answerRows() const;
    int answerColumns() const;
    std::vector<std::string> names() const; // the fields' names, by row: "a₁₁·a₂₂·a₃₃", "D₂₃", "b₁₂"

    MethodCheck check(const std::vector<std::string>& typed, char separator);
    std::vector<std::string> show(); // the expected texts, and the stage counted as shown
    std::string hint(); // for the first field the last check did not find right; counted
    void keep(std::vector<std::string> typed);
    const std::vector<std::string>& answer() const;
    bool canGoOn() const;
    void changed();
    void next();
    bool canGoBack() const { return current_ > 0 || (method_ == PracticeMethod::Laplace && lineChosen_); }
    void back();

    mpq_class determinant() const;
    std::string determinantHint() const;
    DeterminantCheck checkDeterminant(std::string_view text, char separator);
    bool solved() const { return solved_; }
    // "Exercício resolvido: det A = 52.\nEtapas: 1 de 1. …"
    std::string summary() const;
    // The worked exercise: the matrix, the line chosen, each stage's fields as the student left
    // them, the determinant.
    std::string workedText() const;

private:
    struct Field {
        std::string name;
        mpq_class value;
        std::vector<std::string> hints; // in steps: the formula, then its numbers, then the value
        mpq_class wrongSign; // Laplace: the minor with the cofactor's sign, named when typed
        std::string wrongSignNote;
    };
    struct Stage {
        std::string title;
        int rows = 1, columns = 0;
        std::vector<Field> fields;
        std::vector<std::string> answer;
        std::vector<bool> wrongOnce;
        std::optional<MethodCheck> last;
        bool passed = false, shown = false, everRight = false;
        int hintsGiven = 0;
        int hintField = -1;
    };
    void buildSarrus();
    void buildLaplace();
    void buildChio();
    Stage& stage() { return stages_[std::size_t(current_)]; }
    const Stage& stage() const { return stages_[std::size_t(current_)]; }
    std::string noun() const;

    PracticeMethod method_ = PracticeMethod::Sarrus;
    RationalMatrix start_;
    std::vector<Stage> stages_;
    int current_ = 0;
    bool lineChosen_ = false;
    MatrixLine line_;
    std::string lineNote_; // the summary's word on the line chosen
    LaplaceExpansion expansion_;
    ChioReduction reduction_;
    mpq_class determinant_;
    int hints_ = 0;
    int determinantTries_ = 0;
    bool solved_ = false;
    std::string determinantTyped_;
};

} // namespace core
