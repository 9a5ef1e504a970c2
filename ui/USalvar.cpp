/*
 * Stores the matrix handed over by the caller in one of the numbered slots of the program state.
 * saveFrom keeps it in matrix_, each showing refreshes the box tooltips, and a click passes the
 * order, determinant and cells on to MatSalvas.save. A text that does not convert leaves the
 * window open and may end in cellToMend.
 */
#include "ui/USalvar.h"

#include "core/number/errors.h"
#include "platform/desktop/decimalseparator.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/modalrun.h"
#include "platform/desktop/placement.h"
#include "platform/grid/textgridview.h"
#include "state/programstate.h"
#include "core/matrix/textgrid.h"
#include "ui_USalvar.h"

#include <QCheckBox>
#include <QLineEdit>

#include <array>

TFrmSalvar::TFrmSalvar(ProgramState& state, QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , ui(std::make_unique<Ui::TFrmSalvar>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    for (int k = 1; k <= NUM_SLOTS; ++k)
        connect(CheckBox(k), &QCheckBox::clicked, this, [this, k] { CheckBoxClick(k); });
    // Centred the first time it is shown; afterwards it opens where it was left.
    platform::centreOnScreen(this);
}

TFrmSalvar::~TFrmSalvar() = default;

QCheckBox* TFrmSalvar::CheckBox(int k) const
{
    // Raising NUM_SLOTS without adding boxes here still compiles, but leaves null pointers at the
    // end that showSlotSummaries would dereference.
    const std::array<QCheckBox*, NUM_SLOTS> boxes { ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4,
        ui->CheckBox5, ui->CheckBox6, ui->CheckBox7, ui->CheckBox8, ui->CheckBox9, ui->CheckBox10 };
    // k = 1 gives boxes[0] and k = 10 gives boxes[9]; 0 or 11 gives null.
    return k >= 1 && k <= NUM_SLOTS ? boxes[std::size_t(k - 1)] : nullptr;
}

void TFrmSalvar::saveFrom(const ShownMatrix& matrix)
{
    platform::runModal(this, [&] { matrix_ = matrix; });
}

void TFrmSalvar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showSlotSummaries();
}

void TFrmSalvar::showSlotSummaries()
{
    for (int k = 1; k <= NUM_SLOTS; ++k)
        CheckBox(k)->setToolTip(QString::fromStdString(state_.Estado.MatSalvas.slot(k).summary()));
}

void TFrmSalvar::CheckBoxClick(int k)
{
    // Stands in when matrix_ holds no grid; static, so the reference below stays valid.
    static const core::TextGrid nothing;
    const core::TextGrid& cells = matrix_.cells ? *matrix_.cells : nothing;
    bool unreadable = false;
    platform::guarded(this, [&] {
        try {
            state_.Estado.MatSalvas.save(k, matrix_.order.toStdString(), matrix_.determinant.toStdString(),
                cells, platform::decimalSeparator());
        } catch (const core::ConversionError&) {
            // The flag outlives the rethrow, which still hands the error to guarded.
            unreadable = true;
            throw;
        }
        // Reached only when save has not thrown.
        close();
    });
    // Of order 1 the determinant field shows the first cell as typed: a text there that does
    // not read is that cell's.
    if (unreadable && matrix_.order == QLatin1String("1") && matrix_.determinant.toStdString() == cells.cell(0, 0))
        emit cellToMend(0, 0);
}
