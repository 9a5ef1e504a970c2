#include "platform/widgets/speedbutton.h"

#include "platform/desktop/pictures.h"

#include <QApplication>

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

bool SpeedButton::event(QEvent* event)
{
    // The accelerator presses the button while its own window is active. From another window
    // (the help, which stays usable above a modal one) it would press a button that the modal
    // window covers, and open that window again inside its own loop.
    if (event->type() == QEvent::Shortcut && window() != QApplication::activeWindow())
        return true;
    return QToolButton::event(event);
}

} // namespace platform
