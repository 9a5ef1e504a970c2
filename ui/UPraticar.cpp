/*
 * Runs an exercise in which the student fills in each stage of a determinant and has it checked,
 * either by elimination (practice_) or by a school method (methods_). The method combo decides
 * which of the two is active. Every exercise enters through start(), which remembers the matrix so
 * that a change of rules can begin it again, and showStage() then redraws the window from the
 * active object. Check, hint, show, back and next act on that object and refresh what changed.
 * Typed texts live only in the widgets, so they are handed over with keep() before moving to
 * another stage.
 */
#include "ui/UPraticar.h"

#include "core/determinant/exactmatrix.h"
#include "core/matrix/limits.h"
#include "core/number/errors.h"
#include "core/number/numtext.h"
#include "core/steps/notation.h"
#include "platform/desktop/decimalseparator.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/modalrun.h"
#include "platform/desktop/placement.h"
#include "platform/grid/textgridview.h"
#include "platform/widgets/speedbutton.h"
#include "ui_UPraticar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUndoStack>

#include <chrono>
#include <limits>
#include <random>

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// How a mark shows: its symbol, beside its colour and its word, so that no mark is told by
// colour alone. A blank entry has no symbol of its own.
struct MarkLook {
    // Empty for a blank entry; callers that join it to a text have to allow for that.
    QString symbol;
    QColor colour;
};
MarkLook lookOf(core::Mark mark)
{
    // Wrong, unreadable and blank entries share this red; the symbol and the word tell them apart.
    const QColor red(198, 40, 40);
    switch (mark) {
    case core::Mark::Right:
        return { QStringLiteral("\u2713"), QColor(27, 125, 50) };
    case core::Mark::Approximate:
        return { QStringLiteral("\u2248"), QColor(176, 96, 0) };
    case core::Mark::Wrong:
        return { QStringLiteral("\u2717"), red };
    case core::Mark::Unreadable:
        return { QStringLiteral("?"), red };
    case core::Mark::Blank:
        break;
    }
    return { QString(), red };
}

QString symbolOf(core::Mark mark)
{
    return lookOf(mark).symbol;
}

// A cell's mark; a blank cell shows as one that does not read.
platform::CellMark markOf(const core::EntryCheck& entry)
{
    // Only the look is borrowed from Unreadable, so an empty cell shows "?". The spoken word still
    // comes from the entry's own mark.
    const MarkLook look = lookOf(entry.mark == core::Mark::Blank ? core::Mark::Unreadable : entry.mark);
    platform::CellMark mark;
    mark.spoken = qs(core::markWord(entry.mark));
    mark.symbol = look.symbol;
    mark.colour = look.colour;
    // A right entry shows its hint; the others show their full line of explanation.
    mark.toolTip = entry.mark == core::Mark::Right ? qs(entry.hint) : qs(entry.line());
    return mark;
}

// Two draws of the device fill the high and the low 32 bits. The clock is mixed in, so that seeds
// still differ between runs where random_device gives a fixed sequence.
std::uint64_t freshSeed()
{
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device()
        ^ std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

TFrmPraticar::TFrmPraticar(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmPraticar>())
    , random_(freshSeed())
{
    ui->setupUi(this);
    // Slot 0 belongs to row 2 and slot 8 to row 10, so row i is at i - 2. Row 1 has no multiplier,
    // as nothing is subtracted from it. All the index arithmetic on multipliers_ below depends on
    // this order.
    multipliers_ = { { { ui->LblMult2, ui->EdtMult2 }, { ui->LblMult3, ui->EdtMult3 },
        { ui->LblMult4, ui->EdtMult4 }, { ui->LblMult5, ui->EdtMult5 }, { ui->LblMult6, ui->EdtMult6 },
        { ui->LblMult7, ui->EdtMult7 }, { ui->LblMult8, ui->EdtMult8 }, { ui->LblMult9, ui->EdtMult9 },
        { ui->LblMult10, ui->EdtMult10 } } };
    // The fields hold what the window writes into them whole: a shown multiplier of a huge
    // exercise runs past a line edit's usual 32767 characters.
    for (const Multiplier& multiplier : multipliers_)
        multiplier.field->setMaxLength(std::numeric_limits<int>::max());
    ui->EdtResposta->setMaxLength(std::numeric_limits<int>::max());
    // Resizable: an exercise of order 10 from the grid needs the room.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    for (platform::TextGridView* grid : { ui->GridAntes, ui->GridResposta }) {
        grid->setDefaultColumnWidth(64);
        grid->setDefaultRowHeight(24);
        grid->setScrollBarsBoth(true);
    }
    ui->GridAntes->setEditable(false);
    ui->GridResposta->setEditable(true);
    connect(ui->BitSortear, &QToolButton::clicked, this, &TFrmPraticar::BitSortearClick);
    connect(ui->ChkParcial, &QCheckBox::clicked, this, &TFrmPraticar::ChkParcialClick);
    // The first item needs no digits, the others do. Since another arithmetic changes the right
    // answers, the exercise begins again.
    connect(ui->CmbAritmeticaPratica, &QComboBox::currentIndexChanged, this, [this](int index) {
        ui->SpnPrecisaoPratica->setEnabled(index > 0);
        ChkParcialClick();
    });
    connect(ui->SpnPrecisaoPratica, &QSpinBox::valueChanged, this, &TFrmPraticar::ChkParcialClick);
    connect(ui->BitConferir, &QToolButton::clicked, this, &TFrmPraticar::BitConferirClick);
    connect(ui->BitDica, &QToolButton::clicked, this, &TFrmPraticar::BitDicaClick);
    connect(ui->BitMostrar, &QToolButton::clicked, this, &TFrmPraticar::BitMostrarClick);
    connect(ui->BitVoltar, &QToolButton::clicked, this, &TFrmPraticar::BitVoltarClick);
    connect(ui->BitProxima, &QToolButton::clicked, this, &TFrmPraticar::BitProximaClick);
    connect(ui->BitCopiarTexto, &QToolButton::clicked, this, &TFrmPraticar::BitCopiarTextoClick);
    connect(ui->BitFechar, &QToolButton::clicked, this, &TFrmPraticar::BitFecharClick);
    // The mark judged the old text, so it goes as soon as the cell is edited; the marks of the
    // other cells stay.
    connect(ui->GridResposta, &platform::TextGridView::cellEdited, this, [this](int col, int row) {
        ui->GridResposta->clearCellMark(col, row);
        answerEdited();
    });
    // textEdited comes from the user's typing and not from setText, so filling the fields from
    // code does not count as an edit.
    for (const Multiplier& multiplier : multipliers_)
        connect(multiplier.field, &QLineEdit::textEdited, this, &TFrmPraticar::answerEdited);
    connect(
        ui->CmbMetodoPratica, &QComboBox::currentIndexChanged, this, &TFrmPraticar::CmbMetodoPraticaChange);
    // Draws the window with no exercise, which also sets what is visible and enabled before the
    // first one.
    showStage();
    platform::centreOnScreen(this);
}

