#include "ui/UVelquor.h"

#include "core/determinant/determinant.h"
#include "core/determinant/elimination.h"
#include "core/number/errors.h"
#include "core/determinant/exactvalue.h"
#include "core/experiment/experiment.h"
#include "core/number/numtext.h"
#include "core/experiment/random.h"
#include "core/matrix/slots.h"
#include "core/steps/narration.h"
#include "platform/desktop/decimalseparator.h"
#include "platform/desktop/exitwatcher.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/messages.h"
#include "platform/desktop/modalrun.h"
#include "platform/desktop/placement.h"
#include "platform/desktop/readingorder.h"
#include "platform/widgets/hovernote.h"
#include "platform/widgets/lengthlimit.h"
#include "platform/widgets/resultfield.h"
#include "platform/widgets/speedbutton.h"
#include "platform/grid/textgridview.h"
#include "platform/desktop/windowrole.h"
#include "state/programstate.h"
#include "ui/UPassos.h"
#include "ui/helptopics.h"
#include "ui/settings.h"
#include "ui/undostep.h"
#include "ui_UVelquor.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QScopeGuard>
#include <QShowEvent>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Orders above these give the grid both scroll bars: a typed order from 6 on, a loaded slot
// from 5 on. The grid shows five columns of 70 and five rows of 24 pixels whole, so an order
// of 5 shows no bar either way; the two differ only in the setting that stays for the run.
constexpr int kScrollBarsAboveTypedOrder = 5;
constexpr int kScrollBarsAboveLoadedOrder = 4;

// The controls whose enabled states the window switches, in the order of a States row; an
// undo step looks at them and puts them back.
constexpr std::size_t kSwitched = 7;
std::array<QWidget*, kSwitched> switchedControls(Ui::TFrmVelquor& ui)
{
    return { ui.BitDetMat, ui.BitRandMat, ui.BitProMat, ui.BitLimpar, ui.BitSalvar, ui.BitAbrir, ui.GridMat };
}

// One change of the enabled states: each switched control turned on, off, or kept as it is.
enum Turn { Off, On, Keep };
using States = std::array<Turn, kSwitched>;

void setStates(Ui::TFrmVelquor& ui, const States& states)
{
    const auto controls = switchedControls(ui);
    for (std::size_t i = 0; i < kSwitched; ++i)
        if (states[i] != Keep)
            controls[i]->setEnabled(states[i] == On);
}

void writeBack(QLineEdit* field, const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    if (field->text() != shown)
        field->setText(shown);
}

// A field's text while `work` works on it as std::string; written back once when the work
// ends, also when an error ends it, so the field shows the last text written.
template <class Work> void withFieldText(QLineEdit* field, Work&& work)
{
    std::string text = field->text().toStdString();
    try {
        work(text);
    } catch (...) {
        writeBack(field, text);
        throw;
    }
    writeBack(field, text);
}

std::string textOf(const QLineEdit* field)
{
    return field->text().toStdString();
}

