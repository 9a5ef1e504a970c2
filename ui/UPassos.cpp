/*
 * Turns an elimination trace into a readable account and redoes it whenever an option changes.
 * setTrace stores the trace with its analysis, and rebuild picks the source of the step blocks: a
 * school method, the command's own elimination, or a laboratory elimination with its comparison
 * table. setSteps keeps the blocks, and render writes them as HTML in the view's colours. A change
 * of digits or palette needs only render, since the blocks stay in blocks_; the copies read the
 * same blocks, with shown_ choosing their formatter. The handlers that redo steps depend on
 * traced_, so a trace has to be set before they have an effect.
 */
#include "ui/UPassos.h"

#include "core/steps/latex.h"
#include "core/steps/pivotednarration.h"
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
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBrowser>

#include <algorithm>
#include <array>

namespace {

// Gives the colour as "#rrggbb", without alpha: QColor(198, 40, 40) becomes "#c62828".
std::string css(const QColor& colour)
{
    return colour.name(QColor::HexRgb).toStdString();
}

// The stopping cell's red, mixed into the view's own background so it sits in light and dark
// themes alike.
QColor failedBackground(const QColor& base)
{
    // Three parts red to one part background, in integer division. On a white base this gives
    // (212, 93, 93), on a black one (148, 30, 30).
    const QColor red(198, 40, 40);
    return QColor((red.red() * 3 + base.red()) / 4, (red.green() * 3 + base.green()) / 4,
        (red.blue() * 3 + base.blue()) / 4);
}

// The digits that are not correct: the text's ink halfway to the background, or nearer the ink
// until it still reads on it.
QColor faintInk(const QColor& base, const QColor& text)
{
    // Tries 50 to 95 per cent ink in steps of 5 and takes the first mix with enough contrast, so
    // the result is the faintest of these that still reads. Black on white starts at 127 in each
    // channel.
    for (int part = 50; part < 100; part += 5) {
        const QColor mixed((text.red() * part + base.red() * (100 - part)) / 100,
            (text.green() * part + base.green() * (100 - part)) / 100,
            (text.blue() * part + base.blue() * (100 - part)) / 100);
        if (platform::contrastRatio(mixed, base) >= platform::kReadableContrast)
            return mixed;
    }
    // No mix was readable enough, so the digits get the full ink and no longer look fainter than
    // the others.
    return text;
}

// The comparison's rows, and the pivoting item of each.
constexpr std::array kStrategyRows { core::Pivoting::None, core::Pivoting::Partial,
    core::Pivoting::Complete };
// The order has to match the items of CmbPivoteamento, because choice() and TabEstrategiasClick()
// use a position here as the combo's index. ExchangeAtZero has no row in the comparison, so
// choosing it leaves the table without a marked row.
constexpr std::array kPivotingItems { core::Pivoting::None, core::Pivoting::ExchangeAtZero,
    core::Pivoting::Partial, core::Pivoting::Complete };
// The row after those of kStrategyRows; a strategy added there moves it.
constexpr int kExactRow = 3;

// A number as the steps write it, with the minus sign of print.
QString shownNumber(const std::string& text)
{
    // Only a leading hyphen is replaced. The sign of an exponent stays as it is, so "-2E-5" gets a
    // new first character alone.
    QString shown = QString::fromStdString(text);
    if (shown.startsWith(QLatin1Char('-')))
        shown.replace(0, 1, QChar(0x2212));
    return shown;
}

// Says in the determinant's cell why a strategy gave no value. A trace that did not fail gives an
// empty text.
QString failureCell(const core::PivotedTrace& t)
{
    // failedStage counts from 0, while the reader's stages count from 1: a stored 0 reads "etapa
    // 1".
    const QString stage = QString::number(t.failedStage + 1);
    switch (t.failure) {
    case core::FailureKind::ZeroPivot:
    case core::FailureKind::InvalidOperation:
        return QStringLiteral("pivô zero na etapa ") + stage;
    case core::FailureKind::Overflow:
        // An overflow while the diagonal is multiplied comes after the stages, so that text names
        // no stage.
        return t.inProduct ? QStringLiteral("estouro no produto da diagonal")
                           : QStringLiteral("estouro na etapa ") + stage;
    case core::FailureKind::NotANumber:
        return QStringLiteral("uma entrada não é número");
    case core::FailureKind::None:
        break;
    }
    return {};
}

// Creates the item the first time a cell is written and afterwards changes only its text, so
// repeated comparisons reuse the items. The table owns an item once setItem has taken it.
void setCell(QTableWidget* table, int row, int col, const QString& text)
{
    QTableWidgetItem* item = table->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        // Setting the flags explicitly leaves out ItemIsEditable: the cells can be selected but
        // not typed into.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table->setItem(row, col, item);
    }
    item->setText(text);
}

} // namespace

