#include "ui/UProb.h"

#include "core/number/numtext.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/modalrun.h"
#include "platform/desktop/placement.h"
#include "platform/widgets/hovernote.h"
#include "state/programstate.h"
#include "ui/UDetalhes.h"
#include "ui/helptopics.h"
#include "ui_UProb.h"

#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QShowEvent>

namespace {

const QString kDetailsCommand = QStringLiteral("Detalhes do experimento…");

} // namespace

TFrmProb::TFrmProb(ProgramState& state, QWidget* parent)
    : QDialog(parent)
    , state_(state)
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

    // The details open by F3 or from the panel's menu; neither moves or adds a control.
    detalhes_ = new TFrmDetalhes(state_, this);
    auto* details = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(details, &QShortcut::activated, this, &TFrmProb::DetalhesClick);
    ui->Panel1->setToolTip(QStringLiteral("Detalhes do experimento: F3 ou o menu do botão direito"));
    platform::addHoverNote(ui->Panel1, [] { return keyHelpLine(); });
    ui->Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->Panel1, &QWidget::customContextMenuRequested, this, &TFrmProb::Panel1ContextMenu);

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

void TFrmProb::showResults(const QString& count)
{
    platform::runModal(this, [&] { count_ = count; });
}

void TFrmProb::FormShow()
{
    platform::guarded(this, [this] {
        ui->LblNum->setText(count_);
        ui->LblInv->setText(QString::fromStdString(core::integerText(state_.Estado.QtdInv)));
        ui->LblNInv->setText(QString::fromStdString(core::integerText(state_.Estado.QtdNInv)));
        ui->LblNum->adjustSize();
        ui->LblInv->adjustSize();
        ui->LblNInv->adjustSize();
    });
}

void TFrmProb::BitFecharClick()
{
    platform::guarded(this, [this] {
        // The focus lands in the order field once the main window is active again.
        emit closedByButton();
        accept();
    });
}

void TFrmProb::DetalhesClick()
{
    platform::runModal(detalhes_);
}

void TFrmProb::Panel1ContextMenu(const QPoint& position)
{
    QMenu menu(this);
    QAction* details = menu.addAction(kDetailsCommand);
    details->setShortcut(QKeySequence(Qt::Key_F3));
    details->setShortcutVisibleInContextMenu(true);
    // Chosen, the command runs once the menu has closed, from here: left queued, it would run in
    // whatever loop turned next, the details' own among them.
    bool chosen = false;
    connect(details, &QAction::triggered, &menu, [&chosen] { chosen = true; });
    menu.exec(ui->Panel1->mapToGlobal(position));
    if (chosen)
        DetalhesClick();
}
