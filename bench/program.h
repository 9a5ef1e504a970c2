#pragma once

// The program as the window benchmarks run it: started as app/startup.h starts it for a
// harness, the main window shown and active. The windows are destroyed again at the end.

#include "app/startup.h"
#include "state/estado.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

#include <QApplication>

namespace bench {

class Program {
public:
    Program(int& argc, char** argv)
        : application_(beforeTheApplication(argc), argv)
    {
        app::setUpApplication(application_, app::Run::Harness);
        app::openProgram(app::Run::Harness);
        FrmVelquor->activateWindow();
        QCoreApplication::processEvents();
    }
    ~Program() { app::closeProgram(); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QApplication& application() { return application_; }

private:
    static int& beforeTheApplication(int& argc)
    {
        app::beforeApplication(app::Run::Harness);
        return argc;
    }

    QApplication application_;
};

} // namespace bench
