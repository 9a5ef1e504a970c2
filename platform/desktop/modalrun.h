#pragma once

// A command's modal window. Qt runs a dialog's modal loop once at a time: asked again while the
// loop runs, exec() only warns. A command asking for a window whose loop runs (shown, or closed
// while a loop opened above it has not yet returned) leaves it as it is: a shown window comes to
// the front, and the command's preparation does not run either, so the window keeps what it
// shows.
//
//     platform::runModal(this, [&] { count_ = count; }); // prepare, then exec()

#include <functional>
#include <optional>

class QDialog;

namespace platform {

// Runs `before`, then `dialog`'s modal loop, and gives the dialog's result; nothing when that loop
// already runs.
std::optional<int> runModal(QDialog* dialog, const std::function<void()>& before = {});

} // namespace platform
