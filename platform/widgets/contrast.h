#pragma once

// Colours that stay readable: the contrast ratio between two colours (from their relative
// luminance, as the accessibility guidelines measure it) and the choice of an ink for a
// background the user or the theme picked.

#include <QColor>
#include <QPalette>

class QStyleOptionViewItem;

namespace platform {

// The ratio (L1 + 0.05) / (L2 + 0.05) of the lighter colour's luminance to the darker one's:
// 1 for two equal colours, 21 for black on white. Alpha is ignored.
double contrastRatio(const QColor& a, const QColor& b);

// The least contrast a text needs against the colour behind it.
inline constexpr double kReadableContrast = 4.5;

// `preferred` when it reaches kReadableContrast against `background`, otherwise black or white,
// whichever contrasts more.
QColor readableInk(const QColor& background, const QColor& preferred);

// `colour` mixed towards black or white, whichever the background contrasts with more, as little
// as reaches kReadableContrast: a mark keeps its hue on light and dark backgrounds.
QColor readableTint(const QColor& background, const QColor& colour);

// The ink of a cell drawn with `option`: its text colour on its background (the cell's own, else
// the palette's base), or its highlighted-text colour on the highlight when it is selected, in
// the colour group of its state, made readable.
QColor readableItemInk(const QStyleOptionViewItem& option);

// Only the text colours of `palette`, each made readable on the colour it is drawn on: the text
// on the base, the highlighted text on the highlight, in every colour group. Set on an editor,
// it keeps the editor's background its parent's and its text readable on it.
QPalette readableTextColours(const QPalette& palette);

} // namespace platform
