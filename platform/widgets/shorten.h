#pragma once

// Shortening a text to a width. A number in exponent form loses digits of its mantissa and
// keeps its exponent, "2,2204…E-16", so a tiny value never reads as a plain one; any other
// text is cut at its end, "abcd…".

#include <QString>

class QFontMetrics;

namespace platform {

// `text` itself when it fits into `width` pixels, else its shortened form.
QString shortenToWidth(const QString& text, const QFontMetrics& metrics, int width);

// Where the exponent of a number text begins ("E-16" in "2,22044604925031E-16"), or -1 when
// the text is no number in exponent form.
qsizetype exponentStart(const QString& text);

} // namespace platform
