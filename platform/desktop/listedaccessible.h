#pragma once

// The accessible interface of a widget whose children, for a screen reader, are a list of
// its own making instead of its child widgets: the reading-order panels and the main window
// announced as a window (platform/desktop/readingorder.h, platform/desktop/windowrole.h).

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QWidget>

namespace platform {

// The child widgets that are controls: neither windows nor the parts that Qt names "qt_…".
inline QList<QWidget*> childControls(const QWidget* parent)
{
    QList<QWidget*> controls;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && !widget->objectName().startsWith(QLatin1String("qt_")))
            controls << widget;
    }
    return controls;
}

class ListedAccessible : public QAccessibleWidget {
public:
    using Children = QList<QWidget*> (*)(const QWidget*);

    ListedAccessible(QWidget* widget, QAccessible::Role role, Children children)
        : QAccessibleWidget(widget, role)
        , children_(children)
    {
    }

    int childCount() const override { return int(children_(widget()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = children_(widget());
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(children_(widget()).indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    Children children_;
};

} // namespace platform
