#pragma once

// The results window of the invertibility experiment. Its close button also readies the
// main window for a new entry. F3, or the menu of its panel, opens the experiment's details.

#include <QDialog>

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

    void FormShow();
    void BitFecharClick();
    void DetalhesClick();

    TFrmDetalhes* FrmDetalhes() const { return detalhes_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Panel1ContextMenu(const QPoint& position);

    ProgramState& state_;
    std::unique_ptr<Ui::TFrmProb> ui;
    TFrmDetalhes* detalhes_ = nullptr;
};
