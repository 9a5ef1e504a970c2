#pragma once

// Lines below a control's own hint in the tooltip it shows, such as the keys of the windows
// it leads to. Its toolTip() stays the hint alone (what a screen reader reads as its description).

#include <QString>

#include <functional>

class QWidget;

namespace platform {

void addHoverNote(QWidget* control, std::function<QString()> note);

// The text the control shows on hover: its hint, then the note's lines.
QString hoverText(const QWidget* control);

} // namespace platform
