#pragma once

class QWidget;

namespace platform {

// Gives every control of a window a Portuguese accessible name and, where it has a hint, an
// accessible description, so a screen reader can work the window. Call once the window's
// controls exist.
void describeForAccessibility(QWidget* window);

} // namespace platform