TFrmPassos::TFrmPassos(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmPassos>())
{
    // Creates the widgets that every line below reaches through ui, so it has to run first.
    ui->setupUi(this);
    // Resizable, unlike the other windows: a 10 × 10 trace is long and wide.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    // The steps' view keeps its vertical scroll bar (the form's): a long text that made the bar
    // appear would be laid out a second time at the narrower width.
    ui->TxtPassos->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->TxtPassos, &QWidget::customContextMenuRequested, this, &TFrmPassos::showMenu);
    connect(ui->CmbDigitos, &QComboBox::currentIndexChanged, this, &TFrmPassos::CmbDigitosChange);
    // The clicked signal comes from the user's action, not from setChecked, so code may set the
    // box without starting a rebuild.
    connect(ui->ChkExatas, &QCheckBox::clicked, this, &TFrmPassos::ChkExatasClick);
    connect(ui->CmbAritmetica, &QComboBox::currentIndexChanged, this, &TFrmPassos::CmbAritmeticaChange);
    connect(ui->SpnPrecisao, &QSpinBox::valueChanged, this, &TFrmPassos::SpnPrecisaoChange);
    connect(ui->CmbPivoteamento, &QComboBox::currentIndexChanged, this, &TFrmPassos::CmbPivoteamentoChange);
    connect(ui->TabEstrategias, &QTableWidget::cellClicked, this,
        [this](int row, int) { TabEstrategiasClick(row); });
    // Activation, such as Enter on a cell, does the same as a click, so the table can be used from
    // the keyboard.
    connect(ui->TabEstrategias, &QTableWidget::cellActivated, this,
        [this](int row, int) { TabEstrategiasClick(row); });
    ui->TabEstrategias->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Stays hidden until rebuild() has a comparison to put in it.
    ui->TabEstrategias->hide();
    connect(ui->CmbMetodo, &QComboBox::currentIndexChanged, this, &TFrmPassos::CmbMetodoChange);
    connect(ui->CmbFila, &QComboBox::currentIndexChanged, this, &TFrmPassos::CmbFilaChange);
    connect(ui->BitContinuar, &QToolButton::clicked, this, &TFrmPassos::BitContinuarClick);
    connect(ui->BitCopiarTexto, &QToolButton::clicked, this, &TFrmPassos::BitCopiarTextoClick);
    connect(ui->BitCopiarLatex, &QToolButton::clicked, this, &TFrmPassos::BitCopiarLatexClick);
    connect(ui->BitFechar, &QToolButton::clicked, this, &TFrmPassos::BitFecharClick);
    // Hands over the cells the trace started from, not the steps. With a direct connection the
    // receiver sees trace_.start itself by reference, so it has to copy what it wants to keep
    // beyond the call.
    connect(ui->BitPraticar, &QToolButton::clicked, this, [this] {
        platform::guarded(
            this, [this] { emit practiceRequested(QString::fromStdString(trace_.orderText), trace_.start); });
    });
    platform::centreOnScreen(this);
}

