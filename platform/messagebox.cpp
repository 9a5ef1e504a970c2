#include "platform/messagebox.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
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

void showWarning(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Warning, QStringLiteral("Warning"), text);
}

void showError(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Critical, QStringLiteral("Error"), text);
}

} // namespace platform
