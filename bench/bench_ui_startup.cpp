// The program's own start-up, ending as soon as the main window is first exposed: the same
// steps as app/main.cpp, so `bench/startup.sh` can time whole processes of it under Xvfb.
// On its own it prints the time from main() to the exposure and the peak resident memory
// then; ./benchmark runs it so on the offscreen platform.

#include "app/startup.h"
#include "bench/harness.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWindow>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

constexpr double kTargetMilliseconds = 100;
constexpr double kTargetMegabytes = 40;

// Quits the event loop at the first expose event that puts the main window on screen.
// Watching the whole application leaves the window's creation to show(), as in the program.
class FirstExposure : public QObject {
public:
    using QObject::QObject;
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen && event->type() == QEvent::Expose && watched == FrmVelquor->windowHandle()
            && FrmVelquor->windowHandle()->isExposed()) {
            seen = true;
            QCoreApplication::quit();
        }
        return QObject::eventFilter(watched, event);
    }
};

double peakResidentMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace

int main(int argc, char* argv[])
{
    const auto started = std::chrono::steady_clock::now();
    const bool quiet = argc > 1 && std::strcmp(argv[1], "--quiet") == 0;

    app::beforeApplication();
    QApplication application(argc, argv);
    app::setUpApplication(application);
    FirstExposure exposure; // before the windows: show() creates the main window's surface
    application.installEventFilter(&exposure);
    app::openProgram();
    QApplication::exec();

    const double milliseconds
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const double megabytes = peakResidentMegabytes();
    app::closeProgram();
    if (!exposure.seen) {
        bench::printError("the main window was never exposed");
        return 2;
    }
    if (quiet)
        return 0;
    const bool fast = milliseconds <= kTargetMilliseconds;
    const bool small = megabytes <= kTargetMegabytes;
    bench::print("%-52s %10.2f ms   target <= %.0f ms   %s", "main() to main window exposed", milliseconds,
        kTargetMilliseconds, fast ? "ok" : "MISSED");
    bench::print("%-52s %10.2f MB   target <= %.0f MB   %s", "peak resident memory at that moment", megabytes,
        kTargetMegabytes, small ? "ok" : "MISSED");
    return fast && small ? 0 : 1;
}
