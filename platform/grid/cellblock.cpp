#include "platform/grid/cellblock.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace platform {

namespace {

enum class Separator { Tab, Semicolon, Blanks };

bool isBlank(QChar c)
{
    return c.isSpace();
}

// The code points of UTF-16 text; a lone surrogate, which UTF-8 cannot hold, is U+FFFD.
template <class OnCodePoint> void forEachCodePoint(QStringView text, OnCodePoint&& codePoint)
{
    const char16_t* units = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xE000) {
            if (c < 0xDC00 && i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                ++i;
            } else {
                c = 0xFFFD;
            }
        }
        codePoint(c);
    }
}

// Writes text at out as ASCII and returns the end, or nullptr when a unit is not ASCII (out's
// contents then do not count). Four units at a time where the machine is little-endian: a cell
// may hold a mebibyte, and almost every cell is the ASCII text of a number.
char* writeAscii(char* out, QStringView text)
{
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kNotAscii = 0xFF80FF80FF80FF80;
        for (std::uint64_t w; end - in >= 4; in += 4, out += 4) {
            std::memcpy(&w, in, 8);
            if ((w & kNotAscii) != 0)
                return nullptr;
            // The low byte of each unit, packed: u0 u1 u2 u3 in memory order.
            w = (w | (w >> 8)) & 0x0000FFFF0000FFFF;
            const auto packed = std::uint32_t(w | (w >> 16));
            std::memcpy(out, &packed, 4);
        }
    }
    for (; in != end; ++in) {
        if (*in >= 0x80)
            return nullptr;
        *out++ = char(*in);
    }
    return out;
}

qsizetype utf8Size(QStringView text)
{
    qsizetype size = 0;
    forEachCodePoint(text, [&](char32_t c) { size += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; });
    return size;
}

char* writeUtf8(char* out, QStringView text)
{
    forEachCodePoint(text, [&](char32_t c) {
        if (c < 0x80) {
            *out++ = char(c);
            return;
        }
        if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
        } else {
            if (c < 0x10000) {
                *out++ = char(0xE0 | (c >> 12));
            } else {
                *out++ = char(0xF0 | (c >> 18));
                *out++ = char(0x80 | ((c >> 12) & 0x3F));
            }
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
        }
        *out++ = char(0x80 | (c & 0x3F));
    });
    return out;
}

// The pieces of text as one UTF-8 string, allocated once at its exact size: QString's own
// conversion reserves three bytes a character, which a huge cell cannot afford. ASCII pieces,
// the usual case, take one pass at one byte a unit; any other is counted, then written.
template <class ForEachPiece> std::string joinedUtf8(ForEachPiece&& forEachPiece)
{
    qsizetype units = 0;
    forEachPiece([&](QStringView piece) { units += piece.size(); });
    std::string text(std::size_t(units), '\0');
    char* out = text.data();
    forEachPiece([&](QStringView piece) { out = out != nullptr ? writeAscii(out, piece) : nullptr; });
    if (out != nullptr)
        return text;
    qsizetype size = 0;
    forEachPiece([&](QStringView piece) { size += utf8Size(piece); });
    text.assign(std::size_t(size), '\0');
    out = text.data();
    forEachPiece([&](QStringView piece) { out = writeUtf8(out, piece); });
    return text;
}

std::string utf8(QStringView text)
{
    return joinedUtf8([text](auto&& piece) { piece(text); });
}

bool isBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// The closing quote of a cell quoted from text[open] on: the first quote after it that is not
// one of a pair (""), on its line or a later one; -1 when the text has none. Once a search has
// found none, none is looked for again after that point, so a text of unclosed quotes costs
// one pass.
class Quotes {
public:
    explicit Quotes(QStringView text)
        : text_(text)
    {
    }
    qsizetype closing(qsizetype open)
    {
        if (open >= noneFrom_)
            return -1;
        qsizetype i = open + 1;
        while (true) {
            i = text_.indexOf(u'"', i);
            if (i < 0) {
                noneFrom_ = open;
                return -1;
            }
            if (i + 1 < text_.size() && text_[i + 1] == u'"')
                i += 2;
            else
                return i;
        }
    }

private:
    QStringView text_;
    qsizetype noneFrom_ = std::numeric_limits<qsizetype>::max();
};

