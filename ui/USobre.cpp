#include "ui/USobre.h"

#include "platform/widgets/animation.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/placement.h"
#include "platform/widgets/speedbutton.h"
#include "ui_USobre.h"

#include <QLabel>

TFrmSobre::TFrmSobre(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmSobre>())
{
    ui->setupUi(this);
    // A dialog border: fixed size, only the close button in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    // The labels size themselves to their texts.
    for (QLabel* label : { ui->LblName, ui->Label1, ui->Label2, ui->Label3 })
        label->adjustSize();
    connect(ui->BitSobre, &QToolButton::clicked, this, &TFrmSobre::BitSobreClick);
    // Centred the first time it is shown; afterwards it opens where it was left.
    platform::centreOnScreen(this);
}

TFrmSobre::~TFrmSobre() = default;

platform::Animation* TFrmSobre::Animate() const
{
    return ui->Animate;
}
platform::SpeedButton* TFrmSobre::BitSobre() const
{
    return ui->BitSobre;
}

void TFrmSobre::FormShow()
{
    platform::guarded(this, [this] {
        // From the first showing on the clip runs for good: never restarted, never stopped.
        if (!ui->Animate->isActive())
            ui->Animate->setActive(true);
    });
}

void TFrmSobre::BitSobreClick()
{
    platform::guarded(this, [this] { close(); });
}

void TFrmSobre::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}
