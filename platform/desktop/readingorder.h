#pragma once

// Screen readers walk a window's controls in the order of its accessible tree. Fields that lie
// on the window itself, in front of the panel that holds the other controls, would come after
// all of those; the panel lists them among its own, in the order the controls stand on the
// screen (row by row, each row from the left), and the window no longer lists them.

#include <QList>

class QWidget;

namespace platform {

// Call before the window's controls are created (Qt keeps the first accessible interface
// that anything asks for): the window's panels, plain frames, list their controls in reading
// order.
void readPanelsInOrder(QWidget* window);
// Then, once they exist: the panel lists the fields in front of it among its own controls.
void listInReadingOrder(QWidget* panel, const QList<QWidget*>& fieldsInFront);

// Whether a panel lists `widget` in the place of its own parent.
bool listedByAPanel(const QWidget* widget);

// The controls in the order they stand on the screen: rows from the top, each from the left,
// where a row is the controls whose extents overlap the first one's vertically.
QList<QWidget*> inReadingOrder(QList<QWidget*> controls);

} // namespace platform
