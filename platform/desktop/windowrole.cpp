/*
 * Has a marked widget announced as a window. announceAsWindow() installs the accessibility factory
 * once and sets the mark; the factory answers for marked widgets alone, and windowChildren() drops
 * the fields that listInReadingOrder() gave to a panel, which would otherwise be read twice.
 */
#include "platform/desktop/windowrole.h"

#include "platform/desktop/listedaccessible.h"
#include "platform/desktop/readingorder.h"

#include <QAccessible>
#include <QWidget>

namespace platform {

namespace {

constexpr const char* kAnnouncedAsWindow = "announcedAsWindow";

// The window's controls, but those that a panel lists among its own (platform/desktop/readingorder.h).
QList<QWidget*> windowChildren(const QWidget* window)
{
    QList<QWidget*> controls = childControls(window);
    controls.removeIf([](const QWidget* widget) { return listedByAPanel(widget); });
    return controls;
}

QAccessibleInterface* accessibleWindow(const QString& /*className*/, QObject* object)
{
    // The widget check comes before the static_cast below, which is valid only for a QWidget.
    if (!object || !object->isWidgetType() || !object->property(kAnnouncedAsWindow).toBool())
        return nullptr;
    return new ListedAccessible(static_cast<QWidget*>(object), QAccessible::Window, &windowChildren);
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
