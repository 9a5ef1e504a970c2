#include "ui/UPraticar.h"
#include "ui/windowset.h"

#include "ui/UAbrir.h"
#include "ui/UConfig.h"
#include "ui/UProb.h"
#include "ui/USalvar.h"
#include "ui/USobre.h"
#include "ui/UVelquor.h"
#include "ui/settings.h"

TFrmVelquor* FrmVelquor = nullptr;
TFrmProb* FrmProb = nullptr;
TFrmSobre* FrmSobre = nullptr;
TFrmConfig* FrmConfig = nullptr;
TFrmSalvar* FrmSalvar = nullptr;
TFrmAbrir* FrmAbrir = nullptr;
TFrmPraticar* FrmPraticar = nullptr;
Settings* ProgramSettings = nullptr;

void createWindowSet(ProgramState& state)
{
    ProgramSettings = new Settings(state);
    FrmVelquor = new TFrmVelquor(state);
    FrmProb = new TFrmProb(state, FrmVelquor);
    FrmSobre = new TFrmSobre(FrmVelquor);
    FrmConfig = new TFrmConfig(state, FrmVelquor);
    FrmSalvar = new TFrmSalvar(state, FrmVelquor);
    FrmAbrir = new TFrmAbrir(state, FrmVelquor);
    FrmPraticar = new TFrmPraticar(FrmVelquor);
}

void destroyWindowSet()
{
    // The dialogs first, while the main window whose controls they know still exists.
    delete FrmPraticar;
    FrmPraticar = nullptr;
    delete FrmAbrir;
    FrmAbrir = nullptr;
    delete FrmSalvar;
    FrmSalvar = nullptr;
    delete FrmConfig;
    FrmConfig = nullptr;
    delete FrmSobre;
    FrmSobre = nullptr;
    delete FrmProb;
    FrmProb = nullptr;
    delete FrmVelquor;
    FrmVelquor = nullptr;
    delete ProgramSettings;
    ProgramSettings = nullptr;
}
