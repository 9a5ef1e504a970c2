#include "platform/speedbutton.h"

#include <QIcon>

namespace platform {

SpeedButton::SpeedButton(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(pictureSize_, pictureSize_));
}

void SpeedButton::setPicture(const QString& name)
{
    picture_ = name;
    // An SVG icon is drawn afresh for each size and pixel ratio, so it stays sharp on any
    // screen; its disabled mode is the greyed look.
    setIcon(name.isEmpty() ? QIcon() : QIcon(QStringLiteral(":/icons/%1.svg").arg(name)));
}

void SpeedButton::setPictureSize(int pixels)
{
    pictureSize_ = pixels;
    setIconSize(QSize(pixels, pixels));
}

} // namespace platform
