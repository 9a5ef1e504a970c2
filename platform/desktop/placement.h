#pragma once

class QWidget;

namespace platform {

// Places a window that has not been shown yet at the centre of the screen. Qt keeps a
// window's position while it is hidden, so later showings open where it was left.
void centreOnScreen(QWidget* window);

} // namespace platform
