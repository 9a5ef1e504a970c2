/*
 * The FPU is set up before Qt starts, program state is reset before windows exist, and they are
 * destroyed while the application lives.
 */
#include "app/startup.h"
#include "platform/fpu.h"
#include "state/estado.h"
#include "ui/UVelquor.h"
#include "ui/windows.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    platform::setUpFpu();
    QApplication application(argc, argv);
    app::setUpApplication(application);
    resetProgramState();
    createWindows();
    FrmVelquor->show();
    const int status = QApplication::exec();
    destroyWindows();
    return status;
}
