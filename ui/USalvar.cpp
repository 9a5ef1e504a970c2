#include "ui/USalvar.h"

#include "core/number/errors.h"
#include "platform/desktop/decimalseparator.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/placement.h"
#include "platform/grid/textgridview.h"
#include "state/programstate.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"
#include "ui_USalvar.h"

#include <QCheckBox>
#include <QLineEdit>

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
    return findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(k));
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
    bool unreadable = false;
    platform::guarded(this, [&] {
        try {
            state_.Estado.MatSalvas.save(k, FrmVelquor->EdtOrd1()->text().toStdString(),
                FrmVelquor->EdtDete()->text().toStdString(), FrmVelquor->GridMat()->store(),
                platform::decimalSeparator());
        } catch (const core::ConversionError&) {
            unreadable = true;
            throw;
        }
        close();
    });
    // Of order 1 the determinant field shows the first cell as typed: a text there that does
    // not read is that cell's.
    const core::TextGrid& cells = FrmVelquor->GridMat()->store();
    if (unreadable && FrmVelquor->EdtOrd1()->text() == QLatin1String("1")
        && FrmVelquor->EdtDete()->text().toStdString() == cells.cell(0, 0))
        FrmVelquor->makeCellCurrent(0, 0);
}
