#include "ui/USalvar.h"

#include "platform/decimalseparator.h"
#include "platform/messagebox.h"
#include "platform/placement.h"
#include "platform/textgridview.h"
#include "state/estado.h"
#include "ui/UVelquor.h"
#include "ui/windows.h"
#include "ui_USalvar.h"

#include <QCheckBox>
#include <QLineEdit>

TFrmSalvar::TFrmSalvar(QWidget* parent)
    : QDialog(parent)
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

void TFrmSalvar::CheckBoxClick(int k)
{
    platform::guarded(this, [&] {
        Estado.MatSalvas.save(k, FrmVelquor->EdtOrd1()->text().toStdString(),
            FrmVelquor->EdtDete()->text().toStdString(), FrmVelquor->GridMat()->store(),
            platform::decimalSeparator());
        close();
    });
}
