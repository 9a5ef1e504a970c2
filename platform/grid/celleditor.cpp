#include "platform/grid/celleditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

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
    return !wide_ && windowed() && hasSelectedText() && selectionLength() == text().size();
}

void CellEditor::showAround(QString text, qsizetype cursor)
{
    wide_.reset();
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
    if (wide_) {
        replaceWide(pasted);
        return;
    }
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
    if (wide_) {
        // A modifier pressed on its own is the start of a chord, not a key of its own.
        switch (event->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
            QLineEdit::keyPressEvent(event);
            return;
        default:
            break;
        }
        if (event == QKeySequence::Copy || event == QKeySequence::Cut) {
            QGuiApplication::clipboard()->setText(fullText().sliced(wide_->from, wide_->to - wide_->from));
            if (event == QKeySequence::Cut)
                replaceWide(QString());
            event->accept();
            return;
        }
        if (event == QKeySequence::SelectStartOfLine || event == QKeySequence::SelectEndOfLine) {
            selectToEnd(event == QKeySequence::SelectStartOfLine);
            event->accept();
            return;
        }
        const bool printable = !event->text().isEmpty() && event->text().front().isPrint()
            && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (printable || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
            replaceWide(printable ? event->text() : QString());
            event->accept();
            return;
        }
        endWide();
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
    if (wide_ && !event->commitString().isEmpty() && event->preeditString().isEmpty()) {
        replaceWide(event->commitString());
        event->accept();
        return;
    }
    endWide();
    if (wholeSelected() && !event->commitString().isEmpty()) {
        head_.clear();
        tail_.clear();
    }
    QLineEdit::inputMethodEvent(event);
    cutIntoWindowIfLong();
}

// Shift+Home and Shift+End select to the ends of the whole text. The selection is kept as
// positions of the whole text, and the window, cut around the cursor as for any move, shows
// the part of it that falls inside.
void CellEditor::selectToEnd(bool toStart)
{
    qsizetype anchor = 0;
    if (wide_) {
        anchor = wide_->cursorAtStart ? wide_->to : wide_->from;
    } else {
        anchor = cursorPosition();
        if (hasSelectedText())
            anchor = cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
        anchor += head_.size();
    }
    const qsizetype cursor = toStart ? 0 : fullLength();

    showAround(fullText(), cursor);
    const Span span { std::min(anchor, cursor), std::max(anchor, cursor), toStart };
    if (span.from == span.to)
        return;
    // What the window shows of it, with the cursor where the key put it.
    const qsizetype windowStart = head_.size();
    const qsizetype windowEnd = windowStart + text().size();
    const qsizetype shownFrom = std::clamp(span.from, windowStart, windowEnd) - windowStart;
    const qsizetype shownTo = std::clamp(span.to, windowStart, windowEnd) - windowStart;
    if (toStart)
        setSelection(int(shownTo), -int(shownTo - shownFrom));
    else
        setSelection(int(shownFrom), int(shownTo - shownFrom));
    wide_ = span;
}

void CellEditor::replaceWide(const QString& with)
{
    const Span span = *wide_;

    QString whole = fullText();
    whole.replace(span.from, span.to - span.from, with);
    showAround(std::move(whole), span.from + with.size());
}

// Any other key ends the selection: the window's part of it goes too, so that no key takes
// the window's text for the whole selection.
void CellEditor::endWide()
{
    if (!wide_)
        return;
    wide_.reset();
    deselect();
}

void CellEditor::mousePressEvent(QMouseEvent* event)
{
    endWide();
    QLineEdit::mousePressEvent(event);
}

// Typing that grew the window well past its length cuts it again around the cursor.
void CellEditor::cutIntoWindowIfLong()
{
    if (text().size() > 2 * kWindow)
        showAround(fullText(), head_.size() + cursorPosition());
}

} // namespace platform
