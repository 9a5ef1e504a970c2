#include "platform/grid/celldelegate.h"

#include "platform/grid/cellblock.h"
#include "platform/grid/celleditor.h"
#include "platform/widgets/contrast.h"
#include "platform/desktop/messagebox.h"
#include "platform/widgets/shorten.h"
#include "platform/grid/textgridmodel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPen>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Painting looks at no more of a text than this (or one character a pixel, if the cell is
// wider): enough to fill the cell, so a huge text is never laid out whole.
int shownCharacters(int width)
{
    return std::max(256, width);
}

// The part of a text that painting lays out; a text cut here ends in "…" whatever fits.
QString shownPart(const QString& text, int width)
{
    const int bound = shownCharacters(width);
    if (text.size() <= bound)
        return text;
    return text.left(bound) + QChar(0x2026);
}

// A tooltip shows a long text in lines of this many characters, and a huge one by its two
// ends, since no screen holds a megabyte.
constexpr qsizetype kTipLine = 80;
constexpr qsizetype kTipWhole = 2000;
constexpr qsizetype kTipEnd = 1000;

QString tipLines(QStringView text)
{
    QString lines;
    for (qsizetype at = 0; at < text.size(); at += kTipLine) {
        if (at > 0)
            lines += u'\n';
        lines += text.mid(at, kTipLine);
    }
    return lines;
}

QString cellToolTip(const QString& text)
{
    QString tip;
    if (text.size() <= kTipWhole) {
        tip = tipLines(text);
    } else {
        const qsizetype omitted = text.size() - 2 * kTipEnd;
        tip = tipLines(QStringView(text).first(kTipEnd))
            + QStringLiteral("\n[… %1 caracteres …]\n").arg(omitted)
            + tipLines(QStringView(text).last(kTipEnd));
    }
    // A text that looks like markup is still shown as the characters it holds.
    if (Qt::mightBeRichText(tip))
        tip = QStringLiteral("<p style='white-space:pre'>")
            + tip.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</p>");
    return tip;
}

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// A cell holds text only: the style keeps a focus-frame margin at each side of it.
QRect textRoom(const QStyleOptionViewItem& option)
{
    const int margin = styleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return option.rect.adjusted(margin, 0, -margin, 0);
}

} // namespace

bool isCtrlTab(const QKeyEvent* event, bool* next)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    if (event->key() == Qt::Key_Backtab) {
        *next = false;
        return true;
    }
    if (event->key() == Qt::Key_Tab) {
        *next = !(event->modifiers() & Qt::ShiftModifier);
        return true;
    }
    return false;
}

CellDelegate::CellDelegate(QWidget* view, EditedGrid* grid, TextGridModel* model)
    : QStyledItemDelegate(view)
    , view_(view)
    , grid_(grid)
    , model_(model)
{
}

QWidget* CellDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new CellEditor(parent);
    editor->setFrame(false);
    // The grid colour behind, a readable ink on it (the view keeps it so as colours change).
    editor->setPalette(readableTextColours(view_->palette()));
    // A right-click reaches the grid's own menu, whose commands know the whole cell.
    editor->setContextMenuPolicy(Qt::NoContextMenu);
    editor->setAccessibleName(
        QStringLiteral("Linha %1, coluna %2").arg(index.row() + 1).arg(index.column() + 1));
    const QPersistentModelIndex cell(index);
    // textChanged, not textEdited: the line edit's own undo changes the text too.
    QObject::connect(editor, &QLineEdit::textChanged, editor, [this, editor, cell] {
        guarded(view_, [&] {
            if (cell.isValid() && !editor->holds(model_->text(cell)))
                write(cell, editor->fullText());
        });
    });
    editor_ = editor;
    cell_ = cell;
    origin_ = model_->grid().cell(index.column(), index.row());
    return editor;
}

// The store echoes every keystroke back; an unchanged text leaves the editor alone, so its
// cursor and selection stay where the user put them. A changed one came from a command.
void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<CellEditor*>(editor);
    if (!line)
        return;
    const QString text = model_->text(index);
    if (!line->holds(text)) {
        if (line == editor_)
            origin_ = model_->grid().cell(index.column(), index.row());
        line->setFullText(text);
    }
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    auto* line = qobject_cast<CellEditor*>(editor);
    if (!line)
        return;
    if (!line->holds(model_->text(index)))
        write(index, line->fullText());
}

void CellDelegate::finishEdit(QWidget* editor, bool revert)
{
    if (editor != editor_ || !cell_.isValid()) {
        editor_ = nullptr;
        return;
    }
    editor_ = nullptr;
    const int col = cell_.column();
    const int row = cell_.row();
    if (model_->grid().cell(col, row) == origin_) {
        grid_->takeBackResult();
        return;
    }
    if (revert) {
        model_->grid().setCell(col, row, origin_);
        grid_->takeBackResult();
        grid_->cellChanged(col, row);
    } else {
        grid_->recordTypedChange({ col, row, std::move(origin_) });
    }
}