// The next line break at or after `from`, or the text's end; searches only forward.
class Breaks {
public:
    explicit Breaks(QStringView text)
        : text_(text)
    {
    }
    qsizetype next(qsizetype from)
    {
        if (lf_ != -1 && lf_ < from)
            lf_ = text_.indexOf(u'\n', from);
        if (cr_ != -1 && cr_ < from)
            cr_ = text_.indexOf(u'\r', from);
        const qsizetype end = lf_ < 0 ? cr_ : cr_ < 0 ? lf_ : std::min(lf_, cr_);
        return end < 0 ? text_.size() : end;
    }

private:
    QStringView text_;
    qsizetype lf_ = -2; // the next LF and CR at or after the last `from`; -1: none left
    qsizetype cr_ = -2;
};

// Where the row that starts at `end`'s line break is followed by the next one: after CRLF, LF
// or a lone CR.
qsizetype afterBreak(QStringView text, qsizetype end)
{
    qsizetype next = end + 1;
    if (text[end] == u'\r' && next < text.size() && text[next] == u'\n')
        ++next;
    return next;
}

// A tab outside quotes anywhere makes the block tab-separated; else a semicolon outside quotes
// makes it semicolon-separated. A quote may open a cell wherever a cell may start under one of
// the three separators.
Separator chooseSeparator(QStringView text)
{
    if (!text.contains(u'"'))
        return text.contains(u'\t') ? Separator::Tab
            : text.contains(u';')   ? Separator::Semicolon
                                    : Separator::Blanks;
    Quotes quotes(text);
    bool semicolon = false;
    bool cellStart = true;
    bool quoting = true; // off for the rest of the line once a quote finds no closing one
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\t')
            return Separator::Tab;
        if (isBreak(c)) {
            cellStart = true;
            quoting = true;
        } else if (c == u';' || isBlank(c)) {
            semicolon = semicolon || c == u';';
            cellStart = true;
        } else {
            if (c == u'"' && cellStart && quoting) {
                const qsizetype close = quotes.closing(i);
                if (close < 0)
                    quoting = false;
                else
                    i = close;
            }
            cellStart = false;
        }
    }
    return semicolon ? Separator::Semicolon : Separator::Blanks;
}

// One cell of a row, trimmed: when it is quoted, `close` is the index of its closing quote in
// `text`, else -1.
struct Field {
    QStringView text;
    qsizetype close = -1;
};

// Calls field(f) for every cell of the row that starts at `from`, and gives back where the row
// ends: at the first line break outside a quoted cell, or the text's end. A row of blanks only
// has no cells.
template <class OnField>
qsizetype forEachField(
    QStringView text, qsizetype from, Separator separator, Quotes& quotes, Breaks& breaks, OnField&& field)
{
    const qsizetype n = text.size();
    const QChar mark = separator == Separator::Tab ? u'\t' : u';';
    const auto blank = [&](qsizetype i) {
        return isBlank(text[i]) && !isBreak(text[i]) && (separator == Separator::Blanks || text[i] != mark);
    };
    qsizetype i = from;
    while (i < n && blank(i))
        ++i;
    if (i == n || isBreak(text[i]))
        return i;
    bool quoting = true; // off for the rest of the line once a quote finds no closing one
    // The closing quote of a cell that starts at i, or -1.
    const auto quoted = [&](qsizetype start) -> qsizetype {
        if (!quoting || start >= n || text[start] != u'"')
            return -1;
        const qsizetype close = quotes.closing(start);
        quoting = close >= 0;
        return close;
    };
    if (separator == Separator::Blanks) {
        while (true) {
            const qsizetype start = i;
            const qsizetype close = quoted(start);
            if (close >= 0)
                i = close + 1;
            while (i < n && !blank(i) && !isBreak(text[i]))
                ++i;
            field(Field { text.sliced(start, i - start), close < 0 ? -1 : close - start });
            while (i < n && blank(i))
                ++i;
            if (i == n || isBreak(text[i]))
                return i;
        }
    }
    while (true) {
        while (i < n && blank(i))
            ++i;
        const qsizetype start = i;
        const qsizetype close = quoted(start);
        const qsizetype rest = close < 0 ? start : close + 1;
        const qsizetype lineEnd = breaks.next(rest);
        qsizetype end = text.sliced(rest, lineEnd - rest).indexOf(mark);
        const bool last = end < 0;
        end = last ? lineEnd : rest + end;
        qsizetype stop = end;
        while (stop > std::max(start, close + 1) && blank(stop - 1))
            --stop;
        field(Field { text.sliced(start, stop - start), close < 0 ? -1 : close - start });
        if (last)
            return end;
        i = end + 1;
    }
}