TFrmPraticar::~TFrmPraticar() = default;

platform::TextGridView* TFrmPraticar::GridAntes() const
{
    return ui->GridAntes;
}
platform::TextGridView* TFrmPraticar::GridResposta() const
{
    return ui->GridResposta;
}
// Takes the row as the student counts it, from 2 to 10: row 5 is slot 3. Any other row gives null.
QLineEdit* TFrmPraticar::EdtMult(int row) const
{
    return row >= 2 && row <= 10 ? multipliers_[std::size_t(row - 2)].field : nullptr;
}
QLineEdit* TFrmPraticar::EdtResposta() const
{
    return ui->EdtResposta;
}
QComboBox* TFrmPraticar::CmbOrdem() const
{
    return ui->CmbOrdem;
}
QComboBox* TFrmPraticar::CmbTroca() const
{
    return ui->CmbTroca;
}
QComboBox* TFrmPraticar::CmbMetodoPratica() const
{
    return ui->CmbMetodoPratica;
}
QComboBox* TFrmPraticar::CmbFilaPratica() const
{
    return ui->CmbFilaPratica;
}
QCheckBox* TFrmPraticar::ChkTrocas() const
{
    return ui->ChkTrocas;
}
QCheckBox* TFrmPraticar::ChkParcial() const
{
    return ui->ChkParcial;
}
QComboBox* TFrmPraticar::CmbAritmeticaPratica() const
{
    return ui->CmbAritmeticaPratica;
}
QSpinBox* TFrmPraticar::SpnPrecisaoPratica() const
{
    return ui->SpnPrecisaoPratica;
}
QLabel* TFrmPraticar::LblEtapa() const
{
    return ui->LblEtapa;
}
QLabel* TFrmPraticar::LblConta() const
{
    return ui->LblConta;
}
QListWidget* TFrmPraticar::LstMarcas() const
{
    return ui->LstMarcas;
}
QPlainTextEdit* TFrmPraticar::TxtResumo() const
{
    return ui->TxtResumo;
}
platform::SpeedButton* TFrmPraticar::BitSortear() const
{
    return ui->BitSortear;
}
platform::SpeedButton* TFrmPraticar::BitConferir() const
{
    return ui->BitConferir;
}
platform::SpeedButton* TFrmPraticar::BitDica() const
{
    return ui->BitDica;
}
platform::SpeedButton* TFrmPraticar::BitMostrar() const
{
    return ui->BitMostrar;
}
platform::SpeedButton* TFrmPraticar::BitVoltar() const
{
    return ui->BitVoltar;
}
platform::SpeedButton* TFrmPraticar::BitProxima() const
{
    return ui->BitProxima;
}
platform::SpeedButton* TFrmPraticar::BitCopiarTexto() const
{
    return ui->BitCopiarTexto;
}
platform::SpeedButton* TFrmPraticar::BitFechar() const
{
    return ui->BitFechar;
}

void TFrmPraticar::practise(const QString& orderText, const core::TextGrid& grid)
{
    // The grid is addressed by column first, the callback by row first. The order is not needed
    // for the lookup, so that parameter has no name.
    practiseCells(orderText, [&grid](int, int r, int c) -> const std::string& { return grid.cell(c, r); });
}

void TFrmPraticar::practise(const QString& orderText, const std::vector<std::string>& cells)
{
    // Static because the callback returns a reference, which must outlive the call when a cell is
    // missing.
    static const std::string none;
    practiseCells(orderText, [&cells](int n, int r, int c) -> const std::string& {
        // The cells lie row by row: for order 3, row 1 and column 2 are at 5. A list that is too
        // short reads as empty texts.
        const std::size_t at = std::size_t(r) * std::size_t(n) + std::size_t(c);
        return at < cells.size() ? cells[at] : none;
    });
}

