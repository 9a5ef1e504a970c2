/*
 * Runs a dialog's modal loop unless that loop is already under way, which a list of running
 * dialogs, shared by all calls, tells.
 */
#include "platform/desktop/modalrun.h"

#include <QDialog>
#include <QScopeGuard>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The dialogs whose loops run, innermost last.
std::vector<const QDialog*>& running()
{
    static std::vector<const QDialog*> dialogs;
    return dialogs;
}

} // namespace

std::optional<int> runModal(QDialog* dialog, const std::function<void()>& before)
{
    std::vector<const QDialog*>& dialogs = running();
    if (std::find(dialogs.begin(), dialogs.end(), dialog) != dialogs.end()) {
        if (dialog->isVisible()) {
            dialog->raise();
            dialog->activateWindow();
        }
        return std::nullopt;
    }
    if (before)
        before();
    dialogs.push_back(dialog);
    // Takes the entry out on a return and on an exception alike; left in, it would make later
    // calls for this dialog return nothing.
    const auto ended = qScopeGuard([&dialogs, dialog] {
        dialogs.erase(std::find(dialogs.begin(), dialogs.end(), dialog));
    });
    return dialog->exec();
}

} // namespace platform
