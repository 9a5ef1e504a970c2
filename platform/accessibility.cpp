#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace platform {

// Windows are announced by their title, captioned controls by their caption, captionless
// controls by the accessible name their form gives them, and a control's description is its
// hint: Qt does all of this by itself and keeps following changes (the hint of BitRandMat
// changes while the program runs), so nothing here needs to name a control.
void describeForAccessibility(QWidget* window)
{
    (void)window;
}

namespace {

constexpr const char* kAnnouncedAsWindow = "announcedAsWindow";

QAccessibleInterface* accessibleWindow(const QString& /*className*/, QObject* object)
{
    if (!object || !object->isWidgetType() || !object->property(kAnnouncedAsWindow).toBool())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace

void announceAsWindow(QWidget* window)
{
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleWindow);
        return true;
    }();
    (void)installed;
    window->setProperty(kAnnouncedAsWindow, true);
}

} // namespace platform
