#include "platform/desktop/windowrole.h"

#include "platform/desktop/readingorder.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace platform {

namespace {

constexpr const char* kAnnouncedAsWindow = "announcedAsWindow";

// The window's controls, but those that a panel lists among its own (platform/desktop/readingorder.h).
QList<QWidget*> windowChildren(const QWidget* window)
{
    QList<QWidget*> controls;
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && !widget->objectName().startsWith(QLatin1String("qt_"))
            && !listedByAPanel(widget))
            controls << widget;
    }
    return controls;
}

class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    int childCount() const override { return int(windowChildren(widget()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = windowChildren(widget());
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(windowChildren(widget()).indexOf(static_cast<QWidget*>(child->object())));
    }
};

QAccessibleInterface* accessibleWindow(const QString& /*className*/, QObject* object)
{
    if (!object || !object->isWidgetType() || !object->property(kAnnouncedAsWindow).toBool())
        return nullptr;
    return new AccessibleWindow(static_cast<QWidget*>(object));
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