// Reads the order and then the cells, and either starts the exercise or explains the refusal. The
// previous exercise is dropped at the beginning, so after a refusal the window is empty rather
// than showing an old matrix under a new message.
void TFrmPraticar::practiseCells(const QString& orderText, const CellAt& cellAt)
{
    const char separator = platform::decimalSeparator();
    practice_ = core::Practice();
    methods_ = core::MethodPractice();
    refusal_.clear();
    source_.clear();
    order_ = 0;
    QString problem;
    int n = 0;
    try {
        // A text that is no integer ends as 0, so it gets the same refusal as an order out of
        // range.
        n = core::readInteger(orderText.toStdString());
    } catch (const core::Error&) {
        n = 0;
    }
    if (n < 1 || !core::orderFits(n))
        problem = QStringLiteral("A ordem \u201C%1\u201D não é um número de 1 a 10.").arg(orderText);
    std::vector<std::string> cells;
    // The loop also tests the problem, so no cell is asked for when the order was refused.
    for (int r = 0; r < n && problem.isEmpty(); ++r)
        for (int c = 0; c < n; ++c)
            cells.push_back(cellAt(n, r, c));
    core::ExactMatrix matrix;
    if (problem.isEmpty())
        matrix = core::readExactMatrix(cells, n, separator);
    if (matrix.outcome == core::ExactMatrix::Outcome::Unreadable)
        problem = QStringLiteral("A célula da linha %1, coluna %2 não é um número: \u201C%3\u201D.")
                      .arg(matrix.row + 1)
                      .arg(matrix.col + 1)
                      .arg(platform::boxText(qs(cellAt(n, matrix.row, matrix.col))));
    // Texts whose exact values are huge are no exercise by hand, and would take long.
    else if (matrix.outcome == core::ExactMatrix::Outcome::TooLarge)
        problem = QStringLiteral("Os números da matriz são grandes demais para praticar à mão.");
    // The message is written after showStage(), which puts its own text in the same label.
    if (!problem.isEmpty()) {
        showStage();
        ui->LblEtapa->setText(problem + QStringLiteral(" Sorteie um exercício (Alt+S)."));
        return;
    }
    start(std::move(matrix.values), n);
}

void TFrmPraticar::practiseMainGrid()
{
    // The window does not read the main grid itself; it only emits the request and relies on a
    // receiver to hand over the matrix.
    platform::runModal(this, [this] { emit mainMatrixWanted(); });
}

// Begins an exercise under the rules the controls show now. The matrix comes by value, so callers
// may pass source_ itself to begin again without it changing under the call.
void TFrmPraticar::start(std::vector<mpq_class> matrix, int order)
{
    // Copied before the matrix is moved into a practice below; every later restart begins from
    // this copy.
    source_ = matrix;
    order_ = order;
    // Both are emptied, so at most the one chosen by byMethod() holds an exercise afterwards.
    practice_ = core::Practice();
    methods_ = core::MethodPractice();
    refusal_.clear();
    if (!byMethod()) {
        core::PracticeRules rules;
        // The first arithmetic item passes 0 digits whatever the disabled field holds. The third
        // item cuts towards zero; the others round half away from zero.
        rules.digits = ui->CmbAritmeticaPratica->currentIndex() > 0 ? ui->SpnPrecisaoPratica->value() : 0;
        rules.rounding = ui->CmbAritmeticaPratica->currentIndex() == 2
            ? core::DigitRounding::TowardZero
            : core::DigitRounding::HalfAwayFromZero;
        rules.partialPivoting = ui->ChkParcial->isChecked();
        rules.separator = platform::decimalSeparator();
        practice_ = core::Practice(std::move(matrix), order, rules);
    } else {
        // Item 0 of the combo is the elimination, so the methods start at item 1 and their
        // enumeration at 0.
        const auto method = core::PracticeMethod(ui->CmbMetodoPratica->currentIndex() - 1);
        // A refused order leaves methods_ empty, and showMethodStage() shows the reason. source_
        // and order_ are kept, so another method can take up the same matrix.
        refusal_ = qs(core::practiceRefusal(method, order));
        if (refusal_.isEmpty())
            methods_ = core::MethodPractice(method, std::move(matrix), order);
    }
    showStage();
    // After showStage(), because a widget has to be visible and enabled before it can take the
    // focus.
    focusWork();
}

bool TFrmPraticar::byMethod() const
{
    // Reads the control each time instead of a stored state. The two agree because a change of the
    // combo starts the exercise again at once.
    return ui->CmbMetodoPratica->currentIndex() > 0;
}

void TFrmPraticar::CmbMetodoPraticaChange()
{
    platform::guarded(this, [this] {
        // Asks for the stored order and not for an active practice: after a refusal both practices
        // are empty, yet the matrix is still there for another method.
        if (order_ > 0)
            start(source_, order_);
        else
            showStage();
    });
}

// Redraws everything for the present stage of the elimination. A stage is in one of three states:
// working on the entries, waiting for an exchange, or at the end with the determinant to give.
// Each helper receives the state it depends on and hides its part when that does not hold.
void TFrmPraticar::showStage()
{
    if (byMethod()) {
        showMethodStage();
        return;
    }
    filling_ = true;
    const bool has = !practice_.empty();
    const bool atEnd = has && practice_.atEnd();
    const bool pending = has && practice_.exchangePending();
    const bool working = has && !atEnd && !pending;
    ui->LblEtapa->setText(has ? qs(practice_.title()) : QStringLiteral("Sorteie um exercício (Alt+S)."));
    showMatrices(working, atEnd);
    showOperations(working);
    showMultiplierFields(working);
    showExchange(pending);
    // The choice of a line belongs to the methods, so it is cleared and hidden here.
    showLineChoice(false);
    showEnd(atEnd);
    ui->LstMarcas->clear();
    // Also removes the last hint and count, which belonged to the stage before.
    setCount(pending ? QStringLiteral("Escolha a linha e confira (Alt+C).")
            : atEnd  ? QStringLiteral("Digite o determinante e confira (Alt+C).")
                     : QString());
    filling_ = false;
    updateButtons();
}

