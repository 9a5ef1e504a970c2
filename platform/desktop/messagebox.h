#pragma once

// The program's message boxes, and the one place where a handler's error becomes a box.

#include "platform/desktop/boxtext.h"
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
