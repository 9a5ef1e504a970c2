#include "ui/USobre.h"

TFrmSobre::TFrmSobre(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSobre"));
}