void TFrmPraticar::showMatrices(bool working, bool atEnd)
{
    const int n = practice_.order();
    const bool has = !practice_.empty();
    ui->GridAntes->clearCellMarks();
    ui->GridResposta->clearCellMarks();
    const std::vector<mpq_class> before = has ? practice_.before() : std::vector<mpq_class>();
    for (platform::TextGridView* grid : { ui->GridAntes, ui->GridResposta }) {
        core::TextGrid& store = grid->store();
        // Each grid has its own batch, which ends with that grid's turn of the loop.
        core::TextGrid::Batch batch(store);
        store.clearAll();
        // Without an exercise the grids keep a single empty cell rather than no columns or rows.
        store.setColCount(has ? n : 1);
        store.setRowCount(has ? n : 1);
        // Entries lie row by row: for order 3, entry 5 goes to column 2, row 1. Only the left grid
        // is filled here; the answer grid gets its texts from showAnswer().
        if (grid == ui->GridAntes)
            for (int i = 0; i < n * n; ++i)
                store.setCell(i % n, i / n, practice_.valueText(before[std::size_t(i)]));
    }
    ui->GridResposta->setEnabled(working);
    // At the end the triangular matrix stands alone, its pivots on the diagonal.
    ui->GridResposta->setVisible(!atEnd);
    ui->LblResposta->setVisible(!atEnd);
    ui->LblAntes->setText(atEnd ? QStringLiteral("Matriz triangular (pivôs &na diagonal):")
                                : QStringLiteral("A&ntes da etapa:"));
    core::StageAnswer answer;
    // Brings back what was kept for this stage, so going back and forth does not lose typed work.
    // In the other states the empty answer clears the multiplier fields.
    if (working)
        answer = practice_.answer(practice_.current());
    showAnswer(answer);
    // Otherwise undo could bring texts of the stage before into this one.
    ui->GridResposta->clearUndoHistory();
}

void TFrmPraticar::showOperations(bool working)
{
    // The operations, by name until the stage is done: the multipliers are the student's to find.
    QStringList operations;
    for (const std::string& op : working ? practice_.symbolicOperations() : std::vector<std::string>())
        operations << qs(op);
    ui->LblOperacoes->setText(operations.join(QStringLiteral("    ")));
    ui->LblOperacoes->setVisible(!operations.isEmpty());
}

void TFrmPraticar::showMultiplierFields(bool working)
{
    const std::vector<std::string> names = working ? practice_.multiplierNames() : std::vector<std::string>();
    ui->LblMult->setVisible(!names.empty());
    for (int i = 2; i <= 10; ++i) {
        // The names begin with the first row below the pivot. At stage index 1, row 3 takes
        // names[0]. For row 2 the subtraction gives -1, which wraps to a huge value; the test i -
        // 1 > current() comes first and keeps it from being used.
        const std::size_t at = std::size_t(i - 2 - practice_.current());
        const bool shown = working && i - 1 > practice_.current() && at < names.size();
        const Multiplier& multiplier = multipliers_[std::size_t(i - 2)];
        multiplier.label->setVisible(shown);
        multiplier.field->setVisible(shown);
        if (shown) {
            multiplier.label->setText(qs(names[at]) + QStringLiteral(" ="));
            multiplier.field->setAccessibleName(qs(names[at]));
        }
    }
}

void TFrmPraticar::showExchange(bool pending)
{
    // Emptied even when no exchange is pending, so no item of an earlier stage is left behind.
    ui->CmbTroca->clear();
    ui->LblTroca->setVisible(pending);
    ui->CmbTroca->setVisible(pending);
    if (!pending)
        return;
    const int n = practice_.order();
    const int k = practice_.current();
    // Partial pivoting asks for a choice at a pivot that may already be the right one, so it also
    // offers to leave the row in place. A zero pivot has no such item.
    if (practice_.choosingPivot()) {
        ui->LblTroca->setText(
            QStringLiteral("Pivoteamento parcial. T&rocar %1 com:").arg(qs(core::rowName(k))));
        ui->CmbTroca->addItem(QStringLiteral("nenhuma: %1 fica onde está").arg(qs(core::rowName(k))), k);
    } else {
        ui->LblTroca->setText(QStringLiteral("O pivô é 0. T&rocar %1 com:").arg(qs(core::rowName(k))));
    }
    // Each item carries its row index, which is what BitConferirClick() reads. For order 4 at
    // stage index 1, partial pivoting offers 1, 2, 3 and -1; a zero pivot offers 2, 3 and -1.
    for (int r = k + 1; r < n; ++r)
        ui->CmbTroca->addItem(qs(core::rowName(r)), r);
    ui->CmbTroca->addItem(QStringLiteral("nenhuma: a coluna é 0 abaixo do pivô"), -1);
}

// The typed determinant is cleared on every stage before the end, so it starts empty when the end
// is reached, also after going back.
void TFrmPraticar::showEnd(bool atEnd)
{
    ui->LblDet->setVisible(atEnd);
    ui->EdtResposta->setVisible(atEnd);
    if (!atEnd)
        ui->EdtResposta->clear();
    ui->TxtResumo->setVisible(atEnd);
    if (atEnd)
        ui->TxtResumo->setPlainText(qs(practice_.summary()));
}

