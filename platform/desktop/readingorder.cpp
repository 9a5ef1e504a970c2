/*
 * Gives screen readers a panel's controls in the order they stand on the screen. Dynamic
 * properties carry the state: the window is marked as host, the panel holds its guest fields, and
 * each guest is marked so that the window can leave it out. The accessibility factory looks for
 * the host mark on a panel's parent, and panelChildren() reads the guests and sorts them by
 * position afresh on each call.
 */
#include "platform/desktop/readingorder.h"

#include "platform/desktop/listedaccessible.h"

#include <QAccessible>
#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

constexpr const char* kHost = "readingOrderHost";
constexpr const char* kGuests = "readingOrderGuests";
constexpr const char* kListedByPanel = "readingOrderListedByPanel";

QRect onScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The panel's own controls and its guests, in reading order.
QList<QWidget*> panelChildren(const QWidget* panel)
{
    QList<QWidget*> controls = childControls(panel);
    for (const QVariant& guest : panel->property(kGuests).toList())
        if (auto* widget = qobject_cast<QWidget*>(guest.value<QObject*>()))
            controls << widget;
    return inReadingOrder(controls);
}

QAccessibleInterface* accessiblePanel(const QString& className, QObject* object)
{
    // The exact meta-object is compared because QFrame is also the base of labels and other
    // controls, which must keep their own interfaces; null leaves the object to Qt's other
    // factories.
    if (!object || object->metaObject() != &QFrame::staticMetaObject || className != QLatin1String("QFrame"))
        return nullptr;
    auto* panel = static_cast<QWidget*>(object);
    if (!panel->parentWidget() || !panel->parentWidget()->property(kHost).toBool())
        return nullptr;
    return new ListedAccessible(panel, QAccessible::Border, &panelChildren);
}

} // namespace

QList<QWidget*> inReadingOrder(QList<QWidget*> controls)
{
    std::stable_sort(controls.begin(), controls.end(),
        [](const QWidget* a, const QWidget* b) { return onScreen(a).top() < onScreen(b).top(); });
    QList<QWidget*> ordered;
    for (qsizetype first = 0; first < controls.size();) {
        const QRect head = onScreen(controls[first]);
        qsizetype end = first + 1;
        // Compared with the row's first control only, so that a staircase of overlapping controls
        // does not chain into one row. With a head at top 10 and height 20, bottom() is 29: a top
        // of 29 joins the row, 30 starts the next.
        while (end < controls.size() && onScreen(controls[end]).top() <= head.bottom())
            ++end;
        QList<QWidget*> row = controls.mid(first, end - first);
        std::stable_sort(row.begin(), row.end(),
            [](const QWidget* a, const QWidget* b) { return onScreen(a).left() < onScreen(b).left(); });
        ordered << row;
        first = end;
    }
    return ordered;
}

void readPanelsInOrder(QWidget* window)
{
    // A static local, so that the factory is installed once however many windows call this.
    static const bool installed = [] {
        QAccessible::installFactory(&accessiblePanel);
        return true;
    }();
    (void)installed;
    window->setProperty(kHost, true);
}

void listInReadingOrder(QWidget* panel, const QList<QWidget*>& fieldsInFront)
{
    QVariantList guests;
    for (QWidget* field : fieldsInFront) {
        guests << QVariant::fromValue<QObject*>(field);
        field->setProperty(kListedByPanel, true);
    }
    panel->setProperty(kGuests, guests);
}

bool listedByAPanel(const QWidget* widget)
{
    return widget->property(kListedByPanel).toBool();
}

} // namespace platform
