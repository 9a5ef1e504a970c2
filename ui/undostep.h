#pragma once

// One step of the main window's undo history, the grid's UndoHistory: a command that changes
// what the window shows (its cells of every order, its four fields, the grid's size and
// scroll bars, the enabled states of its buttons) is taken between two looks at the window.
// Undo puts back what the user saw before it, redo what it left; of the cells a step keeps
// only the texts that changed.
//
//     UndoStep step(FrmVelquor->undoView());
//     ... the command ...
//     step.record();
//
// A step opened while another is open records nothing: the outer one holds it all.

#include "core/undo/undohistory.h"

#include <QString>

#include <string>
#include <vector>

class QLineEdit;
class QWidget;
namespace platform {
class TextGridView;
}

// The controls of a window that a step looks at and puts back. The window builds it; the
// controls outlive the steps, which its grid's history holds.
struct UndoView {
    QLineEdit* ord1 = nullptr;
    QLineEdit* ord2 = nullptr;
    QLineEdit* nume = nullptr;
    QLineEdit* dete = nullptr;
    platform::TextGridView* grid = nullptr;
    std::vector<QWidget*> switched; // the buttons and the grid, each turned on or off
    QString* acceptedOrder = nullptr; // the order text last taken, which the window keeps
};

class UndoStep {
public:
    // What the window showed before the command: as it is now, or, for a command that takes
    // the order typed into the order field, the order fields as they were when the order
    // shown in the grid was taken.
    enum class Before { AsShown, OrderAccepted };
    // Looks at the window as it is before the command.
    explicit UndoStep(const UndoView& view, Before before = Before::AsShown);
    ~UndoStep();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

    // Pushes the step, unless the command changed nothing that the window shows.
    void record();

    // What the window shows, but for the cells.
    struct Shown {
        QString ord1, ord2, accepted, nume, dete;
        int cols = 1;
        int rows = 1;
        bool scrollBars = false;
        int horizontalScroll = 0;
        int verticalScroll = 0;
        unsigned enabled = 0; // a bit for each of the switched controls
        bool operator==(const Shown&) const = default;
    };

private:
    UndoView view_;
    core::UndoHistory::Command command_;
    bool recorded_ = false;
    Shown before_;
    std::vector<std::string> cells_; // the stored cells, row by row
    int storedCols_ = 0;
    int storedRows_ = 0;
};