void TFrmPraticar::setCount(const QString& count)
{
    // A new count replaces the whole note, hint included. A hint sets only its own half and so
    // leaves the count standing.
    note_ = { count, QString() };
    showNote();
}

void TFrmPraticar::showNote()
{
    if (note_.hint.isEmpty()) {
        ui->LblConta->setText(note_.count);
        return;
    }
    // The hint goes on a line below the count, or stands alone when there is no count.
    ui->LblConta->setText((note_.count.isEmpty() ? QString() : note_.count + QLatin1Char('\n')) + note_.hint);
}

// Writes an answer into the grid and the multiplier fields, whether it was kept earlier or worked
// out by show(). Grid cells without a text in the answer are left alone, so the caller clears them
// where needed; multiplier fields without one are emptied.
void TFrmPraticar::showAnswer(const core::StageAnswer& answer)
{
    // Makes answerEdited() ignore signals caused by these writes; otherwise filling the window
    // would count as the student's edit.
    filling_ = true;
    const int n = practice_.order();
    core::TextGrid& store = ui->GridResposta->store();
    {
        core::TextGrid::Batch batch(store);
        for (int i = 0; i < n * n && std::size_t(i) < answer.entries.size(); ++i)
            store.setCell(i % n, i / n, answer.entries[std::size_t(i)]);
    }
    for (int i = 2; i <= 10; ++i) {
        const std::size_t at = std::size_t(i - 2 - practice_.current());
        QLineEdit* field = multipliers_[std::size_t(i - 2)].field;
        field->setText(i - 1 > practice_.current() && at < answer.multipliers.size()
                ? qs(answer.multipliers[at])
                : QString());
        // The tip and the description came from a check of the former text.
        field->setToolTip({});
        field->setAccessibleDescription({});
    }
    filling_ = false;
}

// Collects the entries row by row and the multipliers from the first row below the pivot on, the
// order in which showAnswer() writes them and showCheck() reads the marks. For order 4 at stage
// index 1 the multipliers are those of rows 3 and 4, slots 1 and 2.
core::StageAnswer TFrmPraticar::typedAnswer() const
{
    core::StageAnswer answer;
    const int n = practice_.order();
    const core::TextGrid& store = ui->GridResposta->store();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            answer.entries.push_back(store.cell(c, r));
    for (int i = practice_.current() + 2; i <= n; ++i)
        answer.multipliers.push_back(multipliers_[std::size_t(i - 2)].field->text().toStdString());
    return answer;
}

void TFrmPraticar::answerEdited()
{
    if (filling_)
        return;
    // The active practice has to hear of the edit before the buttons are updated, because they ask
    // it whether the student can go on.
    if (byMethod())
        methods_.changed();
    else if (!practice_.empty())
        practice_.changed();
    updateButtons();
}

// Derives every button from the active practice's state, so it has to run after any call that may
// change that state. The handlers test the same conditions again where they need them.
void TFrmPraticar::updateButtons()
{
    // The arithmetic and the pivoting are the elimination's: the methods are checked in exact fractions.
    ui->CmbAritmeticaPratica->setEnabled(!byMethod());
    ui->SpnPrecisaoPratica->setEnabled(!byMethod() && ui->CmbAritmeticaPratica->currentIndex() > 0);
    ui->ChkParcial->setEnabled(!byMethod());
    if (byMethod()) {
        const bool has = !methods_.empty();
        const bool working = has && !methods_.atEnd() && !methods_.linePending();
        ui->BitConferir->setEnabled(has);
        ui->BitDica->setEnabled(has);
        ui->BitMostrar->setEnabled(working);
        // At the end, going back is also offered when the exercise has stages at all, beside what
        // canGoBack() allows.
        ui->BitVoltar->setEnabled(
            has && (methods_.canGoBack() || (methods_.atEnd() && methods_.stageCount() > 0)));
        ui->BitProxima->setEnabled(has && methods_.canGoOn());
        ui->BitCopiarTexto->setEnabled(has);
        return;
    }
    const bool has = !practice_.empty();
    const bool atEnd = has && practice_.atEnd();
    const bool pending = has && practice_.exchangePending();
    ui->BitConferir->setEnabled(has);
    ui->BitDica->setEnabled(has);
    // While an exchange is being chosen, or at the end, there are no entries to show.
    ui->BitMostrar->setEnabled(has && !atEnd && !pending);
    ui->BitVoltar->setEnabled(has && (practice_.canGoBack() || (atEnd && practice_.stageCount() > 0)));
    ui->BitProxima->setEnabled(has && practice_.canGoOn());
    ui->BitCopiarTexto->setEnabled(has);
}

// Puts the cursor where the next input is expected: the determinant, the choice of exchange or
// line, or the answer grid.
void TFrmPraticar::focusWork()
{
    if (byMethod()) {
        if (methods_.empty())
            return;
        if (methods_.atEnd())
            ui->EdtResposta->setFocus();
        else if (methods_.linePending())
            ui->CmbFilaPratica->setFocus();
        else
            ui->GridResposta->setFocus();
        return;
    }
    if (practice_.empty())
        return;
    if (practice_.atEnd()) {
        ui->EdtResposta->setFocus();
    } else if (practice_.exchangePending()) {
        ui->CmbTroca->setFocus();
    } else {
        ui->GridResposta->setFocus();
        // Starts at the first row below the pivot, the first one this stage changes: at stage
        // index 0 that is row index 1.
        ui->GridResposta->setCurrentCell(0, practice_.current() + 1);
    }
}

