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
const QString kXAxisLog = QStringLiteral("Matrizes sorteadas (escala log)");
const QString kYAxis = QStringLiteral("Proporção de invertíveis");
const QString kZoomed = QStringLiteral(" (eixo ampliado)");
const QString kCounted = QStringLiteral("Contadas como invertíveis");
const QString kBand = QStringLiteral("IC 95 % de Wilson em cada n");
const QString kExact = QStringLiteral("Probabilidade exata");
const QString kTruth = QStringLiteral("Invertíveis de fato");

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
    shown();
}

void ConvergencePlotView::setFullScale(bool full)
{
    fullScale_ = full;
    shown();
}

void ConvergencePlotView::setLinearScale(bool linear)
{
    linearScale_ = linear;
    shown();
}

// What is drawn changed: the axis and the description follow it.
void ConvergencePlotView::shown()
{
    axis_ = core::shareAxis(plot_, fullScale_);
    setAccessibleDescription(
        QString::fromStdString(plot_.description + " " + core::axesDescription(plot_, axis_, !linearScale_)));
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

// What the legend shows for a series: a line, a filled band or a dashed line.
enum class SeriesKind { Line, Band, Dashed };

struct LegendEntry {
    QString text;
    QColor colour;
    SeriesKind kind;
};

// The plot area and the measures of the text around it, all in device pixels, and the shares
// the vertical axis spans.
struct Frame {
    int width = 0, height = 0;
    int pad = 0, line = 0, pen = 0, sample = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    int legendTop = 0;
    double low = 0, high = 1;

    int plotWidth() const { return right - left; }
    int plotHeight() const { return bottom - top; }
    double yOf(double share) const { return bottom - (share - low) / (high - low) * plotHeight(); }
};

int legendWidth(const QFontMetrics& metrics, const Frame& f, const LegendEntry& entry)
{
    return f.sample + f.pad / 2 + metrics.horizontalAdvance(entry.text) + 2 * f.pad;
}

// Rows of legend entries within `width` from `left`, each row as many as fit.
std::vector<std::vector<LegendEntry>> legendRows(
    const QFontMetrics& metrics, const Frame& f, int width, const std::vector<LegendEntry>& entries)
{
    std::vector<std::vector<LegendEntry>> rows(1);
    int used = 0;
    for (const LegendEntry& entry : entries) {
        const int w = legendWidth(metrics, f, entry);
        if (used > 0 && used + w > width) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(entry);
        used += w;
    }
    return rows;
}

// The vertical axis's title above, the legend's rows below it, the tick labels on the left, the
// passes' labels and the horizontal axis's title below; nothing when the widget is too small
// for a plot.
std::optional<Frame> frameFor(const QFontMetrics& metrics, int width, int height, qreal ratio,
    const core::ShareAxis& axis, int legendRowCount)
{
    Frame f;
    f.width = width;
    f.height = height;
    f.line = metrics.height();
    f.pad = int(std::lround(6 * ratio));
    f.pen = std::max(1, int(std::lround(ratio)));
    f.sample = int(std::lround(18 * ratio));
    int labels = 0;
    for (const std::string& label : axis.labels)
        labels = std::max(labels, metrics.horizontalAdvance(QString::fromStdString(label)));
    f.left = f.pad + labels + f.pad;
    f.legendTop = f.pad + f.line + f.pad / 2;
    f.top = f.legendTop + legendRowCount * f.line + f.pad;
    f.right = width - f.pad - metrics.horizontalAdvance(QStringLiteral("9999")) / 2;
    f.bottom = height - f.pad - f.line - f.line - f.pad;
    f.low = axis.low;
    f.high = axis.high;
    if (f.plotWidth() < 10 || f.plotHeight() < 10)
        return std::nullopt;
    return f;
}

// Pass i (from 0) of n to its column; the first pass at the left edge, the last at the right, in
// proportion to the pass or to its logarithm.
std::vector<int> passColumns(int n, int plotWidth, bool logarithmic)
{
    std::vector<int> columns(std::size_t(std::max(n, 0)));
    const double span = logarithmic ? std::log(double(n)) : double(n - 1);
    for (int i = 0; i < n; ++i) {
        const double at = logarithmic ? std::log(double(i + 1)) : double(i);
        columns[std::size_t(i)] = n <= 1 ? 0 : int(std::lround(at * (plotWidth - 1) / span));
    }
    return columns;
}

void drawYAxis(
    QPainter& painter, const Frame& f, const core::ShareAxis& axis, const ConvergencePlotView::Inks& ink)
{
    painter.setPen(QPen(ink.text, f.pen));
    QColor gridInk = ink.text;
    gridInk.setAlpha(40);
    for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
        const int y = int(std::lround(f.yOf(axis.ticks[i])));
        painter.fillRect(f.left, y, f.plotWidth(), f.pen, gridInk);
        painter.drawText(QRect(f.pad, y - f.line / 2, f.left - 2 * f.pad, f.line),
            Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(axis.labels[i]));
    }
}