// A cell's text: a quoted one without its quotes and with "" made one ", then what follows.
std::string cellText(const Field& field)
{
    if (field.close < 0)
        return utf8(field.text);
    return joinedUtf8([&field](auto&& piece) {
        const QStringView inside = field.text.sliced(1, field.close - 1);
        qsizetype from = 0;
        // Inside the quotes every quote is the first of a pair.
        for (qsizetype quote; (quote = inside.indexOf(u'"', from)) >= 0; from = quote + 2)
            piece(inside.sliced(from, quote + 1 - from));
        piece(inside.sliced(from));
        piece(field.text.sliced(field.close + 1));
    });
}

// Gathers rows and cells, keeping the first maxRows × maxCols and counting the rest. Rows with
// no cells count only once a later row has one.
class BlockBuilder {
public:
    BlockBuilder(int maxCols, int maxRows)
        : maxCols_(maxCols)
        , maxRows_(maxRows)
    {
    }

    void startRow() { width_ = 0; }
    // Whether the row's next cell is one the block keeps.
    bool keepsNext() const
    {
        const qsizetype row = width_ == 0 ? block_.rowCount + emptyRows_ : block_.rowCount - 1;
        return row < maxRows_ && width_ < maxCols_;
    }
    void keep(std::string text)
    {
        open();
        block_.rows.back().push_back(std::move(text));
        ++width_;
    }
    void count()
    {
        open();
        ++width_;
    }
    void endRow()
    {
        if (width_ == 0)
            ++emptyRows_;
        else
            block_.colCount = std::max(block_.colCount, width_);
    }
    CellBlock take() { return std::move(block_); }

private:
    // The row's first cell: the empty rows before it are rows after all.
    void open()
    {
        if (width_ > 0)
            return;
        const qsizetype kept = std::clamp<qsizetype>(maxRows_ - block_.rowCount, 0, emptyRows_);
        block_.rows.resize(block_.rows.size() + std::size_t(kept));
        block_.rowCount += emptyRows_ + 1;
        emptyRows_ = 0;
        if (block_.rowCount <= maxRows_)
            block_.rows.emplace_back();
    }

    const int maxCols_;
    const int maxRows_;
    CellBlock block_;
    qsizetype width_ = 0;
    qsizetype emptyRows_ = 0;
};

// The character a reference names: the few a table of numbers uses, and every numeric one;
// 0 for any other.
char32_t referenced(QStringView name)
{
    if (name.startsWith(u'#')) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        const uint value = hex ? name.sliced(2).toUInt(&ok, 16) : name.sliced(1).toUInt(&ok, 10);
        const bool valid = ok && value > 0 && value <= 0x10FFFF && (value < 0xD800 || value >= 0xE000);
        return valid ? char32_t(value) : 0;
    }
    static constexpr std::pair<const char16_t*, char32_t> named[] = { { u"amp", u'&' }, { u"lt", u'<' },
        { u"gt", u'>' }, { u"quot", u'"' }, { u"apos", u'\'' }, { u"nbsp", 0xA0 }, { u"minus", 0x2212 } };
    for (const auto& [entity, c] : named)
        if (name == QStringView(entity))
            return c;
    return 0;
}

QString decodeReferences(QStringView text)
{
    QString decoded;
    qsizetype i = 0;
    for (qsizetype amp; (amp = text.indexOf(u'&', i)) >= 0;) {
        decoded += text.sliced(i, amp - i);
        // A reference is short: a long search for its ';' would make the text's '&'s quadratic.
        const QStringView rest = text.sliced(amp + 1, std::min<qsizetype>(text.size() - amp - 1, 12));
        const qsizetype semicolon = rest.indexOf(u';');
        const char32_t c = semicolon < 0 ? 0 : referenced(rest.first(semicolon));
        if (c == 0) {
            decoded += u'&';
            i = amp + 1;
        } else {
            decoded += QStringView(QChar::fromUcs4(c));
            i = amp + 1 + semicolon + 1;
        }
    }
    decoded += text.sliced(i);
    return decoded;
}

