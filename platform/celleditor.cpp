#include "platform/celleditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>
#include <limits>
#include <optional>

namespace platform {

namespace {

// Texts up to this length are edited whole; longer ones through a window of this length.
constexpr qsizetype kWindow = 4096;

} // namespace

CellEditor::CellEditor(QWidget* parent)
    : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
}

void CellEditor::setFullText(const QString& text)
{
    showAround(text, 0);
}

QString CellEditor::fullText() const
{
    if (!windowed())
        return text();
    return head_ + text() + tail_;
}

bool CellEditor::holds(const QString& other) const
{
    const QString shown = text();
    if (other.size() != head_.size() + shown.size() + tail_.size())
        return false;
    const QStringView rest(other);
    return rest.first(head_.size()) == head_ && rest.sliced(head_.size(), shown.size()) == shown
        && rest.last(tail_.size()) == tail_;
}

bool CellEditor::wholeSelected() const
{
    return windowed() && hasSelectedText() && selectionLength() == text().size();
}

void CellEditor::showAround(QString text, qsizetype cursor)
{
    cursor = std::clamp<qsizetype>(cursor, 0, text.size());
    const QString shownBefore = QLineEdit::text();
    if (text.size() <= kWindow) {
        head_.clear();
        tail_.clear();
        setText(text);
        setCursorPosition(int(cursor));
    } else {
        const qsizetype start = std::clamp<qsizetype>(cursor - kWindow / 2, 0, text.size() - kWindow);
        head_ = text.left(start);
        tail_ = text.sliced(start + kWindow);
        setText(text.sliced(start, kWindow));
        setCursorPosition(int(cursor - start));
    }
    // A change outside the window can leave the window's text as it was, and then setText()
    // tells nobody: the cell still has to hear of it.
    if (QLineEdit::text() == shownBefore)
        emit textChanged(shownBefore);
}

void CellEditor::pasteText(const QString& pasted)
{
    QString whole = fullText();
    qsizetype from = head_.size() + cursorPosition();
    qsizetype length = 0;
    if (wholeSelected()) {
        from = 0;
        length = whole.size();
    } else if (hasSelectedText()) {
        from = head_.size() + selectionStart();
        length = selectionLength();
    }
    whole.replace(from, length, pasted);
    showAround(std::move(whole), from + pasted.size());
}

void CellEditor::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Paste) {
        // One cell copied from a spreadsheet comes with its line's end.
        QString pasted = QGuiApplication::clipboard()->text();
        while (pasted.endsWith(u'\n') || pasted.endsWith(u'\r'))
            pasted.chop(1);
        if (!pasted.isEmpty())
            pasteText(pasted);
        event->accept();
        return;
    }
    if (!windowed()) {
        QLineEdit::keyPressEvent(event);
        cutIntoWindowIfLong();
        return;
    }
    if (wholeSelected()) {
        if (event == QKeySequence::Copy || event == QKeySequence::Cut) {
            QGuiApplication::clipboard()->setText(fullText());
            if (event == QKeySequence::Cut)
                showAround(QString(), 0);
            event->accept();
            return;
        }
        const bool edits = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
            || (!event->text().isEmpty() && event->text().front().isPrint());
        if (edits) {
            // The window alone would be replaced: drop the rest first.
            head_.clear();
            tail_.clear();
            QLineEdit::keyPressEvent(event);
            cutIntoWindowIfLong();
            return;
        }
    }

    if ((event == QKeySequence::SelectStartOfLine && !head_.isEmpty())
        || (event == QKeySequence::SelectEndOfLine && !tail_.isEmpty())) {
        selectToEnd(event == QKeySequence::SelectStartOfLine);
        event->accept();
        return;
    }

    const qsizetype at = head_.size() + cursorPosition();
    const qsizetype length = fullLength();
    const bool plainMove = !hasSelectedText();
    std::optional<qsizetype> target;
    if (event == QKeySequence::MoveToStartOfLine)
        target = 0;
    else if (event == QKeySequence::MoveToEndOfLine)
        target = length;
    else if (plainMove && cursorPosition() == 0 && !head_.isEmpty()
        && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Backspace))
        target = at;
    else if (plainMove && cursorPosition() == text().size() && !tail_.isEmpty()
        && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Delete))
        target = at;
    if (target) {
        // Centre the window on where the key goes, then let the key do its usual work there.
        showAround(fullText(), *target);
        if (*target == 0 || *target == length) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
    cutIntoWindowIfLong();
}

void CellEditor::inputMethodEvent(QInputMethodEvent* event)
{
    if (wholeSelected() && !event->commitString().isEmpty()) {
        head_.clear();
        tail_.clear();
    }
    QLineEdit::inputMethodEvent(event);
    cutIntoWindowIfLong();
}

// Shift+Home and Shift+End select to the ends of the whole text: the window grows to hold
// the selection and one character more, so that it never reads as the whole text selected.
void CellEditor::selectToEnd(bool toStart)
{
    qsizetype anchor = cursorPosition();
    if (hasSelectedText())
        anchor = cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
    anchor += head_.size();
    QString whole = fullText();
    const qsizetype from = toStart ? 0 : std::max<qsizetype>(anchor - 1, 0);
    const qsizetype to = toStart ? std::min(anchor + 1, whole.size()) : whole.size();
    head_ = whole.left(from);
    tail_ = whole.sliced(to);
    setText(whole.sliced(from, to - from));
    const qsizetype anchorInWindow = anchor - from;
    if (toStart)
        setSelection(int(anchorInWindow), -int(anchorInWindow));
    else
        setSelection(int(anchorInWindow), int(to - anchor));
}

// Typing that grew the window well past its length cuts it again around the cursor.
void CellEditor::cutIntoWindowIfLong()
{
    if (text().size() > 2 * kWindow)
        showAround(fullText(), head_.size() + cursorPosition());
}

} // namespace platform