void drawXTick(
    QPainter& painter, const Frame& f, const QFontMetrics& metrics, const QColor& ink, int x, int pass)
{
    painter.fillRect(x, f.bottom, f.pen, f.pad / 2 + f.pen, ink);
    const QString label = QString::number(pass);
    const int w = metrics.horizontalAdvance(label);
    painter.drawText(QRect(x - w, f.bottom + f.pad / 2, 2 * w, f.line), Qt::AlignCenter, label);
}

// Linear: ticks at 1, at nice steps and at n, each with room for its label.
void drawLinearXAxis(QPainter& painter, const Frame& f, const QFontMetrics& metrics,
    const ConvergencePlotView::Inks& ink, const std::vector<int>& columns)
{
    const int n = int(columns.size());
    auto columnOf = [&](int i) { return columns[std::size_t(i)]; };
    const int step
        = niceStep(n, std::max(2, f.plotWidth() / (metrics.horizontalAdvance(QStringLiteral("00000")) * 2)));
    drawXTick(painter, f, metrics, ink.text, f.left + columnOf(0), 1);
    for (int pass = step; pass < n; pass += step)
        if (columnOf(pass - 1) - columnOf(0) > metrics.horizontalAdvance(QStringLiteral("000"))
            && columnOf(n - 1) - columnOf(pass - 1) > metrics.horizontalAdvance(QStringLiteral("00000")))
            drawXTick(painter, f, metrics, ink.text, f.left + columnOf(pass - 1), pass);
    if (n > 1)
        drawXTick(painter, f, metrics, ink.text, f.left + columnOf(n - 1), n);
}

// Logarithmic: the decades labelled, the passes between them marked short, and n at the end
// where it has room.
void drawLogXAxis(QPainter& painter, const Frame& f, const QFontMetrics& metrics,
    const ConvergencePlotView::Inks& ink, const std::vector<int>& columns)
{
    const int n = int(columns.size());
    auto columnOf = [&](int pass) { return columns[std::size_t(pass - 1)]; };
    const std::vector<std::int32_t> decades = core::decades(n);
    for (const std::int32_t decade : decades) {
        drawXTick(painter, f, metrics, ink.text, f.left + columnOf(decade), decade);
        for (int k = 2; k <= 9 && std::int64_t(k) * decade <= n; ++k)
            painter.fillRect(f.left + columnOf(k * decade), f.bottom, f.pen, f.pad / 4 + f.pen, ink.text);
    }
    if (n > 1 && columnOf(n) - columnOf(decades.back()) > metrics.horizontalAdvance(QStringLiteral("00000")))
        drawXTick(painter, f, metrics, ink.text, f.left + columnOf(n), n);
}

void drawTitles(QPainter& painter, const Frame& f, const core::ShareAxis& axis, bool logarithmic)
{
    painter.drawText(QRect(f.left, f.bottom + f.pad / 2 + f.line, f.plotWidth(), f.line), Qt::AlignCenter,
        logarithmic ? kXAxisLog : kXAxis);
    painter.drawText(QRect(f.pad, f.pad, f.width - 2 * f.pad, f.line), Qt::AlignLeft | Qt::AlignVCenter,
        axis.zoomed ? kYAxis + kZoomed : kYAxis);
}

void drawAxes(QPainter& painter, const Frame& f, const ConvergencePlotView::Inks& ink)
{
    painter.fillRect(f.left, f.top, f.pen, f.plotHeight() + f.pen, ink.text);
    painter.fillRect(f.left, f.bottom, f.plotWidth(), f.pen, ink.text);
}

