#pragma once

// The program's pictures, from the SVG sources in resources/. Where Qt Svg is at hand each is
// drawn afresh for every size and pixel ratio; elsewhere (the Windows build) the build renders
// each SVG to PNGs at the sizes the windows use, at 1x, 2x and 3x, and the icon picks among them.

#include <QIcon>
#include <QString>

namespace platform {

// The picture at PATH, a resource path without extension (":/icons/open").
QIcon picture(const QString& path);

} // namespace platform
