#pragma once

// The results window of the invertibility experiment. Its close button also readies the
// main window for a new entry (closedByButton, which the window set connects). F3, or the menu of its panel, opens the experiment's details.

#include <QDialog>
#include <QString>

#include <memory>

struct ProgramState;

class TFrmDetalhes;

namespace Ui {
class TFrmProb;
}

class TFrmProb : public QDialog {
    Q_OBJECT
public:
    explicit TFrmProb(ProgramState& state, QWidget* parent = nullptr);
    ~TFrmProb() override;

    // The results of the experiment just run, modal; `count` is the count field's text.
    void showResults(const QString& count);

    void FormShow();
    void BitFecharClick();
    // The experiment's details, modal.
    void DetalhesClick();

    TFrmDetalhes* FrmDetalhes() const { return detalhes_; }

signals:
    // BitFechar: the main window is to be readied for a new entry.
    void closedByButton();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Panel1ContextMenu(const QPoint& position);

    ProgramState& state_;
    std::unique_ptr<Ui::TFrmProb> ui;
    QString count_;
    TFrmDetalhes* detalhes_ = nullptr;
};