// Defined here, where ui_UPassos.h makes Ui::TFrmPassos complete; the header only declares it, and
// the unique_ptr needs the full type to delete it.
TFrmPassos::~TFrmPassos() = default;

// This and the accessors below lend out widgets that belong to the form; callers must not delete
// them or use them after the window is gone.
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
QComboBox* TFrmPassos::CmbAritmetica() const
{
    return ui->CmbAritmetica;
}
QSpinBox* TFrmPassos::SpnPrecisao() const
{
    return ui->SpnPrecisao;
}
QComboBox* TFrmPassos::CmbPivoteamento() const
{
    return ui->CmbPivoteamento;
}
QTableWidget* TFrmPassos::TabEstrategias() const
{
    return ui->TabEstrategias;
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

// Every way of showing steps ends here. The view goes back to the top, so a caller that wants to
// keep the reader's place has to save the scroll position before and set it after. Steps given
// directly, without setTrace, can still change their digits and be copied.
void TFrmPassos::setSteps(std::vector<core::StepBlock> blocks)
{
    blocks_ = std::move(blocks);
    render();
    ui->TxtPassos->moveCursor(QTextCursor::Start);
}

// Order matters here: the analysis is made from trace_, the old command trace is dropped so that
// commandTrace() means the new one when fillLines() asks, and traced_ is set before rebuild()
// because updateControls() reads it.
void TFrmPassos::setTrace(core::EliminationTrace trace, const core::ExactDeterminant& exact)
{
    trace_ = std::move(trace);
    // Reads trace_ and not the parameter, which has just been moved from.
    analysis_ = core::analyseSteps(trace_, exact);
    command_.reset();
    traced_ = true;
    fillLines();
    rebuild();
}

// Translates the combo's position, so its items must stay in this order. Position 0 and "nothing
// selected" (-1) both mean the elimination.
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

// The list holds the n rows and then the n columns. For order 3, position 4 is column index 1, the
// second column. Without an order or a selection there is no line.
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
        // Clearing, filling and selecting would each emit currentIndexChanged and could start a
        // rebuild on a half-filled list.
        const QSignalBlocker quiet(ui->CmbFila);
        ui->CmbFila->clear();
        for (const char* kind : { "Linha ", "Coluna " })
            for (int i = 1; i <= n; ++i)
                ui->CmbFila->addItem(QString::fromUtf8(kind) + QString::number(i));
        const core::MatrixLine best = core::defaultLine(commandTrace());
        // The inverse of line(): for order 3, the column of index 2 is position 5, "Coluna 3".
        // With no order nothing is selected, and line() then returns nothing.
        ui->CmbFila->setCurrentIndex(n > 0 ? (best.column ? n : 0) + best.index : -1);
    }
    auto* items = qobject_cast<QStandardItemModel*>(ui->CmbMetodo->model());
    // Item 1 is Sarrus, as in method(). A model of another kind or without that item is left as it
    // is.
    QStandardItem* sarrus = items ? items->item(1) : nullptr;
    if (!sarrus)
        return;
    const bool applies = core::sarrusApplies(n);
    sarrus->setEnabled(applies);
    // Built from data and size, which does not depend on a terminating zero.
    sarrus->setToolTip(applies
            ? QString()
            : QString::fromUtf8(core::kSarrusOrders.data(), qsizetype(core::kSarrusOrders.size())));
    // Disabling an item does not deselect it, so a Sarrus choice left from an earlier matrix falls
    // back to the elimination. The signal is blocked because setTrace() rebuilds right after this.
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
    // Going on makes sense only when the elimination stopped at a zero pivot during a stage, not
    // in the product of the diagonal, and has not been continued already.
    ui->BitContinuar->setEnabled(elimination && traced_ && trace_.failure == core::TraceFailure::ZeroPivot
        && !trace_.inProduct && !trace_.continued);
    ui->CmbMetodo->setEnabled(traced_);
    ui->CmbFila->setEnabled(traced_ && method() == core::StepMethod::Laplace);
    // The arithmetic and the pivoting are the elimination's: the methods work in exact fractions.
    ui->CmbAritmetica->setEnabled(elimination);
    // The first arithmetic item takes no number of digits, so the field opens from the second one
    // on.
    ui->SpnPrecisao->setEnabled(elimination && ui->CmbAritmetica->currentIndex() > 0);
    ui->CmbPivoteamento->setEnabled(elimination);
    // Only hidden here; rebuild() decides when the table is shown again.
    if (!elimination)
        ui->TabEstrategias->hide();
}

