#include "platform/widgets/convergenceplot.h"

#include "platform/widgets/contrast.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

bool isDark(const QColor& colour)
{
    return colour.lightnessF() < 0.5;
}

// The texts of the axes and the legend.
const QString kXAxis = QStringLiteral("Matrizes sorteadas");
const QString kYAxis = QStringLiteral("Inversíveis");
const QString kCounted = QStringLiteral("Contadas inversíveis");
const QString kBand = QStringLiteral("IC 95 %");
const QString kExact = QStringLiteral("Probabilidade exata");
const QString kTruth = QStringLiteral("Inversíveis de fato");

// A step of 1, 2 or 5 times a power of ten giving about `ticks` divisions of `range`.
int niceStep(int range, int ticks)
{
    const double raw = std::max(1.0, double(range) / ticks);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : { 1.0, 2.0, 5.0, 10.0 })
        if (factor * power >= raw)
            return std::max(1, int(factor * power));
    return int(10 * power);
}

} // namespace

ConvergencePlotView::ConvergencePlotView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Gráfico de convergência"));
}

void ConvergencePlotView::setPlot(core::ConvergencePlot plot)
{
    plot_ = std::move(plot);
    setAccessibleDescription(QString::fromStdString(plot_.description));
    update();
}

QSize ConvergencePlotView::minimumSizeHint() const
{
    return { 320, 180 };
}

QSize ConvergencePlotView::sizeHint() const
{
    return { 600, 260 };
}

ConvergencePlotView::Inks ConvergencePlotView::inks() const
{
    Inks inks;
    inks.background = palette().color(QPalette::Base);
    inks.text = readableInk(inks.background, palette().color(QPalette::Text));
    const bool dark = isDark(inks.background);
    inks.counted = readableInk(inks.background, dark ? QColor(110, 170, 255) : QColor(0, 84, 166));
    inks.truth = readableInk(inks.background, dark ? QColor(255, 150, 80) : QColor(176, 58, 0));
    inks.exact = inks.text;
    inks.band = inks.counted;
    inks.band.setAlpha(dark ? 70 : 45);
    return inks;
}

QImage ConvergencePlotView::image(QSize size, qreal pixelRatio) const
{
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    QPainter painter(&image);
    draw(painter, size, pixelRatio);
    return image;
}

void ConvergencePlotView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw(painter, size(), devicePixelRatioF());
}

namespace {

// The plot area and the measures of the text around it, all in device pixels.
struct Frame {
    int width = 0, height = 0;
    int pad = 0, line = 0, pen = 0;
    int left = 0, top = 0, right = 0, bottom = 0;

