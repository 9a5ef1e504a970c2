#pragma once

class QWidget;

namespace platform {

// What a screen reader needs of a window beyond what its form and Qt already give it. Call
// once the window's controls exist.
void describeForAccessibility(QWidget* window);

} // namespace platform
