#pragma once

// Start-up, written once for the program, the window benchmarks and the widget tests: the
// process before the application object, the application's set-up (Qt's own texts in
// Brazilian Portuguese, the window font, the decimal separator with its watcher), and the
// program's windows on a zero state.

class QApplication;

namespace app {

// Who runs the program. A harness (a widget test or a window benchmark) runs on the offscreen
// platform unless another one is named, reads and writes numbers with the decimal comma
// whatever the machine's locale, and keeps its event loops when the last window closes.
enum class Run { Desktop, Harness };

// Before the application object exists: the FPU's control word, which the threads that Qt
// starts inherit, and the harness's platform.
void beforeApplication(Run run = Run::Desktop);

// Once, after the application object exists and before any window or dialog does.
void setUpApplication(QApplication& application, Run run = Run::Desktop);

// The program state zeroed, the six windows created and the main window shown; closeProgram()
// destroys the windows again.
void openProgram(Run run = Run::Desktop);
void closeProgram();

} // namespace app
