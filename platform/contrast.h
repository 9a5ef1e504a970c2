#pragma once

// Colours that stay readable: the contrast ratio between two colours (from their relative
// luminance, as the accessibility guidelines measure it) and the choice of an ink for a
// background the user or the theme picked.

#include <QColor>

namespace platform {

// The ratio (L1 + 0.05) / (L2 + 0.05) of the lighter colour's luminance to the darker one's:
// 1 for two equal colours, 21 for black on white. Alpha is ignored.
double contrastRatio(const QColor& a, const QColor& b);

// The least contrast a text needs against the colour behind it.
inline constexpr double kReadableContrast = 4.5;

// `preferred` when it reaches kReadableContrast against `background`, otherwise black or white,
// whichever contrasts more.
QColor readableInk(const QColor& background, const QColor& preferred);

} // namespace platform
