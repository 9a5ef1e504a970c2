/*
 * The window's values leave it at different moments: some at every edit, some only when the save
 * button runs. The save and close buttons both ask for a bound and keep the window open while its
 * field is empty. The colour and font dialogs double as the store of the pending choice, so they
 * outlive each run, and a cancelled run has to put the former value back.
 */
#include "ui/UConfig.h"

#include "core/number/numtext.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/messages.h"
#include "platform/desktop/modalrun.h"
#include "platform/desktop/placement.h"
#include "platform/widgets/lengthlimit.h"
#include "platform/widgets/speedbutton.h"
#include "state/programstate.h"
#include "ui/settings.h"
#include "ui_UConfig.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QFontDialog>

TFrmConfig::TFrmConfig(ProgramState& state, Settings& settings, QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , settings_(settings)
    , ui(std::make_unique<Ui::TFrmConfig>())
{
    ui->setupUi(this);
    platform::holdMaxLength(ui->EdtMaxRand);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    tipoItems_ = new QButtonGroup(this);
    tipoItems_->addButton(ui->RdgTipoInteiro);
    tipoItems_->addButton(ui->RdgTipoReal);
    // The fill reads the type as the window shows it, saved or not: every change goes to the
    // settings at once.
    settings_.setRandomType(randomType());
    // Switching from one type to the other toggles two buttons and so can run this twice. Each run
    // reads the buttons afresh, and the last one leaves the settled type.
    connect(tipoItems_, &QButtonGroup::buttonToggled, this,
        [this] { settings_.setRandomType(randomType()); });
    // textChanged reports only later edits, so the text the form starts with is handed over here.
    settings_.setBoundFieldText(ui->EdtMaxRand->text());
    connect(ui->EdtMaxRand, &QLineEdit::textChanged, this,
        [this](const QString& text) { settings_.setBoundFieldText(text); });

    connect(ui->BitSalvar, &QToolButton::clicked, this, &TFrmConfig::BitSalvarClick);
    connect(ui->BitFechar, &QToolButton::clicked, this, &TFrmConfig::BitFecharClick);
    connect(ui->BitLimpar, &QToolButton::clicked, this, &TFrmConfig::BitLimparClick);
    connect(ui->BitColor, &QToolButton::clicked, this, &TFrmConfig::BitColorClick);
    connect(ui->BitFont, &QToolButton::clicked, this, &TFrmConfig::BitFontClick);
    connect(ui->ChkMatEsc, &QCheckBox::clicked, this, &TFrmConfig::ChkMatEscClick);

    platform::centreOnScreen(this);
}

TFrmConfig::~TFrmConfig() = default;

core::RandomType TFrmConfig::randomType() const
{
    if (ui->RdgTipoInteiro->isChecked())
        return core::RandomType::Integer;
    if (ui->RdgTipoReal->isChecked())
        return core::RandomType::Real;
    return core::RandomType::None;
}
QLineEdit* TFrmConfig::EdtMaxRand() const
{
    return ui->EdtMaxRand;
}

// Shared by the save and close buttons; it leaves the focus in the bound field, ready for typing.
void TFrmConfig::warnBoundMissing()
{
    platform::showWarning(this, platform::messages::boundMissing());
    ui->EdtMaxRand->setFocus(Qt::OtherFocusReason);
}

// A missing bound does not stop the rest: the warning is shown and the colour and font are still
// saved, but accept() is skipped and the window stays open. With a bound, all three are stored and
// the window closes.
void TFrmConfig::BitSalvarClick()
{
    platform::guarded(this, [this] {
        const bool hasBound = !ui->EdtMaxRand->text().isEmpty();
        if (hasBound)
            settings_.setBound(core::readInteger(ui->EdtMaxRand->text().toStdString()));
        else
            warnBoundMissing();
        settings_.saveGridLook(DColor()->currentColor(), DFont()->currentFont());
        if (hasBound)
            accept();
    });
}

void TFrmConfig::BitFecharClick()
{
    platform::guarded(this, [this] {
        if (ui->EdtMaxRand->text().isEmpty()) {
            warnBoundMissing();
            return;
        }
        // Closing takes nothing back: type changes have already reached the settings, and an
        // unsaved colour or font stays in its dialog for a later save.
        reject();
    });
}

void TFrmConfig::BitLimparClick()
{
    platform::guarded(this, [this] {
        // Clearing a filled field raises textChanged, so the settings receive the empty text at
        // once.
        ui->EdtMaxRand->clear();
        // An exclusive group cannot be left with nothing checked.
        tipoItems_->setExclusive(false);
        ui->RdgTipoInteiro->setChecked(false);
        ui->RdgTipoReal->setChecked(false);
        // Exclusivity is restored last, so the next click again leaves a single type checked. The
        // unchecking above has already passed the None type to the settings.
        tipoItems_->setExclusive(true);
    });
}

QColorDialog* TFrmConfig::DColor()
{
    if (!DColor_) {
        // Qt's own dialog rather than the desktop's, so presets and answers are the same everywhere.
        DColor_ = new QColorDialog(this);
        DColor_->setObjectName(QStringLiteral("DColor"));
        DColor_->setOption(QColorDialog::DontUseNativeDialog);
        // Starting from the stored colour means that a save without any pick writes the same
        // colour back. The dialog is a child of this window and is deleted with it.
        DColor_->setCurrentColor(settings_.gridColor());
    }
    return DColor_;
}

QFontDialog* TFrmConfig::DFont()
{
    // Later calls return the same dialog, so a font accepted in one run is what the next run
    // starts from.
    if (!DFont_) {
        DFont_ = new QFontDialog(this);
        DFont_->setObjectName(QStringLiteral("DFont"));
        DFont_->setOption(QFontDialog::DontUseNativeDialog);
        DFont_->setCurrentFont(font());
    }
    return DFont_;
}

void TFrmConfig::BitColorClick()
{
    platform::guarded(this, [this] {
        // The dialog shows the colour it holds; a cancelled run leaves that colour held.
        QColorDialog* dialog = DColor();
        // Taken before the run because currentColor() follows the user's browsing inside the
        // dialog. Without putting it back after a cancel, the next save would store a colour that
        // was only tried.
        const QColor held = dialog->currentColor();
        const auto result = platform::runModal(dialog);
        // No result is not the same as a cancel: the dialog is not touched again.
        if (!result)
            return;
        if (*result == QDialog::Accepted)
            dialog->setCurrentColor(dialog->selectedColor());
        else
            dialog->setCurrentColor(held);
    });
}

void TFrmConfig::BitFontClick()
{
    platform::guarded(this, [this] {
        QFontDialog* dialog = DFont();
        // As with the colour, browsing moves currentFont(), so the value to return to must be read
        // before the dialog runs.
        const QFont held = dialog->currentFont();
        const auto result = platform::runModal(dialog);
        if (!result)
            return;
        if (*result == QDialog::Accepted)
            dialog->setCurrentFont(dialog->selectedFont());
        else
            dialog->setCurrentFont(held);
    });
}

void TFrmConfig::ChkMatEscClick()
{
    // Takes effect at the click, without a save, and the close button does not undo it.
    platform::guarded(this, [this] { state_.Estado.ExibirTriangular = ui->ChkMatEsc->isChecked(); });
}
