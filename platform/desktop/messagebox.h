#pragma once

// The program's message boxes, and the one place where a handler's error becomes a box.

#include "platform/desktop/lowmemory.h"

#include <QString>
#include <QWidget>

#include <exception>
#include <string>
#include <utility>

namespace platform {

// Title "Warning", warning icon, one "OK" button; modal.
void showWarning(QWidget* parent, const QString& text);
// Title "Error", error icon, one "OK" button; modal.
void showError(QWidget* parent, const QString& text);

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

// The error box for the exception being handled: a command's error (core::Error) as its
// message plus "."; no memory, or any other failure, as a Portuguese notice that the command
// was stopped. Call only inside a catch block.
void showCurrentException(QWidget* parent) noexcept;

// Runs a handler. Whatever it throws ends it and is shown in an error box: nothing unwinds
// into Qt's event loop, and the program goes on.
template <class Handler> void guarded(QWidget* parent, Handler&& handler) noexcept
{
    holdMemoryReserve();
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        showCurrentException(parent);
    }
}

} // namespace platform