core::LabChoice TFrmPassos::choice() const
{
    core::LabChoice lab;
    // An empty selection (-1) counts as the first item. The cast relies on the combo listing its
    // items in the order of LabArithmetic.
    lab.arithmetic = static_cast<core::LabArithmetic>(std::max(0, ui->CmbAritmetica->currentIndex()));
    lab.digits = ui->SpnPrecisao->value();
    lab.pivoting = kPivotingItems[std::size_t(std::max(0, ui->CmbPivoteamento->currentIndex()))];
    return lab;
}

// Frees the trace, which can be large, and clears traced_, so the handlers that test it do nothing
// until the next setTrace(). The blocks stay, and with them the shown text and the copies.
void TFrmPassos::releaseTrace()
{
    trace_ = {};
    command_.reset();
    analysis_ = {};
    traced_ = false;
}

// Chooses among three sources of steps and ends in setSteps() each time. It works only from stored
// data and the controls' present state, so it can be repeated after any option change.
void TFrmPassos::rebuild()
{
    updateControls();
    if (method() != core::StepMethod::Elimination) {
        // Uses the command's own trace even after a continuation has replaced trace_, because the
        // methods set their value beside the command's.
        setSteps(core::methodBlocks(commandTrace(), { method(), line() }));
        return;
    }
    core::StepOptions options;
    options.exactFractions = ui->ChkExatas->isChecked();
    core::LabChoice lab = choice();
    // The command's own elimination, and an order with nothing to eliminate, are told as always.
    const bool command = lab.isCommand() || trace_.order <= 0;
    // Emptied first and filled again only for a laboratory elimination, so copying the command's
    // steps uses their own formatter.
    shown_.reset();
    ui->TabEstrategias->setVisible(!command);
    ui->ChkExatas->setEnabled(command); // the lab shows the exact value itself, and its row the exact steps
    // Narrows what updateControls() decided: the continuation works on trace_, which is not what a
    // laboratory elimination shows.
    ui->BitContinuar->setEnabled(
        command && trace_.failure == core::TraceFailure::ZeroPivot && !trace_.inProduct && !trace_.continued);
    if (command) {
        setSteps(core::stepBlocks(trace_, analysis_, options));
        return;
    }
    const core::StrategyComparison comparison
        = core::compareStrategies(trace_.start, trace_.order, trace_.separator, lab);
    showComparison(comparison);
    // The exact row replaces only the arithmetic. The pivoting chosen stays, so the steps follow
    // the same strategy in fractions.
    if (exactRow_)
        lab.arithmetic = core::LabArithmetic::Exact;
    // Set after the exact row has had its say, so the copies describe the elimination that is
    // traced below.
    shown_ = lab;
    const core::PivotedTrace pivoted = core::tracePivoted(trace_.start, trace_.order, trace_.separator, lab);
    setSteps(core::pivotedStepBlocks(pivoted, comparison.exact));
}

void TFrmPassos::rebuildKeepingPlace()
{
    platform::guarded(this, [this] {
        if (!traced_)
            return;
        // setSteps() returns the view to the top, so the place is read before the rebuild and
        // restored after it. A shorter text limits the value to its own range.
        const int at = ui->TxtPassos->verticalScrollBar()->value();
        rebuild();
        ui->TxtPassos->verticalScrollBar()->setValue(at);
    });
}

