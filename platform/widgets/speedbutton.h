#pragma once

// A flat button with a small picture left of its caption, the hand cursor and its hint as a
// tooltip. It never takes the focus, so pressing it ends no edit and leaves no field.
// The letter after & in the caption is its Alt accelerator while it is enabled.

#include <QToolButton>

namespace platform {

class SpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(int pictureSize READ pictureSize WRITE setPictureSize)
public:
    explicit SpeedButton(QWidget* parent = nullptr);

    // Name of a picture under :/icons (without extension; platform/desktop/pictures.h).
    QString picture() const { return picture_; }
    void setPicture(const QString& name);
    int pictureSize() const { return pictureSize_; }
    void setPictureSize(int pixels);

protected:
    bool event(QEvent* event) override;

private:
    QString picture_;
    int pictureSize_ = 16;
};

} // namespace platform
