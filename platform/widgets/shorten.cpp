#include "platform/widgets/shorten.h"

#include <QFontMetrics>

namespace platform {

namespace {

const QChar kEllipsis(0x2026);

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The largest k in [least, most] whose beginning text.left(k) fits in `room`, or least - 1 if
// none does. Widths grow with the length, so a halving search measures a few beginnings only.
qsizetype longestFitting(
    const QString& text, const QFontMetrics& metrics, qsizetype least, qsizetype most, int room)
{
    qsizetype fits = least - 1;
    while (least <= most) {
        const qsizetype middle = least + (most - least) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) <= room) {
            fits = middle;
            least = middle + 1;
        } else {
            most = middle - 1;
        }
    }
    return fits;
}

} // namespace

qsizetype exponentStart(const QString& text)
{
    // Blanks around a number are part of what the number reading accepts.
    qsizetype at = 0;
    qsizetype end = text.size();
    while (at < end && text.at(at).isSpace())
        ++at;
    while (end > at && text.at(end - 1).isSpace())
        --end;
    if (at < end && (text.at(at) == u'-' || text.at(at) == u'+'))
        ++at;
    qsizetype digits = 0;
    while (at < end && isDigit(text.at(at))) {
        ++at;
        ++digits;
    }
    if (at < end && (text.at(at) == u',' || text.at(at) == u'.')) {
        ++at;
        while (at < end && isDigit(text.at(at))) {
            ++at;
            ++digits;
        }
    }
    if (digits == 0 || at >= end || (text.at(at) != u'E' && text.at(at) != u'e'))
        return -1;
    const qsizetype exponent = at++;
    if (at < end && (text.at(at) == u'-' || text.at(at) == u'+'))
        ++at;
    const qsizetype exponentDigits = at;
    while (at < end && isDigit(text.at(at)))
        ++at;
    return at == end && at > exponentDigits ? exponent : -1;
}

QString shortenToWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qsizetype exponent = exponentStart(text);
    if (exponent > 0) {
        const QString tail = kEllipsis + text.sliced(exponent);
        const int room = width - metrics.horizontalAdvance(tail);
        qsizetype firstDigit = 0;
        while (!isDigit(text.at(firstDigit)))
            ++firstDigit;
        // The longest beginning of the mantissa that fits before "…E-16", one digit at least.
        const qsizetype keep = longestFitting(text, metrics, firstDigit + 1, exponent - 1, room);
        if (keep > firstDigit)
            return text.left(keep) + tail;
    }
    // Measured as above rather than by the font engine's own eliding, which differs by a
    // character between platforms.
    const int room = width - metrics.horizontalAdvance(kEllipsis);
    return text.left(longestFitting(text, metrics, 0, text.size() - 1, room)) + kEllipsis;
}

} // namespace platform