// Fills the table, fits its size and marks the row whose steps are shown. The rows of the
// comparison must come in the order of kStrategyRows, since the marking at the end finds its row
// there.
void TFrmPassos::showComparison(const core::StrategyComparison& comparison)
{
    QTableWidget* table = ui->TabEstrategias;
    const int t = choice().significant();
    for (std::size_t r = 0; r < comparison.rows.size(); ++r) {
        const core::StrategyRow& row = comparison.rows[r];
        const int at = int(r);
        const bool failed = row.trace.failure != core::FailureKind::None;
        setCell(table, at, 0, failed ? failureCell(row.trace) : shownNumber(row.trace.determinant));
        setCell(table, at, 1, row.accuracy.compared ? shownNumber(row.accuracy.relative) : QString());
        // Correct digits out of the significant ones of the chosen arithmetic: 5 correct with t =
        // 6 reads "5 de 6". Without a comparison the cell is emptied, which also removes an
        // earlier text.
        setCell(table, at, 2,
            row.accuracy.compared ? QStringLiteral("%1 de %2").arg(row.accuracy.correctDigits).arg(t)
                                  : QString());
        setCell(table, at, 3, failed ? QString() : QString::fromStdString(row.trace.growth));
        setCell(table, at, 4, QString::number(row.trace.exchanges()));
    }
    const core::ExactDeterminant& exact = comparison.exact;
    // The exact determinant may have another outcome than a value; its cell then stays empty.
    const bool known = exact.outcome == core::ExactDeterminant::Outcome::Value;
    setCell(table, kExactRow, 0, known ? shownNumber(exact.decimal) : QString());
    for (int col = 1; col < table->columnCount(); ++col)
        setCell(table, kExactRow, col, QString());
    // Each column as wide as its texts and a little more; as tall as its rows: the steps below keep
    // the rest.
    table->resizeColumnsToContents();
    for (int c = 0; c < table->columnCount(); ++c)
        table->setColumnWidth(c, table->columnWidth(c) + 12);
    // Header, frame on both sides and rows: a header of 24, a frame of 1 and four rows of 22 give
    // 114. The columns are sized before this, and the height is fixed so the table takes no room
    // from the steps.
    int height = table->horizontalHeader()->height() + 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    table->setFixedHeight(height);
    // The strategy shown is the row marked.
    const auto shown = std::find(kStrategyRows.begin(), kStrategyRows.end(), choice().pivoting);
    // Cleared first because a pivoting without a row selects nothing below. Selecting a row from
    // code emits no cellClicked, so this does not come back to TabEstrategiasClick().
    table->clearSelection();
    if (exactRow_)
        table->selectRow(kExactRow);
    else if (shown != kStrategyRows.end())
        table->selectRow(int(shown - kStrategyRows.begin()));
}

void TFrmPassos::CmbAritmeticaChange()
{
    // Done before the test for a trace inside rebuildKeepingPlace(), so the digits field follows
    // the arithmetic even when no steps can be redone.
    ui->SpnPrecisao->setEnabled(ui->CmbAritmetica->currentIndex() > 0);
    exactRow_ = false;
    rebuildKeepingPlace();
}

void TFrmPassos::SpnPrecisaoChange()
{
    // Changing the precision leaves the exact row and returns to the strategy chosen in the combo.
    exactRow_ = false;
    rebuildKeepingPlace();
}

// Unlike the arithmetic and the precision, another pivoting shows its steps from the top, since it
// calls rebuild() directly.
void TFrmPassos::CmbPivoteamentoChange()
{
    exactRow_ = false;
    platform::guarded(this, [this] {
        if (traced_)
            rebuild();
    });
}

