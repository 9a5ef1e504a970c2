#pragma once

// The details of the last experiment, opened from the results window: the estimate with its
// interval, the truth of each matrix drawn, the exact probability and the convergence plot.
// It reads the experiment's record and changes nothing of the program state. An exact count
// that takes longer than a moment runs on its own thread, shown by a progress line, and stops
// when the window closes.

#include "core/experiment/report.h"

#include <QDialog>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace Ui {
class TFrmDetalhes;
}

class TFrmDetalhes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDetalhes(QWidget* parent = nullptr);
    ~TFrmDetalhes() override;

    void FormShow();
    void BitCopiarTextoClick();
    void BitCopiarImagemClick();
    void BitFecharClick();

    // The details as plain text, as "Copiar texto" puts them on the clipboard.
    QString detailsText() const;
    bool counting() const { return counter_.joinable(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startExactCount();
    void checkCount();
    void stopCount();
    void showDetails();

    std::unique_ptr<Ui::TFrmDetalhes> ui;
    core::ExperimentSummary summary_;
    core::ExactProbability exact_;

    // The count on its own thread: the thread writes result_ and then sets finished_.
    std::thread counter_;
    std::atomic<bool> stop_ { false };
    std::atomic<bool> finished_ { false };
    std::atomic<int> progress_ { 0 };
    std::optional<core::MatrixCount> result_;
    QTimer poll_;
    // The last count made, kept for the next showing of the same order and bound.
    struct Kept {
        int order;
        std::int32_t bound;
        core::MatrixCount count;
    };
    std::optional<Kept> kept_;
};
