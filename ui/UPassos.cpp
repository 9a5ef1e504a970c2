#include "ui/UPassos.h"

#include "core/steps/latex.h"
#include "core/steps/plaintext.h"
#include "core/steps/richtext.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/placement.h"
#include "platform/widgets/contrast.h"
#include "platform/widgets/speedbutton.h"
#include "ui_UPassos.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTextBrowser>

namespace {

std::string css(const QColor& colour)
{
    return colour.name(QColor::HexRgb).toStdString();
}

// The stopping cell's red, mixed into the view's own background so it sits in light and dark
// themes alike.
QColor failedBackground(const QColor& base)
{
    const QColor red(198, 40, 40);
    return QColor((red.red() * 3 + base.red()) / 4, (red.green() * 3 + base.green()) / 4,
        (red.blue() * 3 + base.blue()) / 4);
}

// The digits that are not correct: the text's ink halfway to the background, or nearer the ink
// until it still reads on it.
QColor faintInk(const QColor& base, const QColor& text)
{
    for (int part = 50; part < 100; part += 5) {
        const QColor mixed((text.red() * part + base.red() * (100 - part)) / 100,
            (text.green() * part + base.green() * (100 - part)) / 100,
            (text.blue() * part + base.blue() * (100 - part)) / 100);
        if (platform::contrastRatio(mixed, base) >= platform::kReadableContrast)
            return mixed;
    }
    return text;
}

} // namespace

TFrmPassos::TFrmPassos(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmPassos>())
{
    ui->setupUi(this);
    // Resizable, unlike the other windows: a 10 × 10 trace is long and wide.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    ui->TxtPassos->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->TxtPassos, &QWidget::customContextMenuRequested, this, &TFrmPassos::showMenu);
    connect(ui->CmbDigitos, &QComboBox::currentIndexChanged, this, &TFrmPassos::CmbDigitosChange);
    connect(ui->ChkExatas, &QCheckBox::clicked, this, &TFrmPassos::ChkExatasClick);
    connect(ui->BitContinuar, &QToolButton::clicked, this, &TFrmPassos::BitContinuarClick);
    connect(ui->BitCopiarTexto, &QToolButton::clicked, this, &TFrmPassos::BitCopiarTextoClick);
    connect(ui->BitCopiarLatex, &QToolButton::clicked, this, &TFrmPassos::BitCopiarLatexClick);
    connect(ui->BitFechar, &QToolButton::clicked, this, &TFrmPassos::BitFecharClick);
    connect(ui->BitPraticar, &QToolButton::clicked, this, [this] {
        platform::guarded(this,
            [this] { emit practiceRequested(QString::fromStdString(trace_.orderText), trace_.start); });
    });
    platform::centreOnScreen(this);
}

TFrmPassos::~TFrmPassos() = default;

QTextBrowser* TFrmPassos::TxtPassos() const
{
    return ui->TxtPassos;
}
QComboBox* TFrmPassos::CmbDigitos() const
{
    return ui->CmbDigitos;
}
QCheckBox* TFrmPassos::ChkExatas() const
{
    return ui->ChkExatas;
}
platform::SpeedButton* TFrmPassos::BitContinuar() const
{
    return ui->BitContinuar;
}
platform::SpeedButton* TFrmPassos::BitCopiarTexto() const
{
    return ui->BitCopiarTexto;
}
platform::SpeedButton* TFrmPassos::BitCopiarLatex() const
{
    return ui->BitCopiarLatex;
}
platform::SpeedButton* TFrmPassos::BitFechar() const
{
    return ui->BitFechar;
}

void TFrmPassos::setSteps(std::vector<core::StepBlock> blocks)
{
    blocks_ = std::move(blocks);
    render();
    ui->TxtPassos->moveCursor(QTextCursor::Start);
}

void TFrmPassos::setTrace(core::EliminationTrace trace, const core::ExactDeterminant& exact)
{
    trace_ = std::move(trace);
    analysis_ = core::analyseSteps(trace_, exact);
    traced_ = true;
    ui->BitContinuar->setEnabled(trace_.failure == core::TraceFailure::ZeroPivot && !trace_.inProduct);
    rebuild();
}

void TFrmPassos::releaseTrace()
{
    trace_ = {};
    analysis_ = {};
    traced_ = false;
}

void TFrmPassos::rebuild()
{
    core::StepOptions options;
    options.exactFractions = ui->ChkExatas->isChecked();
    setSteps(core::stepBlocks(trace_, analysis_, options));
}

void TFrmPassos::ChkExatasClick()
{
    platform::guarded(this, [this] {
        if (!traced_)
            return;
        const int at = ui->TxtPassos->verticalScrollBar()->value();
        rebuild();
        ui->TxtPassos->verticalScrollBar()->setValue(at);
    });
}

void TFrmPassos::BitContinuarClick()
{
    platform::guarded(this, [this] {
        if (!traced_ || trace_.failure != core::TraceFailure::ZeroPivot)
            return;
        trace_ = core::continueWithExchanges(trace_);
        core::ExactDeterminant exact;
        if (trace_.order > 0)
            exact = core::exactDeterminant(trace_.start, trace_.order, trace_.separator, trace_.determinant);
        analysis_ = core::analyseSteps(trace_, exact);
        ui->BitContinuar->setEnabled(false);
        rebuild();
    });
}

void TFrmPassos::render()
{
    // The marks in the view's own colours: the pivot as a selection, the stopping cell in red,
    // each with an ink that reads on it.
    const QPalette colours = ui->TxtPassos->palette();
    const QColor pivot = colours.color(QPalette::Highlight);
    const QColor failed = failedBackground(colours.color(QPalette::Base));
    const core::StepColours marks { css(pivot),
        css(platform::readableInk(pivot, colours.color(QPalette::HighlightedText))), css(failed),
        css(platform::readableInk(failed, Qt::white)),
        css(faintInk(colours.color(QPalette::Base), colours.color(QPalette::Text))) };
    const int digits = ui->CmbDigitos->currentText().toInt();
    ui->TxtPassos->setHtml(
        QString::fromStdString(core::stepsRichText(blocks_, marks, digits > 0 ? digits : 15)));
}

void TFrmPassos::CmbDigitosChange()
{
    platform::guarded(this, [this] {
        // The view keeps its place in the steps as the numbers change their width.
        const int at = ui->TxtPassos->verticalScrollBar()->value();
        render();
        ui->TxtPassos->verticalScrollBar()->setValue(at);
    });
}

void TFrmPassos::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !blocks_.empty())
        render();
}

void TFrmPassos::showMenu(const QPoint& at)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Copiar texto"), this, &TFrmPassos::BitCopiarTextoClick);
    menu.addAction(QStringLiteral("Copiar LaTeX"), this, &TFrmPassos::BitCopiarLatexClick);
    menu.exec(ui->TxtPassos->mapToGlobal(at));
}

void TFrmPassos::BitCopiarTextoClick()
{
    platform::guarded(this, [this] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(core::stepsPlainText(blocks_)));
    });
}

void TFrmPassos::BitCopiarLatexClick()
{
    platform::guarded(this,
        [this] { QGuiApplication::clipboard()->setText(QString::fromStdString(core::stepsLatex(blocks_))); });
}

void TFrmPassos::BitFecharClick()
{
    platform::guarded(this, [this] { close(); });
}