// Shows a checked stage in three places: marks in the grid, symbols beside the multipliers and the
// explaining lines in the list. The check must hold one entry for each cell of the matrix, row by
// row.
void TFrmPraticar::showCheck(const core::StageCheck& check)
{
    const int n = practice_.order();
    ui->LstMarcas->clear();
    for (int i = 0; i < n * n; ++i)
        ui->GridResposta->setCellMark(i % n, i / n, markOf(check.entries[std::size_t(i)]));
    for (std::size_t i = 0; i < check.multipliers.size(); ++i) {
        const core::EntryCheck& entry = check.multipliers[i];
        // The first multiplier checked belongs to the first row below the pivot, which is slot
        // current(): at stage index 1, slot 1 is row 3.
        const Multiplier& multiplier = multipliers_[std::size_t(practice_.current()) + i];
        QLineEdit* field = multiplier.field;
        QLabel* label = multiplier.label;
        const QString mark = symbolOf(entry.mark);
        label->setText(
            qs(entry.name) + QStringLiteral(" =") + (mark.isEmpty() ? QString() : QLatin1Char(' ') + mark));
        // A blank multiplier gets no tip or description, and its label shows no symbol, unlike a
        // blank grid cell, which shows "?".
        field->setToolTip(entry.mark == core::Mark::Blank ? QString() : qs(entry.line()));
        field->setAccessibleDescription(
            entry.mark == core::Mark::Blank ? QString() : qs(core::markWord(entry.mark)));
    }
    for (const core::CheckLine& line : check.lines())
        ui->LstMarcas->addItem(symbolOf(line.mark) + QLatin1Char(' ') + qs(line.text));
    QString count = symbolOf(check.right() ? core::Mark::Right : core::Mark::Wrong) + QLatin1Char(' ')
        + qs(check.count()) + QLatin1Char('.');
    // The way on is mentioned only when the whole stage is right.
    if (check.right())
        count += QStringLiteral(" Próxima etapa: Alt+P.");
    setCount(count);
}

void TFrmPraticar::BitSortearClick()
{
    platform::guarded(this, [this] {
        // The combo's first item is order 2.
        const int order = ui->CmbOrdem->currentIndex() + 2;
        // The generator is a member, so each draw continues its sequence instead of beginning it
        // again.
        const std::vector<int> drawn = core::drawExercise({ order, ui->ChkTrocas->isChecked() }, random_);
        std::vector<mpq_class> matrix(drawn.begin(), drawn.end());
        start(std::move(matrix), order);
    });
}

// The exercise begins again under the rules now chosen (the arithmetic, its digits, the pivoting),
// from the matrix it was given.
void TFrmPraticar::ChkParcialClick()
{
    platform::guarded(this, [this] {
        // With a school method active practice_ is empty, so these options restart nothing there;
        // start() reads them when the elimination is chosen again.
        if (!practice_.empty())
            start(source_, practice_.order());
    });
}

// One button checks whatever the stage asks for: a method's step, an exchange, the determinant or
// the entries of the stage.
void TFrmPraticar::BitConferirClick()
{
    platform::guarded(this, [this] {
        if (byMethod()) {
            checkMethod();
            return;
        }
        if (practice_.empty())
            return;
        const char separator = platform::decimalSeparator();
        if (practice_.exchangePending()) {
            const core::ExchangeCheck check = practice_.chooseExchange(ui->CmbTroca->currentData().toInt());
            // Only a right choice redraws the stage. After a wrong one the list keeps its
            // selection, so the student can choose again.
            if (check.right) {
                showStage();
                focusWork();
            }
            // Comes after showStage(), which would replace the message with the stage's own
            // prompt.
            setCount(
                (check.right ? QStringLiteral("\u2713 ") : QStringLiteral("\u2717 ")) + qs(check.message));
            return;
        }
        if (practice_.atEnd()) {
            const core::DeterminantCheck check
                = practice_.checkDeterminant(ui->EdtResposta->text().toStdString(), separator);
            showDeterminantCheck(check, practice_.summary());
            return;
        }
        showCheck(practice_.check(typedAnswer(), separator));
        // The check may have opened the way to the next stage, and this is what enables its
        // button.
        updateButtons();
    });
}

void TFrmPraticar::BitDicaClick()
{
    platform::guarded(this, [this] {
        if (byMethod() ? methods_.empty() : practice_.empty())
            return;
        // Below the last check's count, which stays.
        note_.hint = qs(byMethod() ? methods_.hint() : practice_.hint());
        showNote();
        // The summary is already on view at the end, so it is read again after the hint to include
        // anything the hint changed in it.
        if (byMethod() ? methods_.atEnd() : practice_.atEnd())
            ui->TxtResumo->setPlainText(qs(byMethod() ? methods_.summary() : practice_.summary()));
    });
}

