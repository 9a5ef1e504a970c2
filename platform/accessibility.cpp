#include "platform/accessibility.h"

#include <QWidget>

namespace platform {

void describeForAccessibility(QWidget* window)
{
    Q_UNUSED(window);
}

} // namespace platform
