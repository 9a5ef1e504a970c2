#pragma once

class QCoreApplication;

namespace platform {

// When a modal window or message box that holds the activation closes, the window it was
// opened from becomes active again. A window manager does this on a desktop; without one
// nobody would, and the keyboard, the accelerators included, would reach no window.
void returnActivationOnClose(QCoreApplication& app);

} // namespace platform
