#pragma once

// The six program-wide window references, and the settings that the windows share. Windows
// read and write each other's controls through them where the behaviour asks for the
// controls themselves (the save window reads the main grid, the results window the count
// field, the mouse over BitRandMat the settings window's bound field).

struct ProgramState;
class Settings;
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
extern Settings* ProgramSettings;

// Creates the settings, then the six windows hidden, in the order FrmVelquor, FrmProb,
// FrmSobre, FrmConfig, FrmSalvar, FrmAbrir; the settings and each window that reads or writes
// the program state are handed `state`. No handler runs while they are created.
// destroyWindowSet() deletes the windows, then the settings.
void createWindowSet(ProgramState& state);
void destroyWindowSet();
