#include "platform/desktop/decimalseparator.h"

#include "platform/desktop/appfilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QObject>
#include <QString>

namespace platform {
namespace {

char g_separator = '.';

// Re-reads the separator when the application hears that the regional settings changed.
class LocaleWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LocaleChange)
            readDecimalSeparator();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

char decimalSeparator()
{
    return g_separator;
}

char separatorFrom(const QString& decimalPoint)
{
    // The cells hold single bytes; a separator outside ASCII cannot be one of them.
    if (decimalPoint.isEmpty() || decimalPoint.at(0).unicode() == 0 || decimalPoint.at(0).unicode() > 0x7F)
        return '.';
    return static_cast<char>(decimalPoint.at(0).unicode());
}

void readDecimalSeparator()
{
    g_separator = separatorFrom(QLocale::system().decimalPoint());
}

void setDecimalSeparator(char separator)
{
    g_separator = separator;
}

void watchLocaleChanges(QCoreApplication& app)
{
    installOncePerApplication<LocaleWatcher>(app, "localeWatcher");
}

} // namespace platform
