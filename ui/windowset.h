#pragma once

// The window set: the one owner of the program's windows and of the settings they share. It
// creates them hidden, hands the program state and the settings to those that use them, and
// connects them the way a main window connects its panels: a window emits what happened, or
// asks for the matrix it needs, and the set answers with calls that carry the values. No
// window reads or writes another's controls. The help window is the set's too, made at the
// first F1.
//
// The program-wide references name the windows for start-up, the tests and the benchmarks:
// the set fills them as it creates the windows and empties them as it deletes them; no window
// uses them.

struct HelpTarget;
struct ProgramState;
class QWidget;
class TFrmVelquor;
class TFrmProb;
class TFrmSobre;
class TFrmConfig;
class TFrmSalvar;
class TFrmAbrir;
class TFrmPraticar;

extern TFrmVelquor* FrmVelquor;
extern TFrmProb* FrmProb;
extern TFrmSobre* FrmSobre;
extern TFrmConfig* FrmConfig;
extern TFrmSalvar* FrmSalvar;
extern TFrmAbrir* FrmAbrir;
// The practice window, created after the six: opened from the main grid and the steps window.
extern TFrmPraticar* FrmPraticar;

// Creates the settings, then the six windows hidden, in the order FrmVelquor, FrmProb,
// FrmSobre, FrmConfig, FrmSalvar, FrmAbrir, then FrmPraticar, and connects them; the settings
// and each window that reads or writes the program state are handed `state`. No handler runs
// while they are created. destroyWindowSet() deletes the windows, then the settings.
void createWindowSet(ProgramState& state);
void destroyWindowSet();

// The help window of the set (one for the run) at `target`, raised and taking input also above
// a modal window. The F1 key of every window calls openHelp.
void showHelp(const HelpTarget& target);
void openHelp(QWidget* window, QWidget* focus);
