/*
 * Ticking a slot's box records its number in the shared program state and copies that slot into
 * the preview grid; the load button reads the number back, emits the slot through slotChosen and
 * closes the window. The boxes behave as a pick-one group kept by hand in the click handler.
 * previewedSlot_ remembers which slot the grid shows, so erasing that slot can empty the preview
 * too. Each click handler runs its body inside platform::guarded.
 */
#include "ui/UAbrir.h"

#include "platform/desktop/messagebox.h"
#include "platform/desktop/messages.h"
#include "platform/desktop/placement.h"
#include "platform/widgets/speedbutton.h"
#include "platform/grid/textgridview.h"
#include "state/programstate.h"
#include "ui_UAbrir.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <array>

TFrmAbrir::TFrmAbrir(ProgramState& state, QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , ui(std::make_unique<Ui::TFrmAbrir>())
{
    // setupUi creates the widgets, so it comes before any use of a ui-> pointer.
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The labels size themselves to their texts.
    ui->Label1->adjustSize();
    ui->Label2->adjustSize();

    ui->GridPreview->store().setColCount(4);
    ui->GridPreview->store().setRowCount(4);
    ui->GridPreview->setDefaultColumnWidth(44);
    ui->GridPreview->setDefaultRowHeight(24);
    ui->GridPreview->setScrollBarsBoth(true);
    ui->GridPreview->setEditable(false);

    // k is captured by value: each connection keeps its own slot number after the loop has moved
    // on.
    for (int k = 1; k <= NUM_SLOTS; ++k)
        connect(ChkMatA(k), &QCheckBox::clicked, this, [this, k] { ChkMatAClick(k); });
    connect(ui->BitAbrir, &QToolButton::clicked, this, &TFrmAbrir::BitAbrirClick);
    connect(ui->BitDesmarcar, &QToolButton::clicked, this, &TFrmAbrir::BitDesmarcarClick);
    connect(ui->BitApagar, &QToolButton::clicked, this, &TFrmAbrir::BitApagarClick);
    connect(ui->BitFechar, &QToolButton::clicked, this, &TFrmAbrir::BitFecharClick);
    // BitImprimir does nothing.
    // Centred the first time it is shown; afterwards it opens where it was left.
    platform::centreOnScreen(this);
}

TFrmAbrir::~TFrmAbrir() = default;

// Slot numbers start at 1, so k = 10 reads boxes[9], while 0 or 11 gives null. The loops in this
// class stay within the range and use the result without a null test.
QCheckBox* TFrmAbrir::ChkMatA(int k) const
{
    const std::array<QCheckBox*, NUM_SLOTS> boxes { ui->ChkMatA1, ui->ChkMatA2, ui->ChkMatA3, ui->ChkMatA4,
        ui->ChkMatA5, ui->ChkMatA6, ui->ChkMatA7, ui->ChkMatA8, ui->ChkMatA9, ui->ChkMatA10 };
    return k >= 1 && k <= NUM_SLOTS ? boxes[std::size_t(k - 1)] : nullptr;
}
platform::TextGridView* TFrmAbrir::GridPreview() const
{
    return ui->GridPreview;
}
QLineEdit* TFrmAbrir::EdtDetPre() const
{
    return ui->EdtDetPre;
}
platform::SpeedButton* TFrmAbrir::BitAbrir() const
{
    return ui->BitAbrir;
}
platform::SpeedButton* TFrmAbrir::BitImprimir() const
{
    return ui->BitImprimir;
}
platform::SpeedButton* TFrmAbrir::BitDesmarcar() const
{
    return ui->BitDesmarcar;
}
platform::SpeedButton* TFrmAbrir::BitApagar() const
{
    return ui->BitApagar;
}
platform::SpeedButton* TFrmAbrir::BitFechar() const
{
    return ui->BitFechar;
}

void TFrmAbrir::ChkMatAClick(int k)
{
    platform::guarded(this, [this, k] {
        // A click that removed the tick ends here and leaves the preview as it is.
        if (!ChkMatA(k)->isChecked())
            return;
        // Unchecked from code, the other boxes start no pick: clicked() is not emitted.
        for (int other = 1; other <= NUM_SLOTS; ++other)
            if (other != k)
                ChkMatA(other)->setChecked(false);
        state_.Estado.MatSelecionada = k;

        // The slot as it will load: its own order, in its saved orientation, nothing else.
        const core::Slot& slot = state_.Estado.MatSalvas.slot(k);
        core::TextGrid& preview = ui->GridPreview->store();
        {
            core::TextGrid::Batch batch(preview);
            // Clearing comes before writing: a 2 by 2 slot previewed after a 4 by 4 one could
            // otherwise leave old cells around it.
            preview.clearAll();
            slot.writeTo(preview);
        }
        ui->EdtDetPre->setText(QString::fromStdString(slot.determinant));
        previewedSlot_ = k;
    });
}

void TFrmAbrir::BitAbrirClick()
{
    platform::guarded(this, [this] {
        // The number comes from shared state rather than from the boxes, so its range is checked
        // before it is used to reach a slot.
        const int k = state_.Estado.MatSelecionada;
        if (k < 1 || k > NUM_SLOTS) {
            platform::showWarning(this, platform::messages::noSlotChosen());
            return;
        }
        const core::Slot& slot = state_.Estado.MatSalvas.slot(k);
        if (!slot.holdsMatrix) {
            platform::showWarning(this, platform::messages::slotEmpty(k));
            return;
        }

        // Receivers connected directly have finished with the slot by the time close() runs.
        emit slotChosen(slot);
        close();
    });
}

// Clears only the ticks and the preview; the saved slots keep their contents.
void TFrmAbrir::BitDesmarcarClick()
{
    platform::guarded(this, [this] {
        for (int k = 1; k <= NUM_SLOTS; ++k)
            ChkMatA(k)->setChecked(false);
        clearPreview();
    });
}

// Goes by the ticks, not by the recorded number. With box 3 ticked and previewedSlot_ at 3, slot 3
// is erased and the preview emptied; had the preview shown another slot, it would stay. The
// tooltips are rewritten once, after the loop.
void TFrmAbrir::BitApagarClick()
{
    platform::guarded(this, [this] {
        for (int k = 1; k <= NUM_SLOTS; ++k) {
            if (!ChkMatA(k)->isChecked())
                continue;
            ChkMatA(k)->setChecked(false);
            state_.Estado.MatSalvas.erase(k);
            if (k == previewedSlot_)
                clearPreview();
        }
        showSlotSummaries();
    });
}

void TFrmAbrir::BitFecharClick()
{
    platform::guarded(this, [this] { close(); });
}

// The slots live in shared state and can change while the window is hidden, so the tooltips are
// rebuilt at each show rather than once in the constructor.
void TFrmAbrir::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showSlotSummaries();
}

void TFrmAbrir::showSlotSummaries()
{
    for (int k = 1; k <= NUM_SLOTS; ++k)
        ChkMatA(k)->setToolTip(QString::fromStdString(state_.Estado.MatSalvas.slot(k).summary()));
}

// Grid, determinant and previewedSlot_ are reset together. Slot numbers start at 1, so 0 matches
// none of them in the erase loop.
void TFrmAbrir::clearPreview()
{
    ui->GridPreview->store().clearAll();
    ui->EdtDetPre->clear();
    previewedSlot_ = 0;
}
