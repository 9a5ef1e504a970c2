#pragma once

// The steps window: the elimination of the matrix in the grid, stage by stage, as the
// determinant command computes it, with the exact value beside the 15-digit one; or, by choice,
// the determinant by the rules of Sarrus, Laplace or Chió in exact arithmetic. Modal, as the
// program's other windows: while it is open nothing can change the grid it describes. It only
// reads: no field of the program state, no control of another window, no slot.

#include "core/determinant/strategies.h"
#include "core/steps/methodsteps.h"
#include "core/steps/narration.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTableWidget;
class QTextBrowser;
namespace Ui {
class TFrmPassos;
}
namespace platform {
class SpeedButton;
}

class TFrmPassos : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPassos(QWidget* parent = nullptr);
    ~TFrmPassos() override;

    QTextBrowser* TxtPassos() const;
    QComboBox* CmbDigitos() const;
    QCheckBox* ChkExatas() const;
    QComboBox* CmbAritmetica() const;
    QSpinBox* SpnPrecisao() const;
    QComboBox* CmbPivoteamento() const;
    QTableWidget* TabEstrategias() const;
    QComboBox* CmbMetodo() const;
    QComboBox* CmbFila() const;
    platform::SpeedButton* BitContinuar() const;
    platform::SpeedButton* BitCopiarTexto() const;
    platform::SpeedButton* BitCopiarLatex() const;
    platform::SpeedButton* BitFechar() const;

    // The steps to show, as the main window worked them out.
    void setSteps(std::vector<core::StepBlock> blocks);
    // The same from the trace itself, which lets the window continue past a zero pivot.
    void setTrace(core::EliminationTrace trace, const core::ExactDeterminant& exact);
    // Forgets the trace once the window has closed: the next showing sets its own.
    void releaseTrace();

    void CmbDigitosChange();
    void CmbMetodoChange();
    void CmbFilaChange();
    void BitContinuarClick();
    void ChkExatasClick();
    void CmbAritmeticaChange();
    void SpnPrecisaoChange();
    void CmbPivoteamentoChange();
    void TabEstrategiasClick(int row);
    void BitCopiarTextoClick();
    void BitCopiarLatexClick();
    void BitFecharClick();

signals:
    // Praticar: the practice of the matrix the trace read, its order text and its cells row by
    // row, as the command read them.
    void practiceRequested(const QString& orderText, const std::vector<std::string>& cells);

protected:
    void changeEvent(QEvent* event) override;

private:
    void render();
    void rebuild();
    int shownDigits() const; // what "Dígitos mostrados" asks for: the window and both copies
    void rebuildKeepingPlace();
    core::LabChoice choice() const;
    void showComparison(const core::StrategyComparison& comparison);
    void updateControls();
    void fillLines();
    core::StepMethod method() const;
    std::optional<core::MatrixLine> line() const;
    void showMenu(const QPoint& at);

    std::unique_ptr<Ui::TFrmPassos> ui;
    std::vector<core::StepBlock> blocks_;
    core::EliminationTrace trace_;
    core::StepsAnalysis analysis_; // of trace_, kept while only the options change
    // The command's own trace once a continuation has replaced trace_ (until then trace_ is
    // it, and a huge grid is not held twice): what the methods set their value beside.
    std::optional<core::EliminationTrace> command_;
    const core::EliminationTrace& commandTrace() const { return command_ ? *command_ : trace_; }
    bool traced_ = false; // the steps came from a trace, which the check box and the button redo
    bool exactRow_ = false; // the comparison's exact row was clicked: its steps are shown
    std::optional<core::LabChoice> shown_; // the elimination shown, when it is not the command's
};
