#pragma once

// The save window: a click on box k copies the main grid, with its order and determinant, as
// handed to saveFrom, into slot k and closes the window.

#include "ui/shownmatrix.h"

#include <QDialog>

#include <memory>

struct ProgramState;

class QCheckBox;
class QShowEvent;
namespace Ui {
class TFrmSalvar;
}

class TFrmSalvar : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSalvar(ProgramState& state, QWidget* parent = nullptr);
    ~TFrmSalvar() override;

    QCheckBox* CheckBox(int k) const; // k from 1 to NUM_SLOTS

    // The window, modal, saving `matrix` into the slot the user picks.
    void saveFrom(const ShownMatrix& matrix);

    // CheckBox1Click to CheckBox10Click: the ten are the same but for k. Runs after the click
    // has toggled the box, whichever way.
    void CheckBoxClick(int k);

signals:
    // A save stopped at the first cell's text, which does not read: the cell to mend.
    void cellToMend(int col, int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Each box's tooltip says what its slot holds now.
    void showSlotSummaries();

    ProgramState& state_;
    std::unique_ptr<Ui::TFrmSalvar> ui;
    ShownMatrix matrix_;
};
