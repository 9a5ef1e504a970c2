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
#include <QStandardItemModel>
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
    connect(ui->CmbMetodo, &QComboBox::currentIndexChanged, this, &TFrmPassos::CmbMetodoChange);
    connect(ui->CmbFila, &QComboBox::currentIndexChanged, this, &TFrmPassos::CmbFilaChange);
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
QComboBox* TFrmPassos::CmbMetodo() const
{
    return ui->CmbMetodo;
}
QComboBox* TFrmPassos::CmbFila() const
{
    return ui->CmbFila;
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
    command_ = trace_;
    traced_ = true;
    fillLines();
    rebuild();
}

core::StepMethod TFrmPassos::method() const
{
    switch (ui->CmbMetodo->currentIndex()) {
    case 1:
        return core::StepMethod::Sarrus;
    case 2:
        return core::StepMethod::Laplace;
    case 3:
        return core::StepMethod::Chio;
    default:
        return core::StepMethod::Elimination;
    }
}

std::optional<core::MatrixLine> TFrmPassos::line() const
{
    const int n = trace_.order, at = ui->CmbFila->currentIndex();
    if (n <= 0 || at < 0)
        return std::nullopt;
    return core::MatrixLine { at >= n, at >= n ? at - n : at };
}

// "Linha 1" … "Coluna n" for the trace's order, at the line with the most zeros; and the Sarrus
// item only where the rule applies.
void TFrmPassos::fillLines()
{
    const int n = trace_.order;
    {
        const QSignalBlocker quiet(ui->CmbFila);
        ui->CmbFila->clear();
        for (const char* kind : { "Linha ", "Coluna " })
            for (int i = 1; i <= n; ++i)
                ui->CmbFila->addItem(QString::fromUtf8(kind) + QString::number(i));
        const core::MatrixLine best = core::defaultLine(command_);
        ui->CmbFila->setCurrentIndex(n > 0 ? (best.column ? n : 0) + best.index : -1);
    }
    auto* items = qobject_cast<QStandardItemModel*>(ui->CmbMetodo->model());
    QStandardItem* sarrus = items ? items->item(1) : nullptr;
    if (!sarrus)
        return;
    const bool applies = core::sarrusApplies(n);
    sarrus->setEnabled(applies);
    sarrus->setToolTip(applies
            ? QString()
            : QString::fromUtf8(core::kSarrusOrders.data(), qsizetype(core::kSarrusOrders.size())));
    if (!applies && method() == core::StepMethod::Sarrus) {
        const QSignalBlocker quiet(ui->CmbMetodo);
        ui->CmbMetodo->setCurrentIndex(0);
    }
}

// The controls that belong to one method: the elimination's options, Laplace's line.
void TFrmPassos::updateControls()
{
    const bool elimination = method() == core::StepMethod::Elimination;
    ui->ChkExatas->setEnabled(elimination);
    ui->BitContinuar->setEnabled(elimination && traced_ && trace_.failure == core::TraceFailure::ZeroPivot
        && !trace_.inProduct && !trace_.continued);
    ui->CmbMetodo->setEnabled(traced_);
    ui->CmbFila->setEnabled(traced_ && method() == core::StepMethod::Laplace);
}

void TFrmPassos::rebuild()
{
    updateControls();
    if (method() != core::StepMethod::Elimination) {
        setSteps(core::methodBlocks(command_, { method(), line() }));
        return;
    }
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

void TFrmPassos::CmbMetodoChange()
{
    platform::guarded(this, [this] {
        if (traced_)
            rebuild();
    });
}

void TFrmPassos::CmbFilaChange()
{
    platform::guarded(this, [this] {
        if (traced_ && method() == core::StepMethod::Laplace)
            rebuild();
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
