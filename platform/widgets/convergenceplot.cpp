#include "platform/widgets/convergenceplot.h"

#include "platform/widgets/contrast.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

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

// Everything below is in device pixels, so the axes fall on whole pixels and each column of the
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
    const int line = metrics.height();
    const int pad = int(std::lround(6 * ratio));
    const int pen = std::max(1, int(std::lround(ratio)));

    // Plot area: room for the legend above, the y ticks and the axis name on the left, the x
    // ticks and the axis name below.
    const int left = pad + line + pad + metrics.horizontalAdvance(QStringLiteral("100 %")) + pad;
    const int top = pad + line + pad;
    const int right = width - pad - metrics.horizontalAdvance(QStringLiteral("9999")) / 2;
    const int bottom = height - pad - line - line - pad;
    if (right - left < 10 || bottom - top < 10) {
        painter.restore();
        return;
    }
    const int plotWidth = right - left;
    const int plotHeight = bottom - top;
    const int n = plot_.passes;
    auto yOf = [&](double share) { return bottom - share * plotHeight; };
    // Pass i (from 0) to its column; the first pass at the left edge, the last at the right.
    auto columnOf
        = [&](int i) { return n <= 1 ? 0 : int(std::lround(double(i) * (plotWidth - 1) / (n - 1))); };

    // Grid and y ticks.
    painter.setPen(QPen(ink.text, pen));
    QColor gridInk = ink.text;
    gridInk.setAlpha(40);
    for (int percent = 0; percent <= 100; percent += 25) {
        const int y = int(std::lround(yOf(percent / 100.0)));
        painter.fillRect(left, y, plotWidth, pen, gridInk);
        const QString label = QString::number(percent) + QStringLiteral(" %");
        painter.drawText(QRect(pad + line + pad, y - line / 2, left - 2 * pad - line - pad, line),
            Qt::AlignRight | Qt::AlignVCenter, label);
    }
    // X ticks: 1, nice steps, and n.
    if (n >= 1) {
        const int step
            = niceStep(n, std::max(2, plotWidth / (metrics.horizontalAdvance(QStringLiteral("00000")) * 2)));
        auto tick = [&](int pass) {
            const int x = left + columnOf(pass - 1);
            painter.fillRect(x, bottom, pen, pad / 2 + pen, ink.text);
            const QString label = QString::number(pass);
            const int w = metrics.horizontalAdvance(label);
            painter.drawText(QRect(x - w, bottom + pad / 2, 2 * w, line), Qt::AlignCenter, label);
        };
        tick(1);
        for (int pass = step; pass < n; pass += step)
            if (columnOf(pass - 1) - columnOf(0) > metrics.horizontalAdvance(QStringLiteral("000"))
                && columnOf(n - 1) - columnOf(pass - 1) > metrics.horizontalAdvance(QStringLiteral("00000")))
                tick(pass);
        if (n > 1)
            tick(n);
    }
    painter.drawText(QRect(left, bottom + pad / 2 + line, plotWidth, line), Qt::AlignCenter, kXAxis);
    painter.save();
    painter.translate(pad, top + plotHeight / 2);
    painter.rotate(-90);
    painter.drawText(QRect(-plotHeight / 2, 0, plotHeight, line), Qt::AlignCenter, kYAxis);
    painter.restore();
    // Axes.
    painter.fillRect(left, top, pen, plotHeight + pen, ink.text);
    painter.fillRect(left, bottom, plotWidth, pen, ink.text);

    // The data, one span per column: the extremes of the passes that fall in it.
    if (n >= 1) {
        const int columns = std::min(n, plotWidth);
        struct Span {
            float low, high, first, last;
        };
        auto spans = [&](const std::vector<float>& values) {
            std::vector<Span> out(static_cast<std::size_t>(columns), Span { 2, -1, 0, 0 });
            std::vector<int> xs(static_cast<std::size_t>(columns));
            int c = -1;
            int lastColumn = -1;
            for (int i = 0; i < n; ++i) {
                const int column = columnOf(i);
                if (column != lastColumn) {
                    ++c;
                    lastColumn = column;
                    xs[std::size_t(c)] = column;
                    out[std::size_t(c)].first = values[std::size_t(i)];
                }
                Span& s = out[std::size_t(c)];
                s.low = std::min(s.low, values[std::size_t(i)]);
                s.high = std::max(s.high, values[std::size_t(i)]);
                s.last = values[std::size_t(i)];
            }
            out.resize(std::size_t(c + 1));
            xs.resize(std::size_t(c + 1));
            return std::make_pair(out, xs);
        };
        // More passes than columns: every column is filled, and each is drawn as one span of
        // whole pixels. Fewer: the points joined by antialiased lines.
        const bool dense = n > plotWidth;
        // The band between the lowest lower bound and the highest upper bound of each column.
        {
            const auto [lows, xs] = spans(plot_.low);
            const auto [highs, xsHigh] = spans(plot_.high);
            if (dense) {
                for (std::size_t i = 0; i < highs.size(); ++i) {
                    const int yTop = int(std::lround(yOf(highs[i].high)));
                    const int yBottom = int(std::lround(yOf(lows[i].low)));
                    painter.fillRect(left + xs[i], yTop, 1, std::max(1, yBottom - yTop), ink.band);
                }
            } else {
                QPolygonF band;
                for (std::size_t i = 0; i < highs.size(); ++i)
                    band << QPointF(left + xs[i] + 0.5, yOf(highs[i].high));
                for (std::size_t i = lows.size(); i-- > 0;)
                    band << QPointF(left + xs[i] + 0.5, yOf(lows[i].low));
                if (band.size() == 2) // one pass: a bar of the line's width
                    band << band[1] + QPointF(2 * pen, 0) << band[0] + QPointF(2 * pen, 0);
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setPen(Qt::NoPen);
                painter.setBrush(ink.band);
                painter.drawPolygon(band);
                painter.setRenderHint(QPainter::Antialiasing, false);
            }
        }
        const int thickness = std::max(2, int(std::lround(1.5 * pen)));
        auto curve = [&](const std::vector<float>& values, const QColor& colour) {
            const auto [columnSpans, xs] = spans(values);
            if (dense) {
                // Each column from the previous column's last value through its own extremes,
                // so the spans join into one line.
                double previous = columnSpans.front().first;
                for (std::size_t i = 0; i < columnSpans.size(); ++i) {
                    const Span& s = columnSpans[i];
                    const double high = std::max<double>(s.high, previous);
                    const double low = std::min<double>(s.low, previous);
                    const int yTop = int(std::lround(yOf(high))) - thickness / 2;
                    const int yBottom = int(std::lround(yOf(low))) - thickness / 2 + thickness;
                    painter.fillRect(left + xs[i], yTop, 1, yBottom - yTop, colour);
                    previous = s.last;
                }
                return;
            }
            QPolygonF points;
            for (std::size_t i = 0; i < columnSpans.size(); ++i)
                points << QPointF(left + xs[i] + 0.5, yOf(columnSpans[i].first));
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(colour, thickness, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            if (points.size() == 1)
                painter.drawEllipse(points[0], 2.0 * pen, 2.0 * pen);
            painter.drawPolyline(points);
            painter.setRenderHint(QPainter::Antialiasing, false);
        };
        if (!plot_.truth.empty())
            curve(plot_.truth, ink.truth);
        curve(plot_.counted, ink.counted);
    }
    if (plot_.exact) {
        QPen dashed(ink.exact, pen, Qt::CustomDashLine, Qt::FlatCap);
        dashed.setDashPattern({ 4, 3 });
        painter.setPen(dashed);
        const int y = int(std::lround(yOf(*plot_.exact)));
        painter.drawLine(QPointF(left, y + pen / 2.0), QPointF(right, y + pen / 2.0));
    }

    // Legend, in one row above the plot.
    struct Entry {
        QString text;
        QColor colour;
        int kind; // 0 line, 1 band, 2 dashed
    };
    std::vector<Entry> entries { { kCounted, ink.counted, 0 }, { kBand, ink.band, 1 } };
    if (plot_.exact)
        entries.push_back({ kExact, ink.exact, 2 });
    if (!plot_.truth.empty())
        entries.push_back({ kTruth, ink.truth, 0 });
    int x = left;
    const int sample = int(std::lround(18 * ratio));
    const int yMid = pad + line / 2;
    for (const Entry& entry : entries) {
        switch (entry.kind) {
        case 0:
            painter.fillRect(x, yMid - pen, sample, 2 * pen, entry.colour);
            break;
        case 1:
            painter.fillRect(x, yMid - line / 3, sample, 2 * (line / 3), entry.colour);
            break;
        default:
            for (int dx = 0; dx < sample; dx += 7 * pen)
                painter.fillRect(x + dx, yMid, std::min(4 * pen, sample - dx), pen, entry.colour);
            break;
        }
        x += sample + pad / 2;
        painter.setPen(ink.text);
        painter.drawText(
            QRect(x, pad, metrics.horizontalAdvance(entry.text) + pen, line), Qt::AlignVCenter, entry.text);
        x += metrics.horizontalAdvance(entry.text) + 2 * pad;
    }
    painter.restore();
}

} // namespace platform
