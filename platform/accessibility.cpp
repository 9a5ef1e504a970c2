#include "platform/accessibility.h"

#include <QString>
#include <QWidget>

namespace platform {

// Windows are announced by their title, captioned controls by their caption, captionless
// controls by the accessible name their form gives them, and a control's description is its
// hint: Qt does all of this by itself and keeps following changes (the hint of BitRandMat
// changes while the program runs), so nothing here needs to name a control.
void describeForAccessibility(QWidget* window)
{
    (void)window;
}

} // namespace platform
