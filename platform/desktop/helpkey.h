#pragma once

// F1 in every window of the program, and a help window that stays usable above modal ones.

#include <functional>

class QCoreApplication;
class QWidget;

namespace platform {

// F1 (without modifiers) anywhere in the program calls `open` with the window it was pressed
// in and the widget that had the focus there (the window itself when nothing had it). The key
// goes no further. Installed once per application; a second call replaces `open`.
using HelpOpener = std::function<void(QWidget* window, QWidget* focus)>;
void routeHelpKey(QCoreApplication& app, HelpOpener open);

// Shows `window` (a modeless top-level window) raised and active. While a modal window is open,
// Qt blocks every other window but the modal one's own: `window` then becomes a transient of
// the modal window, so that it takes input without being modal itself.
void showAboveModal(QWidget* window);

// Keeps `window` taking input when a modal window opens while it is shown: it becomes the
// modal window's transient as soon as Qt blocks it, and stays where it is in the stacking.
// Closed while it holds the activation, it gives it back to the modal window, else to its
// parent's window (a window manager does so; without one nobody would).
void stayUsableAboveModals(QWidget* window);

} // namespace platform
