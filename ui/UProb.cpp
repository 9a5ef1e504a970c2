/*
 * Shows the outcome of an experiment: the number of matrices as typed in the main window, and the
 * two counts held in Estado. The labels are filled at each showing the program makes, while the
 * main window's fields still hold the entry; the close button then empties those fields.
 */
#include "ui/UProb.h"

#include "core/numtext.h"
#include "platform/messagebox.h"
#include "platform/placement.h"
#include "state/estado.h"
#include "ui/UVelquor.h"
#include "ui/windows.h"
#include "ui_UProb.h"

#include <QLineEdit>
#include <QShowEvent>

TFrmProb::TFrmProb(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmProb>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    // The three value labels take the size of their text.
    ui->LblNum->adjustSize();
    ui->LblInv->adjustSize();
    ui->LblNInv->adjustSize();

    connect(ui->BitFechar, &QToolButton::clicked, this, &TFrmProb::BitFecharClick);

    platform::centreOnScreen(this);
}

TFrmProb::~TFrmProb() = default;

void TFrmProb::showEvent(QShowEvent* event)
{
    // Coming back from minimised is a spontaneous show and leaves the labels alone.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFrmProb::FormShow()
{
    platform::guarded(this, [this] {
        ui->LblNum->setText(FrmVelquor->EdtNume()->text());
        ui->LblInv->setText(QString::fromStdString(core::integerText(Estado.QtdInv)));
        ui->LblNInv->setText(QString::fromStdString(core::integerText(Estado.QtdNInv)));
        ui->LblNum->adjustSize();
        ui->LblInv->adjustSize();
        ui->LblNInv->adjustSize();
    });
}

void TFrmProb::BitFecharClick()
{
    // The main window is reset before accept ends the exec in BitProMatClick, which records its
    // undo step afterwards, so that step includes the emptied fields.
    platform::guarded(this, [this] {
        // The focus lands in the order field once the main window is active again.
        FrmVelquor->emptyFields();
        FrmVelquor->statesResultsClosed();
        accept();
    });
}
