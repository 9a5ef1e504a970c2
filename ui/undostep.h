#pragma once

// One step of the main window's undo history, the grid's UndoHistory: a command that changes
// what the window shows (its cells of every order, its four fields, the grid's size and
// scroll bars, the enabled states of its buttons) is taken between two looks at the window.
// Undo puts back what the user saw before it, redo what it left; of the cells a step keeps
// only the texts that changed.
//
//     UndoStep step(undoView());
//     ... the command ...
//     step.record();
//
// or, so that a command that runs out of memory leaves the window as it found it,
//
//     UndoStep(FrmVelquor->undoView()).run([&] { ... the command ... });
//
// A step opened while another is open records nothing: the outer one holds it all.

#include "core/undo/undohistory.h"

#include <QString>

#include <new>
#include <string>
#include <type_traits>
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

    // Pushes the step, unless the command changed nothing that the window shows. It needs
    // memory only before it takes anything from the window or the step: when it fails, both
    // are as they were.
    void record();

    // The window as the step found it: cells, counts, fields, states and bars. For a command
    // that could not finish for want of memory; the step records nothing after it.
    void putBack();

    // Runs `command` and records it. A command that returns false records nothing. Its errors
    // end it where they happen and go on up once what it wrote is recorded, but a failure to
    // get memory, in the command or in recording it, puts the window back first.
    template <class Command> void run(Command&& command)
    {
        try {
            if constexpr (std::is_same_v<std::invoke_result_t<Command>, bool>) {
                if (!command())
                    return;
            } else {
                command();
            }
        } catch (const std::bad_alloc&) {
            putBack();
            throw;
        } catch (...) {
            recordOrPutBack();
            throw;
        }
        recordOrPutBack();
    }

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
    void recordOrPutBack();

    UndoView view_;
    core::UndoHistory::Command command_;
    bool recorded_ = false;
    Shown before_;
    std::vector<std::string> cells_; // the stored cells, row by row
    int storedCols_ = 0;
    int storedRows_ = 0;
};
