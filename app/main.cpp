#include "app/estado.h"
#include "app/program.h"
#include "app/startup.h"
#include "platform/fpu.h"
#include "ui/UVelquor.h"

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