// Rows and columns 0 to n − 1 of the grid's store, by row.
std::vector<std::string> cellsOf(const core::TextGrid& grid, int n)
{
    std::vector<std::string> cells;
    cells.reserve(std::size_t(n) * std::size_t(n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            cells.push_back(grid.cell(c, r));
    return cells;
}

// The texts of rows and columns 0 to n − 1, told apart from any other texts there without
// keeping a copy.
std::size_t fingerprintOf(const core::TextGrid& grid, int n)
{
    std::size_t print = std::size_t(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            print = print * 1099511628211u ^ std::hash<std::string_view>()(grid.cell(c, r));
    return print;
}

// The integer reading for the handlers that go on quietly when a field holds no integer.
std::optional<std::int32_t> integerOrNothing(const QString& text)
{
    try {
        return core::readInteger(text.toStdString());
    } catch (const core::ConversionError&) {
        return std::nullopt;
    }
}
std::optional<std::int32_t> integerOrNothing(const QLineEdit* field)
{
    return integerOrNothing(field->text());
}

// The numbers of the program state and the generator, as a command found them: put back, with
// the window, when it runs out of memory. The working matrix is the elimination's scratch.
class StateNumbers {
public:
    explicit StateNumbers(ProgramState& state)
        : state_(state)
        , kept_(state.Estado)
        , semente_(state.Semente)
    {
    }

    void putBack() const
    {
        TEstado& now = state_.Estado;
        now.OrdemAtual = kept_.OrdemAtual;
        now.QtdInv = kept_.QtdInv;
        now.QtdNInv = kept_.QtdNInv;
        now.NumMatrizes = kept_.NumMatrizes;
        now.Multiplicador = kept_.Multiplicador;
        now.DetTeste = kept_.DetTeste;
        state_.Semente = semente_;
    }

private:
    struct Numbers {
        explicit Numbers(const TEstado& estado)
            : OrdemAtual(estado.OrdemAtual)
            , QtdInv(estado.QtdInv)
            , QtdNInv(estado.QtdNInv)
            , NumMatrizes(estado.NumMatrizes)
            , Multiplicador(estado.Multiplicador)
            , DetTeste(estado.DetTeste)
        {
        }
        std::int32_t OrdemAtual, QtdInv, QtdNInv, NumMatrizes;
        double Multiplicador, DetTeste;
    };
    ProgramState& state_;
    Numbers kept_;
    std::uint32_t semente_;
};

template <class Command> void keepingNumbers(ProgramState& state, Command&& command)
{
    const StateNumbers kept(state);
    try {
        command();
    } catch (const std::bad_alloc&) {
        kept.putBack();
        throw;
    }
}

// The fill and the experiment, when the settings window has no random type checked.
void warnNoRandomType(QWidget* parent)
{
    platform::showWarning(parent, platform::messages::noRandomType());
}

} // namespace

TFrmVelquor::TFrmVelquor(ProgramState& state, Settings& settings, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , settings_(settings)
    , ui(std::make_unique<Ui::TFrmVelquor>())
{
    platform::announceAsWindow(this);
    platform::readPanelsInOrder(this);
    ui->setupUi(this);
    // The order fields lie on the window, in front of the panel: a screen reader meets them
    // where they stand, among the panel's controls.
    platform::listInReadingOrder(ui->Panel1, { ui->EdtOrd1, ui->EdtOrd2 });
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    ui->GridMat->setDefaultColumnWidth(70);
    ui->GridMat->setDefaultRowHeight(24);
    ui->GridMat->setColor(settings_.gridColor());
    ui->GridMat->setEditable(true);
    statesAtStart();

    for (QLineEdit* field : { ui->EdtOrd1, ui->EdtOrd2, ui->EdtNume })
        platform::holdMaxLength(field);
    ui->EdtOrd1->installEventFilter(this);
    ui->EdtNume->installEventFilter(this);
    ui->BitRandMat->setMouseTracking(true);
    ui->BitRandMat->installEventFilter(this);
    frmPassos_ = new TFrmPassos(this);
    mnuPassos_ = new QAction(QStringLiteral("Passos da eliminação…"), this);
    mnuPassos_->setObjectName(QStringLiteral("MnuPassos"));
    mnuPassos_->setShortcut(QKeySequence(Qt::Key_F3));
    mnuPassos_->setShortcutContext(Qt::WindowShortcut);
    addAction(mnuPassos_);
    mnuPraticar_ = new QAction(QStringLiteral("Praticar o escalonamento…"), this);
    mnuPraticar_->setObjectName(QStringLiteral("MnuPraticar"));
    mnuPraticar_->setShortcut(QKeySequence(Qt::Key_F4));
    mnuPraticar_->setShortcutContext(Qt::WindowShortcut);
    addAction(mnuPraticar_);
    ui->GridMat->addMenuActions({ mnuPassos_, mnuPraticar_ });
    ui->EdtDete->addMenuAction(mnuPassos_);
    ui->EdtDete->setNote([this] { return determinantNote(); });
    platform::addHoverNote(ui->BitDetMat, [] { return keyHintLines(); });
    ui->GridMat->setHoverNote(keyHintLines());
    exits_ = std::make_unique<platform::ExitWatcher>(this);
    exits_->watch(ui->EdtOrd1, [this] { EdtOrd1Exit(); });
    exits_->watch(ui->EdtNume, [this] { EdtNumeExit(); });
    exits_->deferInto(ui->GridMat);
    connectHandlers();
    connectKeys();

    platform::centreOnScreen(this);
}

TFrmVelquor::~TFrmVelquor() = default;

ShownMatrix TFrmVelquor::shownMatrix() const
{
    return { ui->EdtOrd1->text(), ui->EdtDete->text(), &ui->GridMat->store() };
}
QString TFrmVelquor::countText() const
{
    return ui->EdtNume->text();
}

QLineEdit* TFrmVelquor::EdtOrd1() const
{
    return ui->EdtOrd1;
}
QLineEdit* TFrmVelquor::EdtOrd2() const
{
    return ui->EdtOrd2;
}
QLineEdit* TFrmVelquor::EdtDete() const
{
    return ui->EdtDete;
}
QLineEdit* TFrmVelquor::EdtNume() const
{
    return ui->EdtNume;
}
platform::TextGridView* TFrmVelquor::GridMat() const
{
    return ui->GridMat;
}
platform::SpeedButton* TFrmVelquor::BitDetMat() const
{
    return ui->BitDetMat;
}
platform::SpeedButton* TFrmVelquor::BitRandMat() const
{
    return ui->BitRandMat;
}
platform::SpeedButton* TFrmVelquor::BitProMat() const
{
    return ui->BitProMat;
}
platform::SpeedButton* TFrmVelquor::BitLimpar() const
{
    return ui->BitLimpar;
}
platform::SpeedButton* TFrmVelquor::BitSalvar() const
{
    return ui->BitSalvar;
}
platform::SpeedButton* TFrmVelquor::BitAbrir() const
{
    return ui->BitAbrir;
}
UndoView TFrmVelquor::undoView()
{
    const auto switched = switchedControls(*ui);
    return { ui->EdtOrd1, ui->EdtOrd2, ui->EdtNume, ui->EdtDete, ui->GridMat,
        { switched.begin(), switched.end() }, &acceptedOrder_ };
}
TFrmPassos* TFrmVelquor::FrmPassos() const
{
    return frmPassos_;
}
QAction* TFrmVelquor::MnuPassos() const
{
    return mnuPassos_;
}
QAction* TFrmVelquor::MnuPraticar() const
{
    return mnuPraticar_;
}

void TFrmVelquor::connectHandlers()
{
    connect(ui->BitDetMat, &QToolButton::clicked, this, &TFrmVelquor::BitDetMatClick);
    connect(ui->BitRandMat, &QToolButton::clicked, this, &TFrmVelquor::BitRandMatClick);
    connect(ui->BitProMat, &QToolButton::clicked, this, &TFrmVelquor::BitProMatClick);
    connect(ui->BitLimpar, &QToolButton::clicked, this, &TFrmVelquor::BitLimparClick);
    connect(ui->BitSalvar, &QToolButton::clicked, this, &TFrmVelquor::BitSalvarClick);
    connect(ui->BitAbrir, &QToolButton::clicked, this, &TFrmVelquor::BitAbrirClick);
    connect(ui->BitImprimir, &QToolButton::clicked, this, &TFrmVelquor::BitImprimirClick);
    connect(ui->BitConfig, &QToolButton::clicked, this, &TFrmVelquor::BitConfigClick);
    connect(ui->BitSobre, &QToolButton::clicked, this, &TFrmVelquor::BitSobreClick);
    connect(ui->BitFechar, &QToolButton::clicked, this, &TFrmVelquor::BitFecharClick);
    connect(mnuPassos_, &QAction::triggered, this, &TFrmVelquor::MnuPassosClick);
    connect(mnuPraticar_, &QAction::triggered, this, &TFrmVelquor::MnuPraticarClick);
    connect(&settings_, &Settings::gridLookSaved, this, [this](const QColor& color, const QFont& font) {
        ui->GridMat->setColor(color);
        ui->GridMat->setFont(font);
    });
    // The determinant, whole, from anywhere in the window: its field itself takes no focus.
    auto* copyDeterminant = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    connect(copyDeterminant, &QShortcut::activated, ui->EdtDete, &platform::ResultField::copyText);
    // A determinant shown belongs to the matrix shown: a typed change voids it, and undoing
    // the change gives it back.
    ui->GridMat->setResultField(ui->EdtDete);
    // A square block pasted at the first cell sets the order, as typing it and leaving would.
    connect(ui->GridMat, &platform::TextGridView::orderRequested, this, [this](int order) {
        UndoStep(undoView(), UndoStep::Before::OrderAccepted).run([&] {
            ui->EdtOrd1->setText(QString::fromStdString(core::integerText(order)));
            EdtOrd1Exit();
        });
    });
}

void TFrmVelquor::connectKeys()
{
    // Enter leaves a field as Tab does.
    for (QLineEdit* field : { ui->EdtOrd1, ui->EdtNume })
        connect(field, &QLineEdit::returnPressed, this, [this] { reachField(ui->GridMat); });
    // The count field is no tab stop, and Tab goes round the grid's cells: these keys reach
    // every field without changing that order.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(next, &QShortcut::activated, this, [this] { stepThroughFields(true); });
    auto* previous = new QShortcut(this);
    previous->setKeys({ QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab) });
    connect(previous, &QShortcut::activated, this, [this] { stepThroughFields(false); });
    auto* count = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_N), this);
    connect(count, &QShortcut::activated, this, [this] { reachField(ui->EdtNume); });
}

