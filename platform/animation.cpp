/*
 * Plays a looping clip of SVG frames: the constructor loads them all once, the timer steps frame_
 * while the clip is active, and each step requests a repaint that draws the current frame.
 */
#include "platform/animation.h"

#include <QPainter>
#include <QSvgRenderer>

namespace platform {

Animation::Animation(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    for (int n = 1; n <= kFrameCount; ++n)
        frames_[n - 1] = std::make_unique<QSvgRenderer>(QStringLiteral(":/clip/frame%1.svg").arg(n));
    timer_.setInterval(kFrameInterval);
    connect(&timer_, &QTimer::timeout, this, &Animation::advance);
}

Animation::~Animation() = default;

void Animation::setActive(bool active)
{
    if (active == isActive())
        return;
    if (active) {
        frame_ = 1;
        timer_.start();
    } else {
        timer_.stop();
    }
    update();
}

void Animation::advance()
{
    // frame_ counts from 1, hence the index frame_ - 1 when painting; at kFrameCount the remainder
    // is 0, so it wraps to 1.
    frame_ = frame_ % kFrameCount + 1;
    update();
}

void Animation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    frames_[frame_ - 1]->render(&painter, QRectF(rect()));
}

} // namespace platform
