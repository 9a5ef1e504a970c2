#include "ui/USalvar.h"

TFrmSalvar::TFrmSalvar(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSalvar"));
}
