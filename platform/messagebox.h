#pragma once

// The program's message boxes, and the one place where a command's error becomes a box.

#include "core/errors.h"

#include <QString>
#include <QWidget>

#include <utility>

namespace platform {

// Title "Warning", warning icon, one "OK" button; modal.
void showWarning(QWidget* parent, const QString& text);
// Title "Error", error icon, one "OK" button; modal.
void showError(QWidget* parent, const QString& text);

// Runs a handler; an error ends it and is shown as its message plus "." in an error box.
template <class Handler>
void guarded(QWidget* parent, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const core::Error& error) {
        showError(parent, QString::fromStdString(error.message()) + QLatin1Char('.'));
    }
}

} // namespace platform
