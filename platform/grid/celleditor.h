#pragma once

// The line edit that edits a grid cell. It takes any length the store takes (no 32,767
// limit). A long text is held as a window of a few thousand characters around the cursor,
// with the rest kept aside, so a keystroke lays out only that window instead of the whole
// text: a 1 MiB cell edits as fast as a short one.
//  - Home, End, and the arrows, Backspace and Delete at the window's edges move the window.
//    Shift+Home and Shift+End select to the ends of the whole text: the selection is kept
//    here, and the window, still bounded, shows the part of it around the cursor; typing,
//    Backspace, Delete, Cut, Copy and Paste act on all of it, any other key ends it. Other
//    selections made with Shift stay within the window.
//  - With the whole window selected (as when the editor opens, or after Ctrl+A) the whole
//    text counts as selected: typing, Delete, Cut, Copy and Paste act on all of it.

#include <QLineEdit>

#include <optional>

namespace platform {

class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit CellEditor(QWidget* parent = nullptr);

    // The whole text, shown from its beginning.
    void setFullText(const QString& text);
    QString fullText() const;
    // Whether the whole text equals `other`, without putting the whole text together.
    bool holds(const QString& other) const;
    qsizetype fullLength() const { return head_.size() + text().size() + tail_.size(); }

    // Pastes at the cursor as a typed change of the cell.
    void pasteText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool windowed() const { return !head_.isEmpty() || !tail_.isEmpty(); }
    bool wholeSelected() const;
    // Re-cuts the window around `cursor`, a position in the whole text.
    void showAround(QString text, qsizetype cursor);
    void cutIntoWindowIfLong();
    void selectToEnd(bool toStart);
    // Replaces the selection that reaches beyond the window.
    void replaceWide(const QString& with);
    void endWide();

    // A selection beyond the window, in positions of the whole text.
    struct Span {
        qsizetype from = 0;
        qsizetype to = 0;
        bool cursorAtStart = false;
    };
    std::optional<Span> wide_;

    QString head_; // the text before the window
    QString tail_; // the text after it
};

} // namespace platform
