/*
 * Loads each frame of a short clip up front, then lets a timer step a 1-based frame number that
 * painting uses to choose the picture.
 */
#include "platform/widgets/animation.h"

#include "platform/desktop/pictures.h"

#include <QPainter>
#if VELQUOR_SVG_PICTURES
#include <QSvgRenderer>
#endif

namespace platform {

Animation::Animation(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    for (int n = 1; n <= kFrameCount; ++n)
#if VELQUOR_SVG_PICTURES
        frames_[n - 1] = std::make_unique<QSvgRenderer>(QStringLiteral(":/clip/frame%1.svg").arg(n));
#else
        frames_[n - 1] = picture(QStringLiteral(":/clip/frame%1").arg(n));
#endif
    timer_.setInterval(kFrameInterval);
    connect(&timer_, &QTimer::timeout, this, &Animation::advance);
}

Animation::~Animation() = default;

void Animation::setActive(bool active)
{
    // Activating a clip that already runs ends here, so it isn't thrown back to frame 1.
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
    // Frame 7 gives 7 % 8 + 1 = 8 and frame 8 gives 1, so frame_ - 1 stays a valid index.
    frame_ = frame_ % kFrameCount + 1;
    update();
}

void Animation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
#if VELQUOR_SVG_PICTURES
    frames_[frame_ - 1]->render(&painter, QRectF(rect()));
#else
    frames_[frame_ - 1].paint(&painter, rect());
#endif
}

} // namespace platform
