#pragma once

// The open window: pick a slot to preview it, load it into the main window, uncheck all,
// or empty the picked slot.

#include <QDialog>

#include <memory>

struct ProgramState;

class QCheckBox;
class QLineEdit;
class QShowEvent;
namespace core {
struct Slot;
}
namespace Ui {
class TFrmAbrir;
}
namespace platform {
class SpeedButton;
class TextGridView;
} // namespace platform

class TFrmAbrir : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbrir(ProgramState& state, QWidget* parent = nullptr);
    ~TFrmAbrir() override;

    QCheckBox* ChkMatA(int k) const; // k from 1 to NUM_SLOTS
    platform::TextGridView* GridPreview() const;
    QLineEdit* EdtDetPre() const;
    platform::SpeedButton* BitAbrir() const;
    platform::SpeedButton* BitImprimir() const;
    platform::SpeedButton* BitDesmarcar() const;
    platform::SpeedButton* BitApagar() const;
    platform::SpeedButton* BitFechar() const;

    // ChkMatA1Click to ChkMatA10Click: the ten are the same but for k. Runs after the click
    // has toggled the box.
    void ChkMatAClick(int k);
    void BitAbrirClick();
    void BitDesmarcarClick();
    void BitApagarClick();
    void BitFecharClick();

signals:
    // BitAbrir with a saved slot ticked: the slot to load into the main window, before the
    // window closes.
    void slotChosen(const core::Slot& slot);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void clearPreview();
    // Each box's tooltip says what its slot holds now.
    void showSlotSummaries();

    ProgramState& state_;
    std::unique_ptr<Ui::TFrmAbrir> ui;
    int previewedSlot_ = 0; // the slot the preview shows; 0 = none
};