// The band between the lowest lower bound and the highest upper bound of each column, as one
// antialiased polygon: along the upper bounds and back along the lower ones.
void drawBand(QPainter& painter, const Frame& f, const std::vector<ColumnSpan>& lows,
    const std::vector<ColumnSpan>& highs, const QColor& colour)
{
    // Held to a little beyond the plot area, which changes nothing that shows and spares the
    // filling of what a zoomed axis leaves out.
    const double above = f.top - 4 * f.pen, below = f.bottom + 4 * f.pen;
    auto yOf = [&](double share) { return std::clamp(f.yOf(share), above, below); };
    QPolygonF band;
    for (const ColumnSpan& s : highs)
        band << QPointF(f.left + s.column + 0.5, yOf(s.high));
    for (std::size_t i = lows.size(); i-- > 0;)
        band << QPointF(f.left + lows[i].column + 0.5, yOf(lows[i].low));
    if (band.size() == 2) // one pass: a bar of the line's width
        band << band[1] + QPointF(2 * f.pen, 0) << band[0] + QPointF(2 * f.pen, 0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(band);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// The pieces of the line through `points` that lie between the heights `above` and `below`, each
// segment cut where it crosses them.
std::vector<QPolygonF> partsWithin(const QPolygonF& points, double above, double below)
{
    std::vector<QPolygonF> parts;
    auto cut = [](const QPointF& from, const QPointF& to, double y) {
        return QPointF(from.x() + (to.x() - from.x()) * (y - from.y()) / (to.y() - from.y()), y);
    };
    QPolygonF part;
    for (qsizetype i = 1; i < points.size(); ++i) {
        QPointF p = points[i - 1], q = points[i];
        if ((p.y() < above && q.y() < above) || (p.y() > below && q.y() > below)) {
            if (part.size() > 1)
                parts.push_back(part);
            part.clear();
            continue;
        }
        if (p.y() < above)
            p = cut(p, q, above);
        else if (p.y() > below)
            p = cut(p, q, below);
        if (q.y() < above)
            q = cut(p, q, above);
        else if (q.y() > below)
            q = cut(p, q, below);
        if (part.isEmpty() || part.last() != p) {
            if (part.size() > 1)
                parts.push_back(part);
            part = QPolygonF { p };
        }
        part << q;
    }
    if (part.size() > 1)
        parts.push_back(part);
    return parts;
}

// A running share. Where columns follow each other, each is one span of whole pixels from the
// previous column's last value through its own extremes, so the spans join into one line;
// across a gap between columns, an antialiased line from the one point to the next.
void drawCurve(QPainter& painter, const Frame& f, const std::vector<ColumnSpan>& spans, const QColor& colour)
{
    const int thickness = std::max(2, int(std::lround(1.5 * f.pen)));
    painter.setPen(QPen(colour, thickness, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    if (spans.size() == 1 && spans.front().low == spans.front().high) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawEllipse(QPointF(f.left + spans.front().column + 0.5, f.yOf(spans.front().first)),
            2.0 * f.pen, 2.0 * f.pen);
        painter.setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    QPolygonF run; // the points joined across gaps
    auto flush = [&] {
        // Only what crosses the plot area is stroked: on a zoomed axis much of a run lies beyond.
        const double above = f.top - 2 * thickness, below = f.bottom + 2 * thickness;
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const QPolygonF& part : partsWithin(run, above, below))
            painter.drawPolyline(part);
        painter.setRenderHint(QPainter::Antialiasing, false);
        run.clear();
    };
    auto span = [&](double low, double high, int column) {
        const int yTop = int(std::lround(f.yOf(high))) - thickness / 2;
        const int yBottom = int(std::lround(f.yOf(low))) - thickness / 2 + thickness;
        painter.fillRect(f.left + column, yTop, 1, yBottom - yTop, colour);
    };
    auto point = [&](int column, double share) { return QPointF(f.left + column + 0.5, f.yOf(share)); };
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const ColumnSpan& s = spans[i];
        if (i > 0 && s.column == spans[i - 1].column + 1) {
            flush();
            const double previous = spans[i - 1].last;
            span(std::min<double>(s.low, previous), std::max<double>(s.high, previous), s.column);
            continue;
        }
        if (i > 0 && run.isEmpty())
            run << point(spans[i - 1].column, spans[i - 1].last);
        run << point(s.column, s.first);
        if (s.last != s.first)
            run << point(s.column, s.last);
        if (s.low != s.high)
            span(s.low, s.high, s.column);
    }
    flush();
}

void drawExact(QPainter& painter, const Frame& f, double share, const QColor& colour)
{
    QPen dashed(colour, f.pen, Qt::CustomDashLine, Qt::FlatCap);
    dashed.setDashPattern({ 4, 3 });
    painter.setPen(dashed);
    const int y = int(std::lround(f.yOf(share)));
    painter.drawLine(QPointF(f.left, y + f.pen / 2.0), QPointF(f.right, y + f.pen / 2.0));
}

// Rows under the title, a sample of each series before its name.
void drawLegend(QPainter& painter, const Frame& f, const QFontMetrics& metrics, const QColor& textInk,
    const std::vector<std::vector<LegendEntry>>& rows)
{
    for (std::size_t row = 0; row < rows.size(); ++row) {
        int x = f.left;
        const int top = f.legendTop + int(row) * f.line;
        const int yMid = top + f.line / 2;
        for (const LegendEntry& entry : rows[row]) {
            switch (entry.kind) {
            case SeriesKind::Line:
                painter.fillRect(x, yMid - f.pen, f.sample, 2 * f.pen, entry.colour);
                break;
            case SeriesKind::Band:
                painter.fillRect(x, yMid - f.line / 3, f.sample, 2 * (f.line / 3), entry.colour);
                break;
            case SeriesKind::Dashed:
                for (int dx = 0; dx < f.sample; dx += 7 * f.pen)
                    painter.fillRect(x + dx, yMid, std::min(4 * f.pen, f.sample - dx), f.pen, entry.colour);
                break;
            }
            x += f.sample + f.pad / 2;
            painter.setPen(textInk);
            painter.drawText(QRect(x, top, metrics.horizontalAdvance(entry.text) + f.pen, f.line),
                Qt::AlignVCenter, entry.text);
            x += metrics.horizontalAdvance(entry.text) + 2 * f.pad;
        }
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
    std::vector<LegendEntry> entries { { kCounted, ink.counted, SeriesKind::Line },
        { kBand, ink.band, SeriesKind::Band } };
    if (plot_.exact)
        entries.push_back({ kExact, ink.exact, SeriesKind::Dashed });
    if (!plot_.truth.empty())
        entries.push_back({ kTruth, ink.truth, SeriesKind::Line });
    // The legend's rows as wide as the plot will be: found with a frame of one row first.
    const std::optional<Frame> trial = frameFor(metrics, width, height, ratio, axis_, 1);
    if (!trial) {
        painter.restore();
        return;
    }
    const auto rows = legendRows(metrics, *trial, width - trial->left - trial->pad, entries);
    const std::optional<Frame> frame = frameFor(metrics, width, height, ratio, axis_, int(rows.size()));
    if (!frame) {
        painter.restore();
        return;
    }
    const Frame& f = *frame;
    const bool logarithmic = !linearScale_;
    const std::vector<int> columns = passColumns(plot_.passes, f.plotWidth(), logarithmic);

    drawYAxis(painter, f, axis_, ink);
    if (plot_.passes >= 1)
        (logarithmic ? drawLogXAxis : drawLinearXAxis)(painter, f, metrics, ink, columns);
    drawTitles(painter, f, axis_, logarithmic);
    drawLegend(painter, f, metrics, ink.text, rows);

    painter.save();
    // The data within the plot area and a line's width around it, so a share at the axis's end
    // shows whole: on a zoomed axis the first passes run beyond it.
    const int room = 2 * f.pen;
    painter.setClipRect(
        QRect(f.left, f.top - room, f.plotWidth() + f.pen, f.plotHeight() + f.pen + 2 * room));
    if (plot_.passes >= 1) {
        drawBand(
            painter, f, reduceToColumns(plot_.low, columns), reduceToColumns(plot_.high, columns), ink.band);
        if (!plot_.truth.empty())
            drawCurve(painter, f, reduceToColumns(plot_.truth, columns), ink.truth);
        drawCurve(painter, f, reduceToColumns(plot_.counted, columns), ink.counted);
    }
    if (plot_.exact)
        drawExact(painter, f, *plot_.exact, ink.exact);
    painter.restore();
    drawAxes(painter, f, ink);
    painter.restore();
}

} // namespace platform
