#pragma once

// A small looping clip: frames 1 to 8 of :/clip/frame<n> (platform/desktop/pictures.h), drawn
// transparently on the widget below it, on the widget's own timer. Not running until activated.

#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

#if VELQUOR_SVG_PICTURES
class QSvgRenderer;
#endif

namespace platform {

class Animation : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive WRITE setActive)
public:
    static constexpr int kFrameCount = 8;
    static constexpr int kFrameInterval = 100; // milliseconds

    explicit Animation(QWidget* parent = nullptr);
    ~Animation() override;

    bool isActive() const { return timer_.isActive(); }
    // Starting plays from frame 1; stopping keeps the frame shown.
    void setActive(bool active);
    int currentFrame() const { return frame_; } // 1 to kFrameCount

    QSize sizeHint() const override { return { 48, 45 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();

    QTimer timer_;
    int frame_ = 1;
#if VELQUOR_SVG_PICTURES
    std::array<std::unique_ptr<QSvgRenderer>, kFrameCount> frames_;
#else
    std::array<QIcon, kFrameCount> frames_;
#endif
};

} // namespace platform