void TFrmVelquor::reachField(QWidget* target)
{
    target->setFocus(Qt::ShortcutFocusReason);
    if (target != ui->GridMat && QApplication::focusWidget() == ui->GridMat)
        moveFocus(target);
}

void TFrmVelquor::stepThroughFields(bool next)
{
    QWidget* const ring[] = { ui->EdtOrd1, ui->GridMat, ui->EdtNume };
    QWidget* focused = QApplication::focusWidget();
    if (focused && ui->GridMat->isAncestorOf(focused))
        focused = ui->GridMat; // an open cell editor
    const auto at = std::find(std::begin(ring), std::end(ring), focused) - std::begin(ring);
    const auto count = std::ssize(ring);
    const auto to = at == count ? 0 : (at + (next ? 1 : count - 1)) % count;
    reachField(ring[to]);
}

void TFrmVelquor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show is the window coming back from minimised, not being shown.
    if (!event->spontaneous())
        FormShow();
}

bool TFrmVelquor::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == ui->EdtOrd1 || watched == ui->EdtNume) && event->type() == QEvent::ShortcutOverride) {
        // A field with nothing of its own to undo or redo leaves the keys to the window's history.
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* field = static_cast<QLineEdit*>(watched);
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo)
            || key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_Y);
        if ((undo && !field->isUndoAvailable()) || (redo && !field->isRedoAvailable()))
            return true;
    }
    if (watched == ui->EdtNume && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && ui->EdtNume->rect().contains(mouse->position().toPoint()))
            EdtNumeClick();
    } else if (watched == ui->BitRandMat && event->type() == QEvent::MouseMove
        && ui->BitRandMat->isEnabled()) {
        // Filters see the moves that a disabled button itself ignores.
        BitRandMatMouseMove();
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmVelquor::moveFocus(QWidget* target)
{
    exits_->moveFocus(target);
}

void TFrmVelquor::statesAtStart()
{
    setStates(*ui, { Off, Off, Off, Off, On, Off, On });
    ui->GridMat->setScrollBarsBoth(false);
}

void TFrmVelquor::statesOrderAccepted(int order)
{
    setStates(*ui, { On, On, Keep, On, Keep, Keep, On });
    if (order > kScrollBarsAboveTypedOrder)
        ui->GridMat->setScrollBarsBoth(true);
}

void TFrmVelquor::statesCountEntered()
{
    setStates(*ui, { Keep, Keep, On, Keep, Keep, Keep, Keep });
}

void TFrmVelquor::statesCleared()
{
    setStates(*ui, { Off, Off, Off, Off, Keep, On, Keep });
}

void TFrmVelquor::statesResultsClosed()
{
    setStates(*ui, { Off, Off, Off, Off, Keep, Keep, Keep });
}

void TFrmVelquor::statesSlotLoaded(int order)
{
    setStates(*ui, { On, Off, Off, On, On, Keep, On });
    if (order > kScrollBarsAboveLoadedOrder)
        ui->GridMat->setScrollBarsBoth(true);
}

void TFrmVelquor::emptyFields()
{
    // setText, not clear(): a field emptied by a command keeps no undo of its own, so Ctrl+Z
    // in it reaches the window's history.
    ui->EdtDete->setText(QString());
    ui->EdtOrd1->setText(QString());
    ui->EdtOrd2->setText(QString());
    ui->EdtNume->setText(QString());
    acceptedOrder_.clear();
    moveFocus(ui->EdtOrd1);
}

void TFrmVelquor::loadSlot(const core::Slot& slot)
{
    // Loading is one step of the undo history.
    UndoStep(undoView()).run([&] { writeSlot(slot); });
}

void TFrmVelquor::writeSlot(const core::Slot& slot)
{
    const QString order = QString::fromStdString(core::integerText(slot.order));
    ui->EdtOrd1->setText(order);
    ui->EdtOrd2->setText(order);
    acceptedOrder_ = order;
    ui->EdtDete->setText(QString::fromStdString(slot.determinant));
    core::TextGrid& cells = ui->GridMat->store();
    {
        core::TextGrid::Batch batch(cells);
        cells.clearAll();
        ui->EdtNume->setText(QString());
        statesSlotLoaded(slot.order);
        cells.setColCount(slot.order);
        cells.setRowCount(slot.order);
        slot.writeTo(cells);
    }
}

void TFrmVelquor::emptyGrid()
{
    core::TextGrid& grid = ui->GridMat->store();
    core::TextGrid::Batch batch(grid);
    grid.clearAll();
    grid.setColCount(0);
    grid.setRowCount(0);
}

void TFrmVelquor::FormShow()
{
    platform::guarded(this, [this] {
        // A window manager activates a window it maps; without one the window takes the
        // activation itself, or the focus below would hold no keyboard.
        activateWindow();
        moveFocus(ui->EdtOrd1);
        core::TextGrid& grid = ui->GridMat->store();
        grid.setRowCount(0);
        grid.setColCount(0);
    });
}

void TFrmVelquor::EdtOrd1Exit()
{
    // An order taken is a step; one refused only shows its copy in EdtOrd2.
    platform::guarded(this, [this] {
        UndoStep(undoView(), UndoStep::Before::OrderAccepted).run([this] { return takeOrder(); });
    });
}

bool TFrmVelquor::takeOrder()
{
    {
        ui->EdtOrd2->setText(ui->EdtOrd1->text());
        if (ui->EdtOrd1->text().isEmpty()) {
            platform::showError(this, platform::messages::orderMissing());
            moveFocus(ui->EdtOrd1);
            return false;
        }
        std::int32_t n = 0;
        try {
            n = core::readInteger(textOf(ui->EdtOrd1));
        } catch (const core::ConversionError&) {
            platform::showCurrentException(this);
            return false;
        }
        try {
            core::checkOrder(n);
        } catch (const core::OrderTooLarge&) {
            platform::showCurrentException(this);
            moveFocus(ui->EdtOrd1);
            return false;
        }
        core::TextGrid& grid = ui->GridMat->store();
        const int size = n < 1 ? 1 : n;
        const bool resized = grid.colCount() != size || grid.rowCount() != size;
        {
            core::TextGrid::Batch batch(grid);
            grid.setColCount(n);
            grid.setRowCount(n);
        }
        if (resized)
            ui->EdtDete->clear();
        acceptedOrder_ = ui->EdtOrd1->text();
        moveFocus(ui->GridMat);
        statesOrderAccepted(n);
    }
    return true;
}

void TFrmVelquor::BitLimparClick()
{
    platform::guarded(this, [this] {
        UndoStep(undoView()).run([this] {
            // Clears also when the order field holds no integer; the order read last then stays.
            const auto n = integerOrNothing(ui->EdtOrd1);
            emptyGrid();
            emptyFields();
            statesCleared();
            if (n)
                state_.Estado.OrdemAtual = *n;
        });
    });
}

void TFrmVelquor::BitSalvarClick()
{
    platform::guarded(this, [this] { emit saveRequested(); });
}

void TFrmVelquor::BitDetMatClick()
{
    // The order as the command reads it, once.
    const QString orderText = ui->EdtOrd1->text();
    const auto n = integerOrNothing(orderText);
    std::optional<core::CellAt> unreadable;
    platform::guarded(this, [&] {
        // Only the triangular display rewrites the grid: the determinant alone is no step.
        const bool triangular = state_.Estado.ExibirTriangular;
        std::optional<UndoStep> step;
        if (triangular)
            step.emplace(undoView());
        const auto command
            = [&] { keepingNumbers(state_, [&] { determinant(orderText, n, triangular, unreadable); }); };
        if (step)
            step->run(command);
        else
            command();
    });
    // After a text that is no number the grid's current cell is the cell that held it.
    if (unreadable)
        makeCellCurrent(unreadable->col, unreadable->row);
}

void TFrmVelquor::determinant(const QString& orderText, std::optional<std::int32_t> n, bool triangular,
    std::optional<core::CellAt>& unreadable)
{
    // The cells as read, for the exact value: the triangular display may replace them.
    ComputedFrom from;
    from.orderText = orderText;
    if (n && *n >= 1 && core::orderFits(*n)) {
        from.order = *n;
        if (triangular)
            from.cells = cellsOf(ui->GridMat->store(), from.order);
    }
    const QString shown = ui->EdtDete->text();
    // The working matrix keeps the room of the texts it was copied from; of a huge grid, rows
    // of short numbers would hold megabytes each.
    const auto compact = qScopeGuard([this] {
        for (auto& row : state_.Estado.MatCalculo)
            for (std::string& cell : row)
                cell.shrink_to_fit();
    });
    try {
        withFieldText(ui->EdtDete, [&](std::string& det) {
            core::computeDeterminant(orderText.toStdString(), ui->GridMat->store(), triangular,
                platform::decimalSeparator(),
                { state_.Estado.OrdemAtual, state_.Estado.MatCalculo, state_.Estado.Multiplicador, det },
                &unreadable);
        });
    } catch (const std::bad_alloc&) {
        unreadable.reset();
        if (ui->EdtDete->text() != shown)
            ui->EdtDete->setText(shown);
        throw;
    } catch (...) {
        computedFrom_.reset();
        throw;
    }
    computedFrom_.reset();
    if (from.order > 0) {
        from.left = fingerprintOf(ui->GridMat->store(), from.order);
        from.shown = ui->EdtDete->text();
        computedFrom_ = std::move(from);
    }
}

QString TFrmVelquor::determinantNote() const
{
    QString note = QStringLiteral("F3: passos da eliminação");
    // Another command, a loaded slot or a typed cell since then: the value is not this result's.
    if (computedFrom_ && ui->EdtDete->text() == computedFrom_->shown
        && ui->EdtOrd1->text() == computedFrom_->orderText
        && fingerprintOf(ui->GridMat->store(), computedFrom_->order) == computedFrom_->left) {
        if (!computedFrom_->exactLine) {
            const std::vector<std::string> read = computedFrom_->cells.empty()
                ? cellsOf(ui->GridMat->store(), computedFrom_->order)
                : computedFrom_->cells;
            const core::ExactDeterminant exact = core::exactDeterminant(read, computedFrom_->order,
                platform::decimalSeparator(), computedFrom_->shown.toStdString());
            computedFrom_->exactLine = QString::fromStdString(core::exactValueLine(exact));
        }
        if (!computedFrom_->exactLine->isEmpty())
            note += QLatin1Char('\n') + *computedFrom_->exactLine;
    }
    return note;
}

void TFrmVelquor::MnuPassosClick()
{
    platform::guarded(this, [this] {
        const auto ran = platform::runModal(frmPassos_, [this] {
            const char separator = platform::decimalSeparator();
            core::EliminationTrace trace
                = core::traceDeterminant(textOf(ui->EdtOrd1), ui->GridMat->store(), separator);
            core::ExactDeterminant exact;
            if (trace.order > 0)
                exact = core::exactDeterminant(trace.start, trace.order, separator, trace.determinant);
            frmPassos_->setTrace(std::move(trace), exact);
        });
        // A closed window keeps no copy of a huge grid.
        if (ran)
            frmPassos_->releaseTrace();
    });
}

void TFrmVelquor::MnuPraticarClick()
{
    platform::guarded(this, [this] { emit practiceRequested(); });
}

void TFrmVelquor::makeCellCurrent(int col, int row)
{
    ui->GridMat->setCurrentCell(col, row);
}

void TFrmVelquor::BitRandMatClick()
{
    platform::guarded(this, [this] {
        UndoStep(undoView()).run([this] { keepingNumbers(state_, [this] { fill(); }); });
    });
}

void TFrmVelquor::fill()
{
    const std::int32_t n = core::readInteger(textOf(ui->EdtOrd1));
    core::checkOrder(n);
    state_.Estado.OrdemAtual = n;
    core::TextGrid& grid = ui->GridMat->store();
    if (core::fillRandom(grid, n, settings_.random(), state_.Semente, platform::decimalSeparator())
        == core::FillOutcome::NoType) {
        warnNoRandomType(this);
        return;
    }
    if (n >= 1)
        ui->EdtDete->clear();
}

void TFrmVelquor::BitRandMatMouseMove()
{
    platform::guarded(this, [this] {
        // Hovering never opens a box: a bound that is no integer leaves bound and hint as they were.
        const auto bound = integerOrNothing(settings_.boundFieldText());
        if (!bound)
            return;
        settings_.setBound(*bound);
        const QString number = QString::fromStdString(core::integerText(*bound));
        switch (settings_.randomType()) {
        case core::RandomType::Integer:
            ui->BitRandMat->setToolTip(QStringLiteral("Matrizes Randômicas. Inteiros até: ") + number);
            break;
        case core::RandomType::Real:
            ui->BitRandMat->setToolTip(QStringLiteral("Matrizes Randômicas. Reais até: ") + number);
            break;
        case core::RandomType::None:
            break;
        }
    });
}

void TFrmVelquor::BitProMatClick()
{
    platform::guarded(this, [this] {
        UndoStep(undoView()).run([this] { keepingNumbers(state_, [this] { experiment(); }); });
    });
}

void TFrmVelquor::experiment()
{
    {
        if (ui->EdtNume->text().isEmpty()) {
            platform::showError(this, platform::messages::countMissing());
            moveFocus(ui->EdtNume);
            return;
        }
        state_.Estado.NumMatrizes = core::readInteger(textOf(ui->EdtNume));
        state_.Estado.QtdInv = 0;
        state_.Estado.QtdNInv = 0;
        state_.Estado.OrdemAtual = core::readInteger(textOf(ui->EdtOrd1));
        const int order = state_.Estado.OrdemAtual;
        if (order < 1 || order > 3) {
            platform::showWarning(this, platform::messages::experimentOrders());
            return;
        }
        core::TextGrid& grid = ui->GridMat->store();
        core::FillOutcome outcome = core::FillOutcome::Filled;
        {
            core::TextGrid::Batch batch(grid);
            withFieldText(ui->EdtDete, [&](std::string& det) {
                outcome = core::runExperimentPasses(state_.Estado.NumMatrizes, order, grid,
                    settings_.random(), state_.Semente, platform::decimalSeparator(),
                    { det, state_.Estado.DetTeste, state_.Estado.QtdInv, state_.Estado.QtdNInv, &state_.LastExperiment });
                if (outcome == core::FillOutcome::NoType)
                    return;
                emptyGrid();
                det.clear();
            });
        }
        if (outcome == core::FillOutcome::NoType) {
            warnNoRandomType(this);
            return;
        }
        emit experimentDone();
    }
}

void TFrmVelquor::EdtNumeClick()
{
    platform::guarded(this, [this] {
        UndoStep(undoView()).run([this] {
            emptyGrid();
            ui->EdtDete->clear();
        });
    });
}

void TFrmVelquor::EdtNumeExit()
{
    platform::guarded(this, [this] {
        if (!ui->EdtNume->text().isEmpty())
            statesCountEntered();
        moveFocus(ui->GridMat);
    });
}

void TFrmVelquor::BitFecharClick()
{
    platform::guarded(this, [this] { close(); });
}

void TFrmVelquor::BitAbrirClick()
{
    platform::guarded(this, [this] { emit openRequested(); });
}

void TFrmVelquor::BitSobreClick()
{
    platform::guarded(this, [this] { emit aboutRequested(); });
}

void TFrmVelquor::BitConfigClick()
{
    platform::guarded(this, [this] { emit settingsRequested(); });
}

void TFrmVelquor::BitImprimirClick()
{
    platform::guarded(this, [this] {
        platform::showWarning(this, platform::messages::printUnavailable());
    });
}