// The name of the tag between '<' and '>', in lower case, and whether it closes.
struct Tag {
    QString name;
    bool closing = false;
};

// The '>' that ends the tag opened at html[open], past attribute values in quotes, which may
// hold a '>' or a whole tag; -1 when there is none.
qsizetype tagEnd(QStringView html, qsizetype open)
{
    const qsizetype n = html.size();
    for (qsizetype i = open + 1; i < n; ++i) {
        if (html[i] == u'>')
            return i;
        if (html[i] != u'=')
            continue;
        qsizetype value = i + 1;
        while (value < n && html[value].isSpace())
            ++value;
        if (value < n && (html[value] == u'"' || html[value] == u'\'')) {
            const qsizetype closing = html.indexOf(html[value], value + 1);
            if (closing < 0) // no value's end: the first '>' after all
                return html.indexOf(u'>', i + 1);
            i = closing;
        }
    }
    return -1;
}

Tag readTag(QStringView inside)
{
    Tag tag;
    tag.closing = inside.startsWith(u'/');
    qsizetype i = tag.closing ? 1 : 0;
    const qsizetype start = i;
    while (i < inside.size() && inside[i].isLetterOrNumber())
        ++i;
    tag.name = inside.sliced(start, i - start).toString().toLower();
    return tag;
}

} // namespace

CellBlock parseCellBlock(QStringView text, int maxCols, int maxRows)
{
    const Separator separator = chooseSeparator(text);
    BlockBuilder block(maxCols, maxRows);
    Quotes quotes(text);
    Breaks breaks(text);
    for (qsizetype start = 0; start < text.size();) {
        block.startRow();
        const qsizetype end = forEachField(text, start, separator, quotes, breaks, [&](const Field& field) {
            if (block.keepsNext())
                block.keep(cellText(field));
            else
                block.count();
        });
        block.endRow();
        if (end == text.size())
            break;
        start = afterBreak(text, end);
    }
    return block.take();
}

CellBlock parseHtmlTable(QStringView html, int maxCols, int maxRows)
{
    BlockBuilder block(maxCols, maxRows);
    bool inRow = false;
    bool inCell = false;
    QString cell; // the open cell's text as written
    const auto endCell = [&] {
        if (!inCell)
            return;
        inCell = false;
        const QString text = decodeReferences(cell).simplified();
        cell.clear();
        if (block.keepsNext())
            block.keep(utf8(text));
        else
            block.count();
    };
    const auto endRow = [&] {
        endCell();
        if (inRow)
            block.endRow();
        inRow = false;
    };
    const auto startRow = [&] {
        endRow();
        block.startRow();
        inRow = true;
    };

    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype open = html.indexOf(u'<', i);
        if (inCell)
            cell += html.sliced(i, (open < 0 ? n : open) - i);
        if (open < 0)
            break;
        if (html.sliced(open).startsWith(u"<!--")) {
            const qsizetype end = html.indexOf(u"-->", open + 4);
            i = end < 0 ? n : end + 3;
            continue;
        }
        const qsizetype close = tagEnd(html, open);
        if (close < 0)
            break;
        const Tag tag = readTag(html.sliced(open + 1, close - open - 1));
        i = close + 1;
        if (tag.name == u"tr") {
            if (tag.closing)
                endRow();
            else
                startRow();
        } else if (tag.name == u"td" || tag.name == u"th") {
            endCell();
            if (!tag.closing) {
                if (!inRow)
                    startRow();
                inCell = true;
            }
        } else if (tag.name == u"table" && tag.closing) {
            endRow();
        } else if (tag.name == u"br") {
            if (inCell)
                cell += u' ';
        } else if ((tag.name == u"script" || tag.name == u"style") && !tag.closing) {
            // Their text is code, and may hold a '<' that is no tag.
            const qsizetype end
                = html.indexOf(QString(QStringLiteral("</") + tag.name), i, Qt::CaseInsensitive);
            i = end < 0 ? n : end;
        }
    }
    endRow();
    return block.take();
}

QString blockText(const QList<QStringList>& rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& row : rows)
        lines.append(row.join(u'\t'));
    return lines.join(u'\n');
}

} // namespace platform
