#include "ui/UDetalhes.h"

#include "core/experiment/singularcount.h"
#include "platform/desktop/decimalseparator.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/placement.h"
#include "state/estado.h"
#include "ui_UDetalhes.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QShowEvent>

namespace {

// Counts this small take a few milliseconds and are made at once; larger ones of order 3 go to
// the counting thread.
constexpr std::int32_t kImmediateBoundOrder3 = 12;

} // namespace

TFrmDetalhes::TFrmDetalhes(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmDetalhes>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    connect(ui->BitCopiarTexto, &QToolButton::clicked, this, &TFrmDetalhes::BitCopiarTextoClick);
    connect(ui->BitCopiarImagem, &QToolButton::clicked, this, &TFrmDetalhes::BitCopiarImagemClick);
    connect(ui->BitFechar, &QToolButton::clicked, this, &TFrmDetalhes::BitFecharClick);
    poll_.setInterval(50);
    connect(&poll_, &QTimer::timeout, this, &TFrmDetalhes::checkCount);
    platform::centreOnScreen(this);
}

TFrmDetalhes::~TFrmDetalhes()
{
    stopCount();
}

void TFrmDetalhes::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFrmDetalhes::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        stopCount();
    QDialog::hideEvent(event);
}

void TFrmDetalhes::FormShow()
{
    platform::guarded(this, [this] {
        stopCount();
        summary_ = core::summariseExperiment(LastExperiment);
        exact_ = {};
        const int order = summary_.order;
        const std::int32_t bound = summary_.bound;
        if (!core::exactCountReaches(order, bound)) {
            exact_.state = core::ExactProbability::State::Unreached;
        } else if (kept_ && kept_->order == order && kept_->bound == bound) {
            exact_ = { core::ExactProbability::State::Computed, kept_->count };
        } else if (order < 3 || bound <= kImmediateBoundOrder3) {
            exact_ = { core::ExactProbability::State::Computed, *core::countMatrices(order, bound) };
            kept_ = Kept { order, bound, exact_.count };
        } else {
            startExactCount();
        }
        showDetails();
        ui->TxtDetalhes->moveCursor(QTextCursor::Start);
        ui->TxtDetalhes->setFocus();
    });
}

void TFrmDetalhes::startExactCount()
{
    exact_.state = core::ExactProbability::State::Counting;
    stop_ = false;
    finished_ = false;
    progress_ = 0;
    result_.reset();
    const int order = summary_.order;
    const std::int32_t bound = summary_.bound;
    counter_ = std::thread([this, order, bound] {
        result_ = core::countMatrices(order, bound, &stop_, &progress_);
        finished_.store(true, std::memory_order_release);
    });
    poll_.start();
}

// On the interface thread, every 50 ms while counting: the progress line, then the value.
void TFrmDetalhes::checkCount()
{
    if (!counter_.joinable())
        return;
    if (finished_.load(std::memory_order_acquire)) {
        counter_.join();
        poll_.stop();
        if (result_) {
            exact_ = { core::ExactProbability::State::Computed, *result_ };
            kept_ = Kept { summary_.order, summary_.bound, *result_ };
        }
        showDetails();
        return;
    }
    const int progress = progress_.load(std::memory_order_relaxed);
    if (progress != exact_.progress) {
        exact_.progress = progress;
        showDetails();
    }
}

void TFrmDetalhes::stopCount()
{
    poll_.stop();
    if (counter_.joinable()) {
        stop_ = true;
        counter_.join();
    }
}

// The text and the plot from the summary and the state of the count; the reader's place in the
// text is kept.
void TFrmDetalhes::showDetails()
{
    const char separator = platform::decimalSeparator();
    QScrollBar* bar = ui->TxtDetalhes->verticalScrollBar();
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
        QGuiApplication::clipboard()->setMimeData(data);
    });
}

void TFrmDetalhes::BitFecharClick()
{
    accept();
}
