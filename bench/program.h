#pragma once

// The program as the window benchmarks run it: on the offscreen platform unless another one
// is named, set up as at start-up, with the six windows created and the main window shown
// and active. The windows are destroyed again at the end.

#include "app/startup.h"
#include "platform/desktop/decimalseparator.h"
#include "platform/desktop/fpu.h"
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
        app::setUpApplication(application_);
        QApplication::setQuitOnLastWindowClosed(false);
        platform::setDecimalSeparator(',');
        resetProgramState();
        createWindows();
        FrmVelquor->show();
        FrmVelquor->activateWindow();
        QCoreApplication::processEvents();
    }
    ~Program() { destroyWindows(); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QApplication& application() { return application_; }

private:
    static int& beforeTheApplication(int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        platform::setUpFpu();
        return argc;
    }

    QApplication application_;
};

} // namespace bench