// A strategy's row shows its steps, in the arithmetic chosen; the exact row, the same
// pivoting in exact fractions.
void TFrmPassos::TabEstrategiasClick(int row)
{
    if (row == kExactRow) {
        exactRow_ = true;
        platform::guarded(this, [this] { rebuild(); });
        return;
    }
    if (row < 0 || row >= int(kStrategyRows.size()))
        return;
    // Goes from the table's order to the combo's: row 1 is Partial, which is item 2. The search
    // finds a match for each row, as kPivotingItems contains all of kStrategyRows.
    const auto item
        = std::find(kPivotingItems.begin(), kPivotingItems.end(), kStrategyRows[std::size_t(row)]);
    const int index = int(item - kPivotingItems.begin());
    // Setting a combo to the index it already has emits nothing, so the handler is called
    // directly; in the other case the signal calls it.
    if (index == ui->CmbPivoteamento->currentIndex())
        CmbPivoteamentoChange(); // back from the exact row
    else
        ui->CmbPivoteamento->setCurrentIndex(index);
}

void TFrmPassos::ChkExatasClick()
{
    rebuildKeepingPlace();
}

void TFrmPassos::BitContinuarClick()
{
    platform::guarded(this, [this] {
        if (!traced_ || trace_.failure != core::TraceFailure::ZeroPivot)
            return;
        // Everything is worked out before the window's state changes: a failure leaves it as it was.
        core::EliminationTrace next = core::continueWithExchanges(trace_);
        core::ExactDeterminant exact;
        // Without an order there is no determinant to work out, and exact stays as constructed.
        if (next.order > 0)
            exact = core::exactDeterminant(next.start, next.order, next.separator, next.determinant);
        core::StepsAnalysis analysis = core::analyseSteps(next, exact);
        // Only the first continuation stores trace_ here, so command_ remains the command's own
        // trace. The moved-from trace_ is given its new value at once.
        if (!command_)
            command_ = std::move(trace_);
        trace_ = std::move(next);
        analysis_ = std::move(analysis);
        rebuild();
    });
}

// Turns blocks_ into HTML with the colours and digits of this moment. Nothing in the blocks
// changes, so it can run as often as the display needs.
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
    const int digits = shownDigits();
    ui->TxtPassos->setHtml(QString::fromStdString(core::stepsRichText(blocks_, marks, digits)));
}

// Needs no trace, because the blocks are unchanged and only their text is written again.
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
        // Only Laplace expands along a line; for the other methods the choice has no effect on the
        // steps.
        if (traced_ && method() == core::StepMethod::Laplace)
            rebuild();
    });
}

void TFrmPassos::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The colours are written into the HTML, so a new palette reaches the marks only when the text
    // is built again.
    if (event->type() == QEvent::PaletteChange && !blocks_.empty())
        render();
}

void TFrmPassos::showMenu(const QPoint& at)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Copiar texto"), this, &TFrmPassos::BitCopiarTextoClick);
    menu.addAction(QStringLiteral("Copiar LaTeX"), this, &TFrmPassos::BitCopiarLatexClick);
    // The request's position is relative to the view, while a menu opens at screen coordinates.
    // exec returns once the menu has closed, so a local menu lives long enough.
    menu.exec(ui->TxtPassos->mapToGlobal(at));
}

int TFrmPassos::shownDigits() const
{
    // A text that is not a number converts to 0 and falls back to 15 digits.
    const int digits = ui->CmbDigitos->currentText().toInt();
    return digits > 0 ? digits : 15;
}

// A laboratory elimination is copied with its own choice of arithmetic and digits, so "Dígitos
// mostrados" applies only when shown_ is empty.
void TFrmPassos::BitCopiarTextoClick()
{
    platform::guarded(this, [this] {
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(shown_ ? core::pivotedPlainText(blocks_, *shown_)
                                          : core::stepsPlainText(blocks_, shownDigits())));
    });
}

void TFrmPassos::BitCopiarLatexClick()
{
    platform::guarded(this, [this] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(
            shown_ ? core::pivotedLatex(blocks_, *shown_) : core::stepsLatex(blocks_, shownDigits())));
    });
}

void TFrmPassos::BitFecharClick()
{
    platform::guarded(this, [this] { close(); });
}
