#include "platform/widgets/resultfield.h"

#include "platform/widgets/contrast.h"
#include "platform/desktop/decimalseparator.h"
#include "platform/widgets/shorten.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

#include <limits>
#include <optional>

namespace platform {

namespace {

// The gap QLineEdit leaves between its contents rectangle and its text.
constexpr int kTextMarginX = 2;
constexpr int kTextMarginY = 1;

// What a screen reader reads: the whole text, as text and as the field's value. Qt's own
// line edit has no value, and without one no value-changed event reaches the reader.
class AccessibleResultField : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleValueInterface {
public:
    explicit AccessibleResultField(ResultField* field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    // Text: nothing is selected and there is no cursor to move.
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override { }
    void removeSelection(int /*selectionIndex*/) override { }
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override { }

    QString text(int startOffset, int endOffset) const override
    {
        const QString whole = field()->text();
        if (startOffset < 0 || endOffset < startOffset || startOffset > whole.size())
            return {};
        return whole.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(field()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QString whole = field()->text();
        if (offset < 0 || offset >= whole.size())
            return {};
        const QFontMetrics metrics = field()->fontMetrics();
        const QRect area = field()->textArea();
        const int left = area.left() + metrics.horizontalAdvance(whole.left(offset));
        const QRect local(left, area.top(), metrics.horizontalAdvance(whole.at(offset)), area.height());
        return QRect(field()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = field()->mapFromGlobal(point);
        const QString whole = field()->text();
        const QFontMetrics metrics = field()->fontMetrics();
        const int x = local.x() - field()->textArea().left();
        for (int i = 0; i < whole.size(); ++i)
            if (x < metrics.horizontalAdvance(whole.left(i + 1)))
                return i;
        return -1;
    }

    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override { }

    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Value: the number the text shows. A field that shows none is not a number: a reader
    // turns an empty value into 0, which would read as a determinant of 0. (The interface
    // itself must stay: readers keep the interfaces they saw first.)
    QVariant currentValue() const override
    {
        const std::optional<double> value = number();
        return QVariant(value ? *value : std::numeric_limits<double>::quiet_NaN());
    }
    void setCurrentValue(const QVariant& /*value*/) override { }
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

private:
    ResultField* field() const { return static_cast<ResultField*>(widget()); }

    std::optional<double> number() const
    {
        QString text = field()->text();
        text.replace(QLatin1Char(decimalSeparator()), QLatin1Char('.'));
        bool ok = false;
        const double value = QLocale::c().toDouble(text, &ok);
        return ok ? std::optional<double>(value) : std::nullopt;
    }
};

QAccessibleInterface* accessibleResultField(const QString& className, QObject* object)
{
    if (className == QLatin1String(ResultField::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new AccessibleResultField(static_cast<ResultField*>(object));
    return nullptr;
}

} // namespace

ResultField::ResultField(QWidget* parent)
    : QLineEdit(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&accessibleResultField);
        return true;
    }();
    (void)factoryInstalled;
    setFocusPolicy(Qt::NoFocus);
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this, &ResultField::announceValue);
}

QRect ResultField::textArea() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins())
        .adjusted(kTextMarginX, kTextMarginY, -kTextMarginX, -kTextMarginY);
}

QString ResultField::shownText() const
{
    return shortenToWidth(text(), fontMetrics(), textArea().width());
}

QString ResultField::hoverText() const
{
    QString shown = text().isEmpty() ? toolTip() : toolTip() + QLatin1Char('\n') + text();
    if (note_)
        if (const QString more = note_(); !more.isEmpty())
            shown += QLatin1Char('\n') + more;
    return shown;
}

void ResultField::setNote(std::function<QString()> note)
{
    note_ = std::move(note);
}

void ResultField::addMenuAction(QAction* action)
{
    menuActions_.append(action);
    if (menu_)
        menu_->addAction(action);
}

QColor ResultField::textColour() const
{
    // The colour of the window's own captions, not the faded one of a disabled control, as
    // long as it stands out from the field's background.
    return readableInk(palette().base().color(), palette().color(QPalette::Active, QPalette::WindowText));
}

void ResultField::copyText() const
{
    QGuiApplication::clipboard()->setText(text());
}

bool ResultField::event(QEvent* event)
{
    // A disabled widget ignores the context menu, so it is taken here, before QWidget does.
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), hoverText(), this);
        return true;
    }
    case QEvent::ContextMenu: {
        if (!menu_) {
            menu_ = new QMenu(this);
            menu_->addAction(QStringLiteral("Copiar"), this, &ResultField::copyText);
            menu_->addActions(menuActions_);
        }
        menu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    default:
        return QLineEdit::event(event);
    }
}

void ResultField::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(textColour());
    painter.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

void ResultField::announceValue()
{
    QAccessibleValueChangeEvent changed(this, text());
    QAccessible::updateAccessibility(&changed);
}

} // namespace platform
