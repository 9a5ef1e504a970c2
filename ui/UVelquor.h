#pragma once

// The main window. A cell's text travels grid → core → field: the handlers read the order
// field and the grid's store, call core/ (which works on std::string cells and the
// decimal separator), and write the results back into the store and the fields. The store
// tells the grid view once per command, so nothing is redrawn per cell.

#include "ui/shownmatrix.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ProgramState;
class Settings;

class QAction;
class QLineEdit;
class TFrmPassos;
struct UndoView;
namespace core {
struct CellAt;
struct Slot;
}
namespace Ui {
class TFrmVelquor;
}
namespace platform {
class ExitWatcher;
class SpeedButton;
class TextGridView;
} // namespace platform

class TFrmVelquor : public QWidget {
    Q_OBJECT
public:
    TFrmVelquor(ProgramState& state, Settings& settings, QWidget* parent = nullptr);
    ~TFrmVelquor() override;

    // The matrix as the window shows it, and the count field's text, for the windows that
    // work on them.
    ShownMatrix shownMatrix() const;
    QString countText() const;

    // Its controls, for the tests.
    QLineEdit* EdtOrd1() const;
    QLineEdit* EdtOrd2() const;
    QLineEdit* EdtDete() const;
    QLineEdit* EdtNume() const;
    platform::TextGridView* GridMat() const;
    platform::SpeedButton* BitDetMat() const;
    platform::SpeedButton* BitRandMat() const;
    platform::SpeedButton* BitProMat() const;
    platform::SpeedButton* BitLimpar() const;
    platform::SpeedButton* BitSalvar() const;
    platform::SpeedButton* BitAbrir() const;
    // What an undo step of this window looks at and puts back.
    UndoView undoView();
    // The order text the grid was last sized to (by the order field's exit, a paste that sets
    // the order, a loaded slot, an undo or redo), or empty since the fields were emptied;
    // EdtOrd1 may hold a newer text that has not been left yet.
    QString acceptedOrder() const { return acceptedOrder_; }
    // The steps window and the entry that opens it (F3, and the menus of EdtDete and GridMat).
    TFrmPassos* FrmPassos() const;
    QAction* MnuPassos() const;
    // The practice window's entry (F4, and the menu of GridMat).
    QAction* MnuPraticar() const;

    // The enabled states of the buttons and the grid, and the grid's scroll bars: one method
    // for each event that changes them, whichever window the event comes from. An order field
    // left empty changes none of them.
    void statesAtStart();
    void statesOrderAccepted(int order); // the order field left holding an integer
    void statesCountEntered(); // the count field left holding text
    void statesCleared(); // BitLimpar
    void statesResultsClosed(); // the results window closed by its BitFechar
    void statesSlotLoaded(int order); // the open window's BitAbrir, with the slot's order

    // The four fields emptied, in the order determinant, order, order copy, count, and the
    // focus in the order field: the main window ready for a new entry.
    void emptyFields();

    // A saved slot into the window: its order in both order fields, its determinant, the count
    // emptied, the grid at the slot's order holding the slot's cells and nothing else, and the
    // states of a loaded slot, as one step of the undo history.
    void loadSlot(const core::Slot& slot);

    // The grid's current cell becomes (col, row), if the grid shows it: after a box about a
    // text that does not read, the cell that held it, ready to be mended.
    void makeCellCurrent(int col, int row);

    // Event handlers: public in every window, named control first, event second.
    void EdtOrd1Exit();
    void FormShow();
    void BitLimparClick();
    void BitSalvarClick();
    void BitDetMatClick();
    void BitRandMatClick();
    void BitProMatClick();
    void EdtNumeExit();
    void EdtNumeClick();
    void BitFecharClick();
    void BitAbrirClick();
    void BitSobreClick();
    void BitConfigClick();
    void BitRandMatMouseMove();
    void BitImprimirClick();
    // The steps of the matrix in the grid at the order of EdtOrd1, shown modally; reads only.
    void MnuPassosClick();
    // The practice of the matrix in the grid at the order of EdtOrd1, shown modally; reads only.
    void MnuPraticarClick();

signals:
    // The dialogs its buttons and entries open, which the window set shows: save, open, about,
    // settings, the practice of the matrix shown, and the results of an experiment just run.
    void saveRequested();
    void openRequested();
    void aboutRequested();
    void settingsRequested();
    void practiceRequested();
    void experimentDone();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The commands' work, each run by its handler as one undo step.
    bool takeOrder(); // false: refused, nothing to record
    void writeSlot(const core::Slot& slot);
    void fill();
    void experiment();
    void determinant(const QString& orderText, std::optional<std::int32_t> n, bool triangular,
        std::optional<core::CellAt>& unreadable);
    void connectHandlers();
    void connectKeys();
    // After the determinant of the order `n` met a text that does not read: the cell it came from.
    // The field the keys ask for, the field left running its exit as Tab would; an exit that
    // accepts sends the focus into the grid, and the keys then go on to the field asked for.
    void reachField(QWidget* target);
    void stepThroughFields(bool next);
    // Focus moves made by the handlers themselves are not the user leaving a field: they run
    // no exit handler.
    void moveFocus(QWidget* target);
    // Every stored cell emptied, also those beyond the counts, and one cell shown.
    void emptyGrid();

    // The lines below EdtDete's hint: the steps' shortcut, and the exact value of the matrix that
    // the last determinant was computed from, while the order, the grid and EdtDete still show
    // what that command left.
    QString determinantNote() const;

    ProgramState& state_;
    Settings& settings_;
    std::unique_ptr<Ui::TFrmVelquor> ui;
    TFrmPassos* frmPassos_ = nullptr;
    QAction* mnuPassos_ = nullptr;
    QAction* mnuPraticar_ = nullptr;
    // Of a huge grid no copy is kept that the grid itself can stand for.
    struct ComputedFrom {
        // Order × order by row, as the command read them, when the triangular display replaced
        // them; else empty, and the grid, unchanged since, holds them.
        std::vector<std::string> cells;
        int order = 0;
        QString orderText; // EdtOrd1 when the command ran
        std::size_t left = 0; // the fingerprint of the grid's cells after it
        QString shown; // what EdtDete showed after the command
        mutable std::optional<QString> exactLine; // worked out when first hovered
    };
    std::optional<ComputedFrom> computedFrom_;
    QString acceptedOrder_;
    // The order and count fields' exits; gone before the window's base destructor moves the focus.
    std::unique_ptr<platform::ExitWatcher> exits_;
};
