#pragma once

// The running share of an experiment drawn with QPainter: the share counted invertible after
// each matrix with its 95 % band, the exact probability as a dashed line and the share
// invertible in fact as a second line, over the passes on a log or a linear scale, the shares
// zoomed to the data or from 0 to 100 %. One vertical span per device pixel column where the
// passes fill the columns, so 9999 passes draw as fast as a few hundred and stay crisp at any
// pixel ratio.

#include "core/experiment/report.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <vector>

namespace platform {

// A series reduced to the pixel columns it is drawn in: for each column that some pass falls
// in, the extremes of those passes and the first and last of them.
struct ColumnSpan {
    int column = 0;
    float low = 0, high = 0, first = 0, last = 0;
};

// `values` by pass, pass i falling in `columns[i]` (which never decrease): one span per column.
std::vector<ColumnSpan> reduceToColumns(const std::vector<float>& values, const std::vector<int>& columns);

class ConvergencePlotView : public QWidget {
    Q_OBJECT
public:
    explicit ConvergencePlotView(QWidget* parent = nullptr);

    void setPlot(core::ConvergencePlot plot);
    const core::ConvergencePlot& plot() const { return plot_; }

    // The vertical axis zoomed to the data (the default) or from 0 to 100 %; the horizontal one
    // logarithmic (the default) or linear.
    void setFullScale(bool full);
    void setLinearScale(bool linear);
    const core::ShareAxis& shareAxis() const { return axis_; }

    // The colours it draws with, from its palette; the lines' own colours made readable there.
    struct Inks {
        QColor background, text, counted, band, truth, exact;
    };
    Inks inks() const;

    // The plot as an image of `size` logical pixels at `pixelRatio`.
    QImage image(QSize size, qreal pixelRatio) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void shown();
    void draw(QPainter& painter, QSize size, qreal pixelRatio) const;

    core::ConvergencePlot plot_;
    bool fullScale_ = false;
    bool linearScale_ = false;
    core::ShareAxis axis_ = core::shareAxis({}, true);
};

} // namespace platform
