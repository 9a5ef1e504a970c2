#pragma once

// A disabled edit field that shows a result: never focused, never edited, no tab stop, but
// readable and carried away whole. Its text is drawn in the window's own text colour from
// the beginning, shortened where the field is too narrow (a number keeps its exponent);
// hovering shows the hint and the whole text; a right-click offers "Copiar". Screen readers
// get the whole text as its value, and a value-changed event whenever the text changes.

#include <QLineEdit>

#include <functional>

class QMenu;

namespace platform {

class ResultField : public QLineEdit {
    Q_OBJECT
public:
    explicit ResultField(QWidget* parent = nullptr);

    // The text as drawn: all of it when it fits, else shortened (a number keeps its exponent).
    QString shownText() const;
    // What hovering shows: the hint, the whole text on a second line, then the note's lines.
    QString hoverText() const;
    // Lines the window adds below the text, asked for each time the hint shows.
    void setNote(std::function<QString()> note);
    // An entry of the window's, after "Copiar" in the right-click menu.
    void addMenuAction(QAction* action);
    // The colour the text is drawn in.
    QColor textColour() const;
    // Where the text is drawn, in the field's coordinates.
    QRect textArea() const;

public slots:
    // Puts the whole text on the clipboard.
    void copyText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void announceValue();

    QMenu* menu_ = nullptr;
    std::function<QString()> note_;
    QList<QAction*> menuActions_;
};

} // namespace platform
