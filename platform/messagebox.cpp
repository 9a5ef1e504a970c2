#include "platform/messagebox.h"

#include "core/errors.h"

#include <QMessageBox>
#include <QPushButton>

#include <new>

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

// A kept end of an elided text shows on one line: a pasted cell may hold line breaks.
QString onOneLine(QString part)
{
    for (QChar& c : part)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return part;
}

} // namespace

QString boxText(const QString& text)
{
    if (text.size() < kLongBoxText)
        return text;
    qsizetype from = 0;
    qsizetype to = text.size();
    const qsizetype open = text.indexOf(QLatin1Char('\''));
    const qsizetype close = text.lastIndexOf(QLatin1Char('\''));
    if (open >= 0 && close > open) {
        from = open + 1;
        to = close;
    }
    if (to - from <= 2 * kElisionKeeps + 1)
        return text;
    qsizetype headEnd = from + kElisionKeeps;
    qsizetype tailStart = to - kElisionKeeps;
    // Never half of a character that UTF-16 writes as two units.
    if (text.at(headEnd - 1).isHighSurrogate())
        ++headEnd;
    if (text.at(tailStart).isLowSurrogate())
        --tailStart;
    return text.left(from) + onOneLine(text.mid(from, headEnd - from)) + QChar(0x2026)
        + onOneLine(text.mid(tailStart, to - tailStart)) + text.mid(to);
}

void showCurrentException(QWidget* parent) noexcept
{
    try {
        try {
            throw;
        } catch (const core::Error& error) {
            showError(parent, QString::fromStdString(error.message()) + QLatin1Char('.'));
        } catch (const std::bad_alloc&) {
            showError(parent, QStringLiteral("Memória insuficiente: o comando foi interrompido."));
        } catch (...) {
            showError(parent, QStringLiteral("Erro interno: o comando foi interrompido."));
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
