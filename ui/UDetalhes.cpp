#include "ui/UDetalhes.h"

#include "core/experiment/singularcount.h"
#include "platform/desktop/decimalseparator.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/placement.h"
#include "state/programstate.h"
#include "ui_UDetalhes.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QShowEvent>

namespace {

// Counts this small take a few milliseconds at most and are made at once; larger ones of order 3
// go to the counting thread.
constexpr std::int32_t kImmediateBoundOrder3 = 16;

} // namespace

TFrmDetalhes::TFrmDetalhes(const ProgramState& state, QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , ui(std::make_unique<Ui::TFrmDetalhes>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    connect(ui->BitCopiarTexto, &QToolButton::clicked, this, &TFrmDetalhes::BitCopiarTextoClick);
    connect(ui->BitCopiarImagem, &QToolButton::clicked, this, &TFrmDetalhes::BitCopiarImagemClick);
    connect(ui->BitFechar, &QToolButton::clicked, this, &TFrmDetalhes::BitFecharClick);
    connect(ui->ChkEscalaCompleta, &QCheckBox::toggled, this, &TFrmDetalhes::ChkEscalaCompletaClick);
    connect(ui->ChkEscalaLinear, &QCheckBox::toggled, this, &TFrmDetalhes::ChkEscalaLinearClick);
    poll_.setInterval(50);
    connect(&poll_, &QTimer::timeout, this, &TFrmDetalhes::checkCount);
    platform::centreOnScreen(this);
}

TFrmDetalhes::~TFrmDetalhes()
{
    // A std::thread destroyed while still joinable terminates the program, so the worker is joined
    // before the members go.
    stopCount();
}

void TFrmDetalhes::showEvent(QShowEvent* event)
{
    // A spontaneous show is a return from minimised: FormShow would then restart a running count
    // and throw the reader back to the top.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFrmDetalhes::FormShow()
{
    platform::guarded(this, [this] {
        summary_ = core::summariseExperiment(state_.LastExperiment);
        exact_ = {};
        const CountKey key = shownKey();
        const auto [order, bound] = key;
        if (!core::exactCountReaches(order, bound)) {
            exact_.state = core::ExactProbability::State::Unreached;
        } else if (const auto kept = counted_.find(key); kept != counted_.end()) {
            exact_ = { core::ExactProbability::State::Computed, kept->second };
        } else if (order < 3 || bound <= kImmediateBoundOrder3) {
            const core::MatrixCount count = *core::countMatrices(order, bound);
            counted_[key] = count;
            exact_ = { core::ExactProbability::State::Computed, count };
        } else {
            if (!counting() || counterKey_ != key)
                startCount(key);
            exact_.state = core::ExactProbability::State::Counting;
            exact_.progress = progress_.load(std::memory_order_relaxed);
        }
        showDetails();
        ui->TxtDetalhes->moveCursor(QTextCursor::Start);
        ui->TxtDetalhes->setFocus();
    });
}

// Stops the count that runs (keeping how far it came) and starts this one, from where it stopped
// if it did. The count is integer arithmetic only, so the new thread needs no floating-point
// set-up of its own.
void TFrmDetalhes::startCount(CountKey key)
{
    stopCount();
    const auto before = stopped_.find(key);
    partial_ = before != stopped_.end() ? before->second.partial : core::PartialCount {};
    progress_ = before != stopped_.end() ? before->second.progress : 0;
    stop_ = false;
    finished_ = false;
    result_.reset();
    counterKey_ = key;
    counter_ = std::thread([this, bound = key.second] {
        result_ = core::countMatrices(3, bound, &stop_, &progress_, &partial_);
        finished_.store(true, std::memory_order_release);
    });
    poll_.start();
}

// On the interface thread, every 50 ms while a count runs, shown or not: the progress line
// while it is shown, then the value.
void TFrmDetalhes::checkCount()
{
    if (!counter_.joinable())
        return;
    const bool shown
        = isVisible() && counterKey_ == shownKey() && exact_.state == core::ExactProbability::State::Counting;
    if (finished_.load(std::memory_order_acquire)) {
        counter_.join();
        poll_.stop();
        keepCount();
        if (shown) {
            if (const auto kept = counted_.find(counterKey_); kept != counted_.end())
                exact_ = { core::ExactProbability::State::Computed, kept->second };
            showDetails();
        }
        return;
    }
    const int progress = progress_.load(std::memory_order_relaxed);
    if (shown && progress != exact_.progress) {
        exact_.progress = progress;
        showDetails();
    }
}

// The joined count's outcome: its value kept for the run, or how far it came.
void TFrmDetalhes::keepCount()
{
    if (result_) {
        counted_[counterKey_] = *result_;
        stopped_.erase(counterKey_);
    } else {
        stopped_[counterKey_] = { partial_, progress_.load(std::memory_order_relaxed) };
    }
}

void TFrmDetalhes::stopCount()
{
    poll_.stop();
    if (counter_.joinable()) {
        stop_ = true;
        counter_.join();
        keepCount();
    }
}

// The text and the plot from the summary and the state of the count; the reader's place in the
// text is kept.
void TFrmDetalhes::showDetails()
{
    const char separator = platform::decimalSeparator();
    QScrollBar* bar = ui->TxtDetalhes->verticalScrollBar();
    // setHtml replaces the document and loses the scroll position, so it is read before and put
    // back after.
    const int position = bar->value();
    ui->TxtDetalhes->setHtml(QString::fromStdString(core::detailsHtml(summary_, exact_, separator)));
    bar->setValue(position);
    ui->GrafConvergencia->setPlot(core::convergencePlot(summary_, exact_, separator));
}

QString TFrmDetalhes::detailsText() const
{
    return QString::fromStdString(core::detailsText(summary_, exact_, platform::decimalSeparator()));
}

void TFrmDetalhes::BitCopiarTextoClick()
{
    platform::guarded(this, [this] { QGuiApplication::clipboard()->setText(detailsText()); });
}

void TFrmDetalhes::BitCopiarImagemClick()
{
    platform::guarded(this, [this] {
        const QImage image = ui->GrafConvergencia->image(
            ui->GrafConvergencia->size(), ui->GrafConvergencia->devicePixelRatioF());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        auto* data = new QMimeData;
        data->setImageData(image);
        data->setData(QStringLiteral("image/png"), png);
        // The clipboard takes ownership of data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
    });
}

void TFrmDetalhes::ChkEscalaCompletaClick()
{
    ui->GrafConvergencia->setFullScale(ui->ChkEscalaCompleta->isChecked());
}

void TFrmDetalhes::ChkEscalaLinearClick()
{
    ui->GrafConvergencia->setLinearScale(ui->ChkEscalaLinear->isChecked());
}

void TFrmDetalhes::BitFecharClick()
{
    // Accepting hides the dialog, and hideEvent then stops a count still running.
    accept();
}
