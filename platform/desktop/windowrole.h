#pragma once

class QWidget;

namespace platform {

// Announces a plain widget that serves as a top-level window (the main window) as a window
// with its title, where Qt would announce a filler. Call first thing in its constructor,
// before anything asks for its accessible interface, which Qt then keeps.
void announceAsWindow(QWidget* window);

} // namespace platform