void CellDelegate::recordEditSoFar()
{
    if (!editor_ || !cell_.isValid())
        return;
    const int col = cell_.column();
    const int row = cell_.row();
    const std::string& now = model_->grid().cell(col, row);
    if (now == origin_)
        return;
    std::string before = std::exchange(origin_, now);
    grid_->recordTypedChange({ col, row, std::move(before) });
}

CellEditor* CellDelegate::openEditor() const
{
    return editor_;
}

// The style draws the cell without its text (background, selection, focus); the text is
// drawn here from its bounded part, in the room the style would give it.
void CellDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem shown(option);
    initStyleOption(&shown, index);
    const QString text = shownPart(shown.text, shown.rect.width());
    shown.text.clear();
    shown.features &= ~QStyleOptionViewItem::HasDisplay;
    // The focus frame is drawn in the text's ink: the style's own may vanish on the grid colour.
    const bool focused = shown.state & QStyle::State_HasFocus;
    shown.state &= ~QStyle::State_HasFocus;
    styleOf(shown)->drawControl(QStyle::CE_ItemViewItem, &shown, painter, shown.widget);
    const QColor ink = readableItemInk(shown);
    if (focused) {
        painter->save();
        painter->setPen(QPen(ink, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(shown.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
    const CellMark* mark = model_->mark(index);
    QRect room = textRoom(shown);
    if (mark) {
        // A frame in the mark's colour and its symbol at the right, the text kept left of it.
        const QColor background = shown.backgroundBrush.style() != Qt::NoBrush
            ? shown.backgroundBrush.color()
            : shown.palette.color(QPalette::Base);
        const QColor colour = readableTint(background, mark->colour);
        painter->save();
        painter->setPen(QPen(colour, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(shown.rect.adjusted(1, 1, -1, -1));
        QFont bold = shown.font;
        bold.setBold(true);
        painter->setFont(bold);
        const int symbolWidth = QFontMetrics(bold).horizontalAdvance(mark->symbol) + 4;
        const QRect symbolRoom(room.right() - symbolWidth, room.top(), symbolWidth, room.height());
        painter->drawText(symbolRoom, Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, mark->symbol);
        painter->restore();
        room.setRight(symbolRoom.left() - 1);
    }
    if (text.isEmpty())
        return;
    painter->save();
    painter->setFont(shown.font);
    painter->setPen(ink);
    painter->drawText(room, int(shown.displayAlignment) | Qt::TextSingleLine,
        shortenToWidth(text, shown.fontMetrics, room.width()));
    painter->restore();
}

QSize CellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem shown(option);
    initStyleOption(&shown, index);
    shown.text = shownPart(shown.text, shown.rect.width());
    return styleOf(shown)->sizeFromContents(QStyle::CT_ItemViewItem, &shown, QSize(), shown.widget);
}

// The style places the editor by the text's size: a bounded part of it is enough.
void CellDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem shown(option);
    initStyleOption(&shown, index);
    shown.text = shownPart(shown.text, shown.rect.width());
    editor->setGeometry(styleOf(shown)->subElementRect(QStyle::SE_ItemViewItemText, &shown, shown.widget));
}

bool CellDelegate::isElided(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem shown(option);
    initStyleOption(&shown, index);
    if (shown.text.size() > shownCharacters(shown.rect.width()))
        return true;
    return shown.fontMetrics.horizontalAdvance(shown.text) > textRoom(shown).width();
}

bool CellDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    if (const CellMark* mark = model_->mark(index); mark && !mark->toolTip.isEmpty())
        QToolTip::showText(event->globalPos(), mark->toolTip, view->viewport(), option.rect);
    else if (index.isValid() && isElided(option, index))
        QToolTip::showText(
            event->globalPos(), cellToolTip(model_->text(index)), view->viewport(), option.rect);
    else if (!grid_->hoverNote().isEmpty())
        QToolTip::showText(event->globalPos(), grid_->hoverNote(), view->viewport());
    else if (!index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    else
        QToolTip::hideText();
    return true;
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<CellEditor*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        bool next = true;
        if (isCtrlTab(key, &next)) {
            grid_->finishEditing();
            grid_->leaveGrid(next);
            return true;
        }
        // A block of several cells pastes into the grid, not into this one cell, and so does a
        // table that comes without a text.
        if (key->matches(QKeySequence::Paste)) {
            const QMimeData* mime = QApplication::clipboard()->mimeData();
            const bool tableOnly = mime && !mime->hasText() && mime->hasHtml();
            const CellBlock block = parseCellBlock(QApplication::clipboard()->text(), 0, 0); // counted only
            if (tableOnly || block.rowCount > 1 || block.colCount > 1) {
                grid_->finishEditing();
                grid_->paste();
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void CellDelegate::write(const QModelIndex& cell, const QString& text) const
{
    model_->setData(cell, text, Qt::EditRole);
    grid_->voidResult();
    grid_->cellChanged(cell.column(), cell.row());
}

} // namespace platform
