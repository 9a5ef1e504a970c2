#include "platform/desktop/boxtext.h"

namespace platform {
namespace {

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

QString errorText(const std::string& message)
{
    // Each kept side holds at least kLongBoxText UTF-16 units in any UTF-8, so the box elides
    // the shortened text exactly as it would the whole one.
    constexpr std::size_t kSide = 4 * std::size_t(kLongBoxText);
    std::size_t from = 0;
    std::size_t to = message.size();
    const std::size_t open = message.find('\'');
    const std::size_t close = message.rfind('\'');
    if (open != std::string::npos && close > open) {
        from = open + 1;
        to = close;
    }
    if (to - from <= 4 * kSide)
        return QString::fromStdString(message) + QLatin1Char('.');
    // The middle is elided anyway: cut at character boundaries and leave it out.
    const auto continuation = [&](std::size_t at) { return (message[at] & 0xC0) == 0x80; };
    std::size_t headEnd = from + kSide;
    while (headEnd < to && continuation(headEnd))
        ++headEnd;
    std::size_t tailStart = to - kSide;
    while (tailStart > headEnd && continuation(tailStart))
        --tailStart;
    QString text = QString::fromUtf8(message.data(), qsizetype(headEnd));
    text += QString::fromUtf8(message.data() + tailStart, qsizetype(message.size() - tailStart));
    text += QLatin1Char('.');
    return text;
}

} // namespace platform
