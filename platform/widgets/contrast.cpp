/*
 * Measures how well two colours contrast and uses that measure to pick text and mark colours for a
 * background. The item and palette functions only choose which pair of colours to compare, by
 * state and colour group, and leave the decision to readableInk. Nothing is kept between calls.
 */
#include "platform/widgets/contrast.h"

#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Undoes the sRGB curve of a channel from 0 to 1, since luminance's weights hold for linear light
// only.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableInk(const QColor& background, const QColor& preferred)
{
    if (contrastRatio(background, preferred) >= kReadableContrast)
        return preferred;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // One of the two always reaches 4.5: even at the worst background luminance, about 0.18, both
    // give roughly 4.58.
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

QColor readableTint(const QColor& background, const QColor& colour)
{
    const QColor target = contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white)
        ? QColor(Qt::black)
        : QColor(Qt::white);
    // Step 0 is the colour itself and step 20 the target. A channel of 200 going to black is 150
    // at step 5, the 0.5 rounding to nearest.
    for (int step = 0; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed(int(colour.red() + (target.red() - colour.red()) * t + 0.5),
            int(colour.green() + (target.green() - colour.green()) * t + 0.5),
            int(colour.blue() + (target.blue() - colour.blue()) * t + 0.5));
        if (contrastRatio(background, mixed) >= kReadableContrast)
            return mixed;
    }
    return target;
}

QColor readableItemInk(const QStyleOptionViewItem& option)
{
    // Disabled is tested first, so a disabled item in an active window still takes the disabled
    // colours.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (option.state & QStyle::State_Active)                                ? QPalette::Normal
                                                                               : QPalette::Inactive;
    if (option.state & QStyle::State_Selected)
        return readableInk(option.palette.color(group, QPalette::Highlight),
            option.palette.color(group, QPalette::HighlightedText));
    const QColor background = option.backgroundBrush.style() != Qt::NoBrush
        ? option.backgroundBrush.color()
        : option.palette.color(group, QPalette::Base);
    return readableInk(background, option.palette.color(group, QPalette::Text));
}

QPalette readableTextColours(const QPalette& palette)
{
    // Starts from a default palette rather than a copy, so roles not set here stay open to
    // inheritance.
    QPalette text;
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        text.setColor(group, QPalette::Text,
            readableInk(palette.color(group, QPalette::Base), palette.color(group, QPalette::Text)));
        text.setColor(group, QPalette::HighlightedText,
            readableInk(
                palette.color(group, QPalette::Highlight), palette.color(group, QPalette::HighlightedText)));
    }
    return text;
}

} // namespace platform
