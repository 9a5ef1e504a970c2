#include "ui/UAbrir.h"

TFrmAbrir::TFrmAbrir(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAbrir"));
}
