/*
 * Starts the program, runs Qt's event loop, then destroys the windows while the QApplication still
 * exists.
 */
#include "app/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    app::beforeApplication();
    QApplication application(argc, argv);
    app::setUpApplication(application);
    app::openProgram();
    const int status = QApplication::exec();
    app::closeProgram();
    return status;
}