void TFrmPraticar::BitMostrarClick()
{
    platform::guarded(this, [this] {
        if (byMethod()) {
            if (methods_.empty() || methods_.atEnd() || methods_.linePending())
                return;
            // Marks of an earlier check would otherwise stand on the answers shown now.
            ui->GridResposta->clearCellMarks();
            showFields(methods_.show());
            ui->LstMarcas->clear();
            setCount(QStringLiteral("Etapa mostrada. Próxima etapa: Alt+P."));
            updateButtons();
            return;
        }
        if (practice_.empty() || practice_.atEnd() || practice_.exchangePending())
            return;
        ui->GridResposta->clearCellMarks();
        // The shown answer goes into the same cells and fields the student types in, replacing
        // what was there.
        showAnswer(practice_.show());
        QStringList operations;
        // Replaces the symbolic operations with the worked ones, now that the multipliers are no
        // longer to be found.
        for (const std::string& op : practice_.operations())
            operations << qs(op);
        ui->LblOperacoes->setText(operations.join(QStringLiteral("    ")));
        ui->LstMarcas->clear();
        for (const std::string& line : practice_.workedLines())
            ui->LstMarcas->addItem(qs(line));
        setCount(QStringLiteral("Etapa mostrada. Próxima etapa: Alt+P."));
        updateButtons();
    });
}

void TFrmPraticar::BitVoltarClick()
{
    platform::guarded(this, [this] {
        if (byMethod()) {
            if (methods_.empty())
                return;
            // Kept before back(), because the texts belong to the stage that is being left;
            // redrawing the stage then clears the grid.
            methods_.keep(typedFields());
            methods_.back();
            showStage();
            focusWork();
            return;
        }
        if (practice_.empty())
            return;
        // At the end or during an exchange the grid holds no answer of a stage, so keeping it
        // would store blanks.
        if (!practice_.atEnd() && !practice_.exchangePending())
            practice_.keep(typedAnswer());
        practice_.back();
        showStage();
        focusWork();
    });
}

void TFrmPraticar::BitProximaClick()
{
    platform::guarded(this, [this] {
        if (byMethod()) {
            // Tested here as well as in updateButtons(), so that no call can pass a stage the
            // practice does not let go.
            if (!methods_.canGoOn())
                return;
            methods_.keep(typedFields());
            methods_.next();
            showStage();
            focusWork();
            return;
        }
        if (!practice_.canGoOn())
            return;
        // As in going back, the answer is stored under its own stage before next() changes which
        // one is current.
        practice_.keep(typedAnswer());
        practice_.next();
        showStage();
        focusWork();
    });
}

void TFrmPraticar::BitCopiarTextoClick()
{
    platform::guarded(this, [this] {
        if (byMethod() && !methods_.empty())
            QGuiApplication::clipboard()->setText(qs(methods_.workedText()));
        else if (!byMethod() && !practice_.empty())
            QGuiApplication::clipboard()->setText(qs(practice_.workedText()));
    });
}

void TFrmPraticar::BitFecharClick()
{
    platform::guarded(this, [this] { close(); });
}

// ---- The school's methods ----

void TFrmPraticar::showMethodStage()
{
    // Does for the school methods what showStage() does for the elimination, with the same three
    // states; here the pending one waits for a line to expand along. The elimination's own fields
    // are hidden further down.
    filling_ = true;
    const bool has = !methods_.empty();
    const bool pending = has && methods_.linePending();
    const bool atEnd = has && methods_.atEnd();
    const bool working = has && !pending && !atEnd;
    // With no exercise there are two cases: the method refused this order, or no matrix has been
    // given yet.
    ui->LblEtapa->setText(has     ? qs(methods_.title())
            : !refusal_.isEmpty() ? refusal_ + QStringLiteral(" Escolha outro método ou sorteie outra ordem.")
                                  : QStringLiteral("Sorteie um exercício (Alt+S)."));
    ui->GridAntes->clearCellMarks();
    ui->GridResposta->clearCellMarks();
    const core::RationalMatrix& before = methods_.before();
    {
        core::TextGrid& store = ui->GridAntes->store();
        core::TextGrid::Batch batch(store);
        store.clearAll();
        store.setColCount(std::max(before.order, 1));
        store.setRowCount(std::max(before.order, 1));
        for (int i = 0; i < before.order * before.order; ++i)
            store.setCell(
                i % before.order, i / before.order, core::fractionText(before.entries[std::size_t(i)]));
    }
    {
        core::TextGrid& store = ui->GridResposta->store();
        core::TextGrid::Batch batch(store);
        store.clearAll();
        // The answer has the method's own shape, which need not be that of the matrix.
        store.setColCount(std::max(methods_.answerColumns(), 1));
        store.setRowCount(std::max(methods_.answerRows(), 1));
    }
    // Follows the resizing, since the fields are placed by the number of columns.
    showFields(working ? methods_.answer() : std::vector<std::string>());
    ui->GridResposta->clearUndoHistory();
    ui->GridResposta->setEnabled(working);
    ui->GridResposta->setVisible(!atEnd);
    ui->LblResposta->setVisible(!atEnd);
    ui->LblAntes->setText(QStringLiteral("A matri&z:"));
    ui->LblResposta->setText(QStringLiteral("Sua respost&a:"));
    // The fields' names, by row of the answer: they are not the matrix's entries.
    QStringList rows;
    const std::vector<std::string> names = methods_.names();
    const int columns = std::max(methods_.answerColumns(), 1);
    // Takes one row of names at a time: 5 names in 2 columns give rows of 2, 2 and 1. The inner
    // limit keeps the last row from running past the end.
    for (std::size_t i = 0; i < names.size(); i += std::size_t(columns)) {
        QStringList row;
        for (std::size_t j = i; j < std::min(names.size(), i + std::size_t(columns)); ++j)
            row << qs(names[j]);
        rows << row.join(QStringLiteral("    "));
    }
    if (!rows.isEmpty())
        rows.prepend(QStringLiteral("Na sua resposta, linha a linha:"));
    ui->LblOperacoes->setText(rows.join(QLatin1Char('\n')));
    ui->LblOperacoes->setVisible(working && !rows.isEmpty());
    showMultiplierFields(false);
    showExchange(false);
    showLineChoice(pending);
    ui->LblDet->setVisible(atEnd);
    ui->EdtResposta->setVisible(atEnd);
    if (!atEnd)
        ui->EdtResposta->clear();
    ui->TxtResumo->setVisible(atEnd);
    if (atEnd)
        ui->TxtResumo->setPlainText(qs(methods_.summary()));
    ui->LstMarcas->clear();
    setCount(pending ? QStringLiteral("Escolha a linha ou coluna e confira (Alt+C).")
            : atEnd  ? QStringLiteral("Digite o determinante e confira (Alt+C).")
                     : QString());
    filling_ = false;
    updateButtons();
}

