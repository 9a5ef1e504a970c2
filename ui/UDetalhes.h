#pragma once

// The details of the last experiment, opened from the results window: the estimate with its
// interval, the truth of each matrix drawn, the exact probability and the convergence plot.
// It reads the experiment's record and changes nothing of the program state. An exact count
// that takes longer than a moment runs on its own thread, shown by a progress line; it goes on
// when the window closes, and every finished count is kept for the run, so a later showing of
// the same order and bound has it at once. One count runs at a time: another one needed stops
// it, and it goes on from where it stopped when it is needed again. The window's end (the
// program's) stops it.

#include "core/experiment/report.h"

#include <QDialog>
#include <QTimer>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <thread>

struct ProgramState;

namespace Ui {
class TFrmDetalhes;
}

class TFrmDetalhes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDetalhes(const ProgramState& state, QWidget* parent = nullptr);
    ~TFrmDetalhes() override;

    void FormShow();
    void BitCopiarTextoClick();
    void BitCopiarImagemClick();
    void ChkEscalaCompletaClick();
    void ChkEscalaLinearClick();
    void BitFecharClick();

    // The details as plain text, as "Copiar texto" puts them on the clipboard.
    QString detailsText() const;
    // Whether a count runs, for this showing or on from an earlier one.
    bool counting() const { return counter_.joinable(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A count is the same for both random types: the real type's matrices are the integer ones
    // divided by the order, singular alike.
    using CountKey = std::pair<int, std::int32_t>; // order, bound

    void startCount(CountKey key);
    void checkCount();
    void stopCount();
    void keepCount();
    void showDetails();
    CountKey shownKey() const { return { summary_.order, summary_.bound }; }

    const ProgramState& state_;
    std::unique_ptr<Ui::TFrmDetalhes> ui;
    core::ExperimentSummary summary_;
    core::ExactProbability exact_;

    // For the run: the finished counts, and how far the stopped ones came.
    std::map<CountKey, core::MatrixCount> counted_;
    struct Stopped {
        core::PartialCount partial;
        int progress = 0;
    };
    std::map<CountKey, Stopped> stopped_;

    // The count on its own thread: the thread writes result_ and partial_, then sets finished_;
    // the interface thread reads them once it has joined it.
    std::thread counter_;
    CountKey counterKey_;
    std::atomic<bool> stop_ { false };
    std::atomic<bool> finished_ { false };
    std::atomic<int> progress_ { 0 };
    core::PartialCount partial_;
    std::optional<core::MatrixCount> result_;
    QTimer poll_;
};
