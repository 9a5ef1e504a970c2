#pragma once

// The six program-wide window references. Windows read and write each other's controls
// through them (the save window reads the main grid, loading a slot rewrites the main fields).

class TFrmVelquor;
class TFrmProb;
class TFrmSobre;
class TFrmConfig;
class TFrmSalvar;
class TFrmAbrir;

extern TFrmVelquor* FrmVelquor;
extern TFrmProb* FrmProb;
extern TFrmSobre* FrmSobre;
extern TFrmConfig* FrmConfig;
extern TFrmSalvar* FrmSalvar;
extern TFrmAbrir* FrmAbrir;

// Creates the six windows hidden, in the order FrmVelquor, FrmProb, FrmSobre, FrmConfig,
// FrmSalvar, FrmAbrir. No handler runs while they are created.
void createWindows();
void destroyWindows();
