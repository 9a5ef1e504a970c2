#include "app/startup.h"

#include "platform/desktop/accelerators.h"
#include "platform/desktop/activation.h"
#include "platform/desktop/decimalseparator.h"
#include "platform/desktop/fpu.h"
#include "platform/desktop/helpkey.h"
#include "platform/desktop/lowmemory.h"
#include "platform/desktop/pictures.h"
#include "state/estado.h"
#include "ui/UVelquor.h"
#include "ui/helptopics.h"
#include "ui/windowset.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

namespace {

// The windows were drawn for a narrow 8-point sans serif: at 8 points the regular Liberation
// Sans overflows several labels by a few pixels, its narrow cut fits every caption (the
// layout test measures them).
constexpr const char* kWindowFontFamily = "Liberation Sans Narrow";
constexpr int kWindowFontPoints = 8;

// Windows has no Liberation fonts: its build carries the window font in fonts/ beside the program.
void loadBundledFonts()
{
#if defined(Q_OS_WIN)
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& file : folder.entryList({ QStringLiteral("*.ttf") }, QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(file));
#endif
}

void loadQtTranslations(QApplication& application)
{
    // The colour and font dialogs speak Portuguese only if this is installed before they exist.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void beforeApplication(Run run)
{
    platform::setUpFpu();
    platform::throwWhenBigNumbersRunOutOfMemory();
    if (run == Run::Harness && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void setUpApplication(QApplication& application, Run run)
{
    loadQtTranslations(application);
    platform::keepPaintingThreads();
    // Ties the windows to the launcher entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Velquor"));
    QApplication::setWindowIcon(platform::picture(QStringLiteral(":/icons/velquor")));
    loadBundledFonts();
    QFont font(QString::fromLatin1(kWindowFontFamily), kWindowFontPoints);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
    platform::readDecimalSeparator();
    platform::watchLocaleChanges(application);
    platform::swallowUnusedAltKeys(application);
    platform::returnActivationOnClose(application);
    platform::routeHelpKey(application, &openHelp);
    // A test that closes the main window must not end the process's event loops.
    if (run == Run::Harness)
        QApplication::setQuitOnLastWindowClosed(false);
}

void openProgram(Run run)
{
    resetProgramState();
    if (run == Run::Harness)
        platform::setDecimalSeparator(',');
    createWindowSet(programState());
    FrmVelquor->show();
}

void closeProgram()
{
    destroyWindowSet();
}

} // namespace app
