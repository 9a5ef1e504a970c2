#pragma once

// The texts as a message box shows them: a huge text shortened so the box fits the screen.

#include <QString>

#include <string>

namespace platform {

// The text a box shows for `text`. A text of normal length shows exactly as it is. From
// kLongBoxText characters on, the quoted part (between the first and the last ') or, with no
// quote, the whole text keeps its first and last kElisionKeeps characters with "…" between
// them, so a box that quotes a huge cell still fits the screen and lays out at once.
inline constexpr qsizetype kLongBoxText = 200;
inline constexpr qsizetype kElisionKeeps = 40;
QString boxText(const QString& text);

// A command's error message plus ".", as the box shows it. A huge message (one that quotes a
// megabyte cell) is converted only in the parts that boxText keeps.
QString errorText(const std::string& message);

} // namespace platform
