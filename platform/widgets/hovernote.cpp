/*
 * Adds lines to a widget's tooltip through a child object that filters the widget's events. On a
 * tooltip event the filter calls hoverText, which finds that child again and runs its function, so
 * the note is computed at each hover.
 */
#include "platform/widgets/hovernote.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include <utility>

namespace platform {

namespace {

// HoverNote declares no Q_OBJECT, so findChild tells it from the control's other QObject children
// by this name alone.
constexpr const char* kNoteName = "hoverNote";

class HoverNote : public QObject {
public:
    HoverNote(QWidget* control, std::function<QString()> note)
        : QObject(control)
        , note_(std::move(note))
    {
        setObjectName(QString::fromLatin1(kNoteName));
    }
    QString note() const { return note_ ? note_() : QString(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        auto* control = static_cast<QWidget*>(watched);
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), hoverText(control), control);
        // Stops the event here, or the control's own handler would go on to show the bare hint.
        return true;
    }

private:
    std::function<QString()> note_;
};

} // namespace

void addHoverNote(QWidget* control, std::function<QString()> note)
{
    control->installEventFilter(new HoverNote(control, std::move(note)));
}

QString hoverText(const QWidget* control)
{
    QString text = control->toolTip();
    const auto* note
        = control->findChild<HoverNote*>(QString::fromLatin1(kNoteName), Qt::FindDirectChildrenOnly);
    // Hint "A" with note "B" gives two lines; with an empty hint, "B" alone and no blank line
    // first.
    if (note)
        if (const QString more = note->note(); !more.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + more;
    return text;
}

} // namespace platform
