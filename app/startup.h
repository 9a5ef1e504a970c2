#pragma once

// Application set-up shared by the program's start and the widget tests: Qt's own texts in
// Brazilian Portuguese, the window font, and the decimal separator with its watcher.

class QApplication;

namespace app {

// Runs once, after the application object exists and before any window or dialog does.
void setUpApplication(QApplication& application);

} // namespace app
