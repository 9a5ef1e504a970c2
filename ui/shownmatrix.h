#pragma once

// The matrix as the main window shows it, handed by value to a window that works on it.

#include <QString>

namespace core {
class TextGrid;
}

struct ShownMatrix {
    QString order; // the order field's text
    QString determinant; // the determinant field's text
    const core::TextGrid* cells = nullptr; // the grid's store; the main window outlives the user
};
