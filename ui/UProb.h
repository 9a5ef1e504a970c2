#pragma once

// The results window of the invertibility experiment. Its close button also readies the
// main window for a new entry.

#include <QDialog>

#include <memory>

namespace Ui {
class TFrmProb;
}

class TFrmProb : public QDialog {
    Q_OBJECT
public:
    explicit TFrmProb(QWidget* parent = nullptr);
    ~TFrmProb() override;

    void FormShow();
    void BitFecharClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFrmProb> ui;
};
