#include "platform/desktop/messagebox.h"
#include "platform/desktop/messages.h"

#include "core/number/errors.h"

#include <QMessageBox>
#include <QPushButton>

#include <new>
#include <string>

namespace platform {
namespace {

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, boxText(text), QMessageBox::NoButton, parent);
    // Messages quote what the user typed; "<b>" in a cell must not turn into markup.
    box.setTextFormat(Qt::PlainText);
    // Added by hand with its own text, so that a loaded translation cannot rename it.
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

void showCurrentException(QWidget* parent) noexcept
{
    try {
        try {
            throw;
        } catch (const core::Error& error) {
            showError(parent, errorText(error.message()));
        } catch (const std::bad_alloc&) {
            releaseMemoryReserve();
            showError(parent, messages::outOfMemory());
        } catch (...) {
            showError(parent, messages::internalError());
        }
    } catch (...) {
        // Not even the box could be shown (no memory left for it): the handler still ends
        // here rather than in the event loop.
    }
}

void showWarning(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Warning, QStringLiteral("Warning"), text);
}

void showError(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Critical, QStringLiteral("Error"), text);
}

} // namespace platform
