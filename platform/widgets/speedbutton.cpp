#include "platform/widgets/speedbutton.h"

#include "platform/desktop/pictures.h"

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
    // Sharp at the sizes and pixel ratios the windows use; its disabled mode is the greyed look.
    setIcon(name.isEmpty() ? QIcon() : platform::picture(QStringLiteral(":/icons/") + name));
}

void SpeedButton::setPictureSize(int pixels)
{
    pictureSize_ = pixels;
    setIconSize(QSize(pixels, pixels));
}

} // namespace platform