void TFrmPraticar::showLineChoice(bool pending)
{
    ui->CmbFilaPratica->clear();
    ui->LblFilaPratica->setVisible(pending);
    ui->CmbFilaPratica->setVisible(pending);
    if (!pending)
        return;
    const int n = methods_.order();
    // Rows come first, then columns, numbered on from n. For order 3, "Coluna 2" carries 4, which
    // checkMethod() takes apart again.
    for (const bool column : { false, true })
        for (int i = 0; i < n; ++i)
            ui->CmbFilaPratica->addItem(
                (column ? QStringLiteral("Coluna ") : QStringLiteral("Linha ")) + QString::number(i + 1),
                column ? n + i : i);
}

std::vector<std::string> TFrmPraticar::typedFields() const
{
    std::vector<std::string> out;
    const core::TextGrid& store = ui->GridResposta->store();
    // Goes by the answer's real size, so the single placeholder cell of an empty grid is not taken
    // for a field.
    for (int r = 0; r < methods_.answerRows(); ++r)
        for (int c = 0; c < methods_.answerColumns(); ++c)
            out.push_back(store.cell(c, r));
    return out;
}

void TFrmPraticar::showFields(const std::vector<std::string>& texts)
{
    filling_ = true;
    core::TextGrid& store = ui->GridResposta->store();
    {
        core::TextGrid::Batch batch(store);
        // At least 1, because the division below would fail with no columns. With 2 columns, text
        // 3 goes to column 1, row 1.
        const int columns = std::max(methods_.answerColumns(), 1);
        for (std::size_t i = 0; i < texts.size(); ++i)
            store.setCell(int(i) % columns, int(i) / columns, texts[i]);
    }
    filling_ = false;
}

void TFrmPraticar::showMethodCheck(const core::MethodCheck& check)
{
    ui->LstMarcas->clear();
    const int columns = std::max(methods_.answerColumns(), 1);
    for (std::size_t i = 0; i < check.entries.size(); ++i) {
        const core::EntryCheck& entry = check.entries[i];
        ui->GridResposta->setCellMark(int(i) % columns, int(i) / columns, markOf(entry));
        // Only the entries that are not right are listed, while every one is marked in the grid.
        if (entry.mark != core::Mark::Right)
            ui->LstMarcas->addItem(symbolOf(entry.mark) + QLatin1Char(' ') + qs(entry.line()));
    }
    QString count = qs(check.count()) + QLatin1Char('.');
    if (check.right())
        count += QStringLiteral(" Próxima etapa: Alt+P.");
    setCount(count);
}

// The school methods' side of BitConferirClick(), which calls it inside its own guard. Depending
// on the state it takes a line, the determinant or the fields of a stage.
void TFrmPraticar::checkMethod()
{
    if (methods_.empty())
        return;
    const char separator = platform::decimalSeparator();
    if (methods_.linePending()) {
        // Undoes the numbering of showLineChoice(): for order 3, 4 is the column of index 1 and 2
        // is the row of index 2.
        const int at = ui->CmbFilaPratica->currentData().toInt(), n = methods_.order();
        const core::LineCheck check = methods_.chooseLine({ at >= n, at >= n ? at - n : at });
        // Every choice of line is taken and moves the exercise on, unlike an exchange. The message
        // follows the redraw, which would otherwise overwrite it.
        showStage();
        focusWork();
        setCount(QStringLiteral("\u2713 ") + qs(check.message));
        return;
    }
    if (methods_.atEnd()) {
        const core::DeterminantCheck check
            = methods_.checkDeterminant(ui->EdtResposta->text().toStdString(), separator);
        showDeterminantCheck(check, methods_.summary());
        return;
    }
    showMethodCheck(methods_.check(typedFields(), separator));
    updateButtons();
}

// Shared by the elimination and the methods. The caller passes the summary, read after the check,
// because only it knows which practice is active.
void TFrmPraticar::showDeterminantCheck(const core::DeterminantCheck& check, const std::string& summary)
{
    const core::EntryCheck& entry = check.entry;
    // Gives the result as a word on the field itself, so it does not depend on seeing the symbol.
    ui->EdtResposta->setAccessibleDescription(qs(core::markWord(entry.mark)));
    setCount(symbolOf(entry.mark) + QLatin1Char(' ')
        + (entry.mark == core::Mark::Right ? QStringLiteral("Certo: ") + qs(entry.hint) : qs(entry.line()))
        + QLatin1Char('.'));
    // Emptied first, so after a right answer no explanation of an earlier attempt remains.
    ui->LstMarcas->clear();
    if (entry.mark != core::Mark::Right)
        ui->LstMarcas->addItem(symbolOf(entry.mark) + QLatin1Char(' ') + qs(entry.line()));
    ui->TxtResumo->setPlainText(qs(summary));
}
