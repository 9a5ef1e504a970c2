#include "app/startup.h"
#include "platform/desktop/fpu.h"
#include "state/estado.h"
#include "ui/UVelquor.h"
#include "ui/windowset.h"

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
