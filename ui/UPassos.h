#pragma once

// The steps window: the elimination of the matrix in the grid, stage by stage, as the
// determinant command computes it, with the exact value beside the 15-digit one. Modal, as the
// program's other windows: while it is open nothing can change the grid it describes. It only
// reads: no field of the program state, no control of another window, no slot.

#include "core/steps/narration.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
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
    void BitContinuarClick();
    void ChkExatasClick();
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
    void showMenu(const QPoint& at);

    std::unique_ptr<Ui::TFrmPassos> ui;
    std::vector<core::StepBlock> blocks_;
    core::EliminationTrace trace_;
    core::StepsAnalysis analysis_; // of trace_, kept while only the options change
    bool traced_ = false; // the steps came from a trace, which the check box and the button redo
};
