#pragma once

// The practice window: the student does the elimination of a matrix stage by stage, and every
// entry is checked exactly against the exact elimination (core/practice); or, by choice of
// method, Sarrus' products, Laplace's minors or Chió's reduced matrices, checked the same way.
// The matrix is the main grid's at the order of EdtOrd1 (asked of the window set, or handed over
// by the steps window as its trace read it), or an exercise drawn from the window's own
// generator. Modal, as the program's other windows; it changes nothing of the main window, of
// the program state or of the program's generator.

#include "core/practice/exercise.h"
#include "core/practice/methodpractice.h"
#include "core/practice/practice.h"

#include <QDialog>

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
namespace core {
class TextGrid;
}
namespace Ui {
class TFrmPraticar;
}
namespace platform {
class SpeedButton;
class TextGridView;
} // namespace platform

class TFrmPraticar : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPraticar(QWidget* parent = nullptr);
    ~TFrmPraticar() override;

    platform::TextGridView* GridAntes() const;
    platform::TextGridView* GridResposta() const;
    QLineEdit* EdtMult(int row) const; // EdtMult2 … EdtMult10, by the row's number from 1
    QLineEdit* EdtResposta() const;
    QComboBox* CmbOrdem() const;
    QComboBox* CmbTroca() const;
    QComboBox* CmbMetodoPratica() const;
    QComboBox* CmbFilaPratica() const;
    QCheckBox* ChkTrocas() const;
    QCheckBox* ChkParcial() const;
    QComboBox* CmbAritmeticaPratica() const;
    QSpinBox* SpnPrecisaoPratica() const;
    QLabel* LblEtapa() const;
    QLabel* LblConta() const;
    QListWidget* LstMarcas() const;
    QPlainTextEdit* TxtResumo() const;
    platform::SpeedButton* BitSortear() const;
    platform::SpeedButton* BitConferir() const;
    platform::SpeedButton* BitDica() const;
    platform::SpeedButton* BitMostrar() const;
    platform::SpeedButton* BitVoltar() const;
    platform::SpeedButton* BitProxima() const;
    platform::SpeedButton* BitCopiarTexto() const;
    platform::SpeedButton* BitFechar() const;

    const core::Practice& practice() const { return practice_; }
    const core::MethodPractice& methodPractice() const { return methods_; }
    void setSeed(std::uint64_t seed) { random_ = core::ExerciseGenerator(seed); } // for tests

    // The exercise of the matrix in `grid` at `orderText`, or of `cells` (row by row, as many
    // as the order asks) at `orderText`; a cell or an order that does not read is said in the
    // window, which then offers only a drawn exercise.
    void practise(const QString& orderText, const core::TextGrid& grid);
    void practise(const QString& orderText, const std::vector<std::string>& cells);
    // The main window's matrix, asked of the window set, shown modally.
    void practiseMainGrid();

    void BitSortearClick();
    void ChkParcialClick();
    void BitConferirClick();
    void BitDicaClick();
    void BitMostrarClick();
    void BitVoltarClick();
    void BitProximaClick();
    void BitCopiarTextoClick();
    void BitFecharClick();
    void CmbMetodoPraticaChange();

signals:
    // Asks for the main window's matrix: the answer is a call of practise().
    void mainMatrixWanted();

private:
    // The cell of row r, column c, from 0, of the n × n matrix to practise.
    using CellAt = std::function<const std::string&(int n, int r, int c)>;
    void practiseCells(const QString& orderText, const CellAt& cellAt);
    void start(std::vector<mpq_class> matrix, int order);
    void showStage(); // everything from the practice's current stage
    void showMatrices(bool working, bool atEnd);
    void showOperations(bool working);
    void showMultiplierFields(bool working);
    void showExchange(bool pending);
    void showEnd(bool atEnd);
    // The note below the answer: a new count, which ends any hint, and the note drawn.
    void setCount(const QString& count);
    void showNote();
    void showAnswer(const core::StageAnswer& answer);
    core::StageAnswer typedAnswer() const;
    void showCheck(const core::StageCheck& check);
    void answerEdited();
    void updateButtons();
    void focusWork();
    // The same for the school's methods.
    bool byMethod() const;
    void showMethodStage();
    void showLineChoice(bool pending);
    std::vector<std::string> typedFields() const;
    void showFields(const std::vector<std::string>& texts);
    void showMethodCheck(const core::MethodCheck& check);
    void checkMethod();
    void showDeterminantCheck(const core::DeterminantCheck& check, const std::string& summary);

    std::unique_ptr<Ui::TFrmPraticar> ui;
    // The multipliers' labels and fields, for the rows 2 to 10.
    struct Multiplier {
        QLabel* label = nullptr;
        QLineEdit* field = nullptr;
    };
    std::array<Multiplier, 9> multipliers_ {};
    // What LblConta shows: the last check's count (or what the stage asks for), and the hint
    // asked for since, below it.
    struct Note {
        QString count;
        QString hint;
    };
    Note note_;
    core::Practice practice_;
    std::vector<mpq_class> source_; // the matrix the exercise was given, before any rounding
    core::MethodPractice methods_;
    QString refusal_; // why the method chosen does not apply to the exercise's order
    int order_ = 0; // the exercise's, which a change of method starts again from source_
    core::ExerciseGenerator random_;
    bool filling_ = false; // the window itself is writing the answer
};
