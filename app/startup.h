#pragma once

// Application set-up shared by the program's start and the widget tests: Qt's own texts in
// Brazilian Portuguese, the window font, and the decimal separator with its watcher.

class QApplication;
class QWidget;

namespace app {

// Runs once, after the application object exists and before any window or dialog does.
void setUpApplication(QApplication& application);

// Places a window that has not been shown yet at the centre of the screen. Qt keeps a
// window's position while it is hidden, so later showings open where it was left.
void centreOnScreen(QWidget* window);

} // namespace app