    int plotWidth() const { return right - left; }
    int plotHeight() const { return bottom - top; }
    double yOf(double share) const { return bottom - share * plotHeight(); }
};

// Room for the legend above, the y ticks and the axis name on the left, the x ticks and the
// axis name below; nothing when the widget is too small for a plot.
std::optional<Frame> frameFor(const QFontMetrics& metrics, int width, int height, qreal ratio)
{
    Frame f;
    f.width = width;
    f.height = height;
    f.line = metrics.height();
    f.pad = int(std::lround(6 * ratio));
    f.pen = std::max(1, int(std::lround(ratio)));
    f.left = f.pad + f.line + f.pad + metrics.horizontalAdvance(QStringLiteral("100 %")) + f.pad;
    f.top = f.pad + f.line + f.pad;
    f.right = width - f.pad - metrics.horizontalAdvance(QStringLiteral("9999")) / 2;
    f.bottom = height - f.pad - f.line - f.line - f.pad;
    if (f.plotWidth() < 10 || f.plotHeight() < 10)
        return std::nullopt;
    return f;
}

// Pass i (from 0) of n to its column; the first pass at the left edge, the last at the right.
std::vector<int> passColumns(int n, int plotWidth)
{
    std::vector<int> columns(std::size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        columns[std::size_t(i)] = n <= 1 ? 0 : int(std::lround(double(i) * (plotWidth - 1) / (n - 1)));
    return columns;
}

void drawYAxis(QPainter& painter, const Frame& f, const ConvergencePlotView::Inks& ink)
{
    painter.setPen(QPen(ink.text, f.pen));
    QColor gridInk = ink.text;
    gridInk.setAlpha(40);
    for (int percent = 0; percent <= 100; percent += 25) {
        const int y = int(std::lround(f.yOf(percent / 100.0)));
        painter.fillRect(f.left, y, f.plotWidth(), f.pen, gridInk);
        const QString label = QString::number(percent) + QStringLiteral(" %");
        painter.drawText(
            QRect(f.pad + f.line + f.pad, y - f.line / 2, f.left - 2 * f.pad - f.line - f.pad, f.line),
            Qt::AlignRight | Qt::AlignVCenter, label);
    }
}

// Ticks at 1, at nice steps and at n, each with room for its label.
void drawXAxis(QPainter& painter, const Frame& f, const QFontMetrics& metrics,
    const ConvergencePlotView::Inks& ink, const std::vector<int>& columns)
{
    const int n = int(columns.size());
    if (n < 1)
        return;
    auto columnOf = [&](int i) { return columns[std::size_t(i)]; };
    const int step
        = niceStep(n, std::max(2, f.plotWidth() / (metrics.horizontalAdvance(QStringLiteral("00000")) * 2)));
    auto tick = [&](int pass) {
        const int x = f.left + columnOf(pass - 1);
        painter.fillRect(x, f.bottom, f.pen, f.pad / 2 + f.pen, ink.text);
        const QString label = QString::number(pass);
        const int w = metrics.horizontalAdvance(label);
        painter.drawText(QRect(x - w, f.bottom + f.pad / 2, 2 * w, f.line), Qt::AlignCenter, label);
    };
    tick(1);
    for (int pass = step; pass < n; pass += step)
        if (columnOf(pass - 1) - columnOf(0) > metrics.horizontalAdvance(QStringLiteral("000"))
            && columnOf(n - 1) - columnOf(pass - 1) > metrics.horizontalAdvance(QStringLiteral("00000")))
            tick(pass);
    if (n > 1)
        tick(n);
}

void drawAxisTitles(QPainter& painter, const Frame& f)
{
    painter.drawText(
        QRect(f.left, f.bottom + f.pad / 2 + f.line, f.plotWidth(), f.line), Qt::AlignCenter, kXAxis);
    painter.save();
    painter.translate(f.pad, f.top + f.plotHeight() / 2);
    painter.rotate(-90);
    painter.drawText(QRect(-f.plotHeight() / 2, 0, f.plotHeight(), f.line), Qt::AlignCenter, kYAxis);
    painter.restore();
}

void drawAxes(QPainter& painter, const Frame& f, const ConvergencePlotView::Inks& ink)
{
    painter.fillRect(f.left, f.top, f.pen, f.plotHeight() + f.pen, ink.text);
    painter.fillRect(f.left, f.bottom, f.plotWidth(), f.pen, ink.text);
}

// The band between the lowest lower bound and the highest upper bound of each column: whole
// pixel spans when every column is filled, else an antialiased polygon through the points.
void drawBand(QPainter& painter, const Frame& f, const std::vector<ColumnSpan>& lows,
    const std::vector<ColumnSpan>& highs, const QColor& colour, bool dense)
{
    if (dense) {
        for (std::size_t i = 0; i < highs.size(); ++i) {
            const int yTop = int(std::lround(f.yOf(highs[i].high)));
            const int yBottom = int(std::lround(f.yOf(lows[i].low)));
            painter.fillRect(f.left + highs[i].column, yTop, 1, std::max(1, yBottom - yTop), colour);
        }
        return;
    }
    QPolygonF band;
    for (std::size_t i = 0; i < highs.size(); ++i)
        band << QPointF(f.left + highs[i].column + 0.5, f.yOf(highs[i].high));
    for (std::size_t i = lows.size(); i-- > 0;)
        band << QPointF(f.left + lows[i].column + 0.5, f.yOf(lows[i].low));
    if (band.size() == 2) // one pass: a bar of the line's width
        band << band[1] + QPointF(2 * f.pen, 0) << band[0] + QPointF(2 * f.pen, 0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(band);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// A running share: dense, each column from the previous column's last value through its own
// extremes, so the spans join into one line; sparse, the points joined by antialiased lines.
void drawCurve(
    QPainter& painter, const Frame& f, const std::vector<ColumnSpan>& spans, const QColor& colour, bool dense)
{
    const int thickness = std::max(2, int(std::lround(1.5 * f.pen)));
    if (dense) {
        double previous = spans.front().first;
        for (const ColumnSpan& s : spans) {
            const double high = std::max<double>(s.high, previous);
            const double low = std::min<double>(s.low, previous);
            const int yTop = int(std::lround(f.yOf(high))) - thickness / 2;
            const int yBottom = int(std::lround(f.yOf(low))) - thickness / 2 + thickness;
            painter.fillRect(f.left + s.column, yTop, 1, yBottom - yTop, colour);
            previous = s.last;
        }
        return;
    }
    QPolygonF points;
    for (const ColumnSpan& s : spans)
        points << QPointF(f.left + s.column + 0.5, f.yOf(s.first));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour, thickness, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    if (points.size() == 1)
        painter.drawEllipse(points[0], 2.0 * f.pen, 2.0 * f.pen);
    painter.drawPolyline(points);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void drawExact(QPainter& painter, const Frame& f, double share, const QColor& colour)
{
    QPen dashed(colour, f.pen, Qt::CustomDashLine, Qt::FlatCap);
    dashed.setDashPattern({ 4, 3 });
    painter.setPen(dashed);
    const int y = int(std::lround(f.yOf(share)));
    painter.drawLine(QPointF(f.left, y + f.pen / 2.0), QPointF(f.right, y + f.pen / 2.0));
}

// What the legend shows for a series: a line, a filled band or a dashed line.
enum class SeriesKind { Line, Band, Dashed };

struct LegendEntry {
    QString text;
    QColor colour;
    SeriesKind kind;
};

// One row above the plot, a sample of each series before its name.
void drawLegend(QPainter& painter, const Frame& f, const QFontMetrics& metrics, qreal ratio,
    const QColor& textInk, const std::vector<LegendEntry>& entries)
{
    int x = f.left;
    const int sample = int(std::lround(18 * ratio));
    const int yMid = f.pad + f.line / 2;
    for (const LegendEntry& entry : entries) {
        switch (entry.kind) {
        case SeriesKind::Line:
            painter.fillRect(x, yMid - f.pen, sample, 2 * f.pen, entry.colour);
            break;
        case SeriesKind::Band:
            painter.fillRect(x, yMid - f.line / 3, sample, 2 * (f.line / 3), entry.colour);
            break;
        case SeriesKind::Dashed:
            for (int dx = 0; dx < sample; dx += 7 * f.pen)
                painter.fillRect(x + dx, yMid, std::min(4 * f.pen, sample - dx), f.pen, entry.colour);
            break;
        }
        x += sample + f.pad / 2;
        painter.setPen(textInk);
        painter.drawText(QRect(x, f.pad, metrics.horizontalAdvance(entry.text) + f.pen, f.line),
            Qt::AlignVCenter, entry.text);
        x += metrics.horizontalAdvance(entry.text) + 2 * f.pad;
    }
}

} // namespace

std::vector<ColumnSpan> reduceToColumns(const std::vector<float>& values, const std::vector<int>& columns)
{
    std::vector<ColumnSpan> spans;
    for (std::size_t i = 0; i < values.size() && i < columns.size(); ++i) {
        const float value = values[i];
        if (spans.empty() || spans.back().column != columns[i])
            spans.push_back({ columns[i], value, value, value, value });
        ColumnSpan& s = spans.back();
        s.low = std::min(s.low, value);
        s.high = std::max(s.high, value);
        s.last = value;
    }
    return spans;
}

// Everything is drawn in device pixels, so the axes fall on whole pixels and each column of the
// curve is one pixel wide, whatever the ratio.
void ConvergencePlotView::draw(QPainter& painter, QSize logical, qreal ratio) const
{
    const Inks ink = inks();
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    const int width = int(std::lround(logical.width() * ratio));
    const int height = int(std::lround(logical.height() * ratio));
    painter.fillRect(0, 0, width, height, ink.background);

    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * ratio);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const std::optional<Frame> frame = frameFor(metrics, width, height, ratio);
    if (!frame) {
        painter.restore();
        return;
    }
    const Frame& f = *frame;
    const std::vector<int> columns = passColumns(plot_.passes, f.plotWidth());

    drawYAxis(painter, f, ink);
    drawXAxis(painter, f, metrics, ink, columns);
    drawAxisTitles(painter, f);
    drawAxes(painter, f, ink);

    if (plot_.passes >= 1) {
        // More passes than columns: every column is filled, and each is drawn as one span of
        // whole pixels. Fewer: the points joined by antialiased lines.
        const bool dense = plot_.passes > f.plotWidth();
        drawBand(painter, f, reduceToColumns(plot_.low, columns), reduceToColumns(plot_.high, columns),
            ink.band, dense);
        if (!plot_.truth.empty())
            drawCurve(painter, f, reduceToColumns(plot_.truth, columns), ink.truth, dense);
        drawCurve(painter, f, reduceToColumns(plot_.counted, columns), ink.counted, dense);
    }
    if (plot_.exact)
        drawExact(painter, f, *plot_.exact, ink.exact);

    std::vector<LegendEntry> entries { { kCounted, ink.counted, SeriesKind::Line },
        { kBand, ink.band, SeriesKind::Band } };
    if (plot_.exact)
        entries.push_back({ kExact, ink.exact, SeriesKind::Dashed });
    if (!plot_.truth.empty())
        entries.push_back({ kTruth, ink.truth, SeriesKind::Line });
    drawLegend(painter, f, metrics, ratio, ink.text, entries);
    painter.restore();
}

} // namespace platform
