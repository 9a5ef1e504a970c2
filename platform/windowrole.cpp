/*
 * Gives marked widgets the window role for screen readers: announceAsWindow sets a dynamic
 * property, and a factory installed on the first call answers for widgets that carry it.
 */
#include "platform/windowrole.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace platform {

namespace {

constexpr const char* kAnnouncedAsWindow = "announcedAsWindow";

QAccessibleInterface* accessibleWindow(const QString& /*className*/, QObject* object)
{
    // Null leaves the object to Qt's other factories, so unmarked widgets keep their usual role.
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
