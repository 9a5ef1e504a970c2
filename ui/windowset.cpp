/*
 * Builds the settings and the windows as one object, held in g_windows, and joins the windows by
 * signal connections. A request from the main window opens a dialog or hands it the matrix shown;
 * what a dialog reports comes back as calls on the main window. createWindowSet() has to run
 * first: before it, and again after destroyWindowSet(), the window references are null and a call
 * for help does nothing.
 */
#include "ui/windowset.h"

#include "platform/desktop/helpkey.h"
#include "platform/desktop/modalrun.h"
#include "ui/UAbrir.h"
#include "ui/UAjuda.h"
#include "ui/UConfig.h"
#include "ui/UPassos.h"
#include "ui/UPraticar.h"
#include "ui/UProb.h"
#include "ui/USalvar.h"
#include "ui/USobre.h"
#include "ui/UVelquor.h"
#include "ui/helptopics.h"
#include "ui/settings.h"

#include <QPointer>

#include <memory>

TFrmVelquor* FrmVelquor = nullptr;
TFrmProb* FrmProb = nullptr;
TFrmSobre* FrmSobre = nullptr;
TFrmConfig* FrmConfig = nullptr;
TFrmSalvar* FrmSalvar = nullptr;
TFrmAbrir* FrmAbrir = nullptr;
TFrmPraticar* FrmPraticar = nullptr;

namespace {

class WindowSet {
public:
    // The members are initialised in the order they are declared, not in the order of this list.
    // velquor_ has to come before the windows that are handed it.
    explicit WindowSet(ProgramState& state)
        : settings_(state)
        , velquor_(new TFrmVelquor(state, settings_))
        , prob_(new TFrmProb(state, velquor_))
        , sobre_(new TFrmSobre(velquor_))
        , config_(new TFrmConfig(state, settings_, velquor_))
        , salvar_(new TFrmSalvar(state, velquor_))
        , abrir_(new TFrmAbrir(state, velquor_))
        , praticar_(new TFrmPraticar(velquor_))
    {
        // Reached once every window is built, so the references are still null inside the windows'
        // own constructors.
        publish();
        connectMain();
        connectDialogs();
    }

    ~WindowSet()
    {
        // The dialogs first, while the main window they were opened from still exists; each
        // reference emptied as its window goes.
        const auto drop = [](QWidget* window, auto*& reference) {
            // The reference still names the window while its destructor runs, and turns null only
            // afterwards.
            delete window;
            reference = nullptr;
        };
        drop(praticar_, FrmPraticar);
        drop(abrir_, FrmAbrir);
        drop(salvar_, FrmSalvar);
        drop(config_, FrmConfig);
        drop(sobre_, FrmSobre);
        drop(prob_, FrmProb);
        drop(velquor_, FrmVelquor);
    }

    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    void showHelp(const HelpTarget& target)
    {
        // The QPointer turns null if the help window is deleted elsewhere, so the next call makes
        // a new one instead of using a dead pointer.
        if (!help_)
            help_ = new TFrmAjuda(velquor_);
        help_->showPage(target.page, target.anchor);
        platform::showAboveModal(help_);
    }

private:
    // The program-wide references name the windows of the set.
    void publish() const
    {
        FrmVelquor = velquor_;
        FrmProb = prob_;
        FrmSobre = sobre_;
        FrmConfig = config_;
        FrmSalvar = salvar_;
        FrmAbrir = abrir_;
        FrmPraticar = praticar_;
    }

    // What the main window asks for: its dialogs, each shown modally over it.
    void connectMain()
    {
        // With salvar_ as the context object, the connection ends when either window is deleted.
        // The connections below name their receivers for the same reason.
        QObject::connect(velquor_, &TFrmVelquor::saveRequested, salvar_,
            [this] { salvar_->saveFrom(velquor_->shownMatrix()); });
        QObject::connect(velquor_, &TFrmVelquor::openRequested, abrir_, [this] { platform::runModal(abrir_); });
        QObject::connect(velquor_, &TFrmVelquor::aboutRequested, sobre_, [this] { platform::runModal(sobre_); });
        QObject::connect(velquor_, &TFrmVelquor::settingsRequested, config_, [this] { platform::runModal(config_); });
        QObject::connect(velquor_, &TFrmVelquor::experimentDone, prob_,
            [this] { prob_->showResults(velquor_->countText()); });
        QObject::connect(
            velquor_, &TFrmVelquor::practiceRequested, praticar_, [this] { praticar_->practiseMainGrid(); });
        QObject::connect(velquor_->FrmPassos(), &TFrmPassos::practiceRequested, praticar_,
            [this](const QString& orderText, const std::vector<std::string>& cells) {
                // The inner lambda borrows orderText and cells by reference, so it has to run
                // before this slot returns.
                platform::runModal(praticar_, [&] { praticar_->practise(orderText, cells); });
            });
    }

    // What the dialogs did, written into the main window by its own methods.
    void connectDialogs()
    {
        // The matrix is asked for at each request, so practice gets the grid as it stands then.
        // cells is a pointer to the grid's own store and must not be null here.
        QObject::connect(praticar_, &TFrmPraticar::mainMatrixWanted, velquor_, [this] {
            const ShownMatrix shown = velquor_->shownMatrix();
            praticar_->practise(shown.order, *shown.cells);
        });
        QObject::connect(salvar_, &TFrmSalvar::cellToMend, velquor_, &TFrmVelquor::makeCellCurrent);
        QObject::connect(abrir_, &TFrmAbrir::slotChosen, velquor_, &TFrmVelquor::loadSlot);
        QObject::connect(prob_, &TFrmProb::closedByButton, velquor_, [this] {
            velquor_->emptyFields();
            velquor_->statesResultsClosed();
        });
    }

    // Declared first, so it is built before the windows that take a reference to it and destroyed
    // after the destructor body has deleted them.
    Settings settings_;
    TFrmVelquor* velquor_;
    TFrmProb* prob_;
    TFrmSobre* sobre_;
    TFrmConfig* config_;
    TFrmSalvar* salvar_;
    TFrmAbrir* abrir_;
    TFrmPraticar* praticar_;
    QPointer<TFrmAjuda> help_;
};

std::unique_ptr<WindowSet> g_windows;

} // namespace

void createWindowSet(ProgramState& state)
{
    // The new set is complete before the pointer takes it and drops any old one. Call
    // destroyWindowSet() before a second call, or the old set's destructor would null the
    // references that the new set has just filled.
    g_windows = std::make_unique<WindowSet>(state);
}

void destroyWindowSet()
{
    // reset() empties the pointer before it deletes the set, so a call for help made while the
    // windows go finds none and does nothing.
    g_windows.reset();
}

void showHelp(const HelpTarget& target)
{
    if (g_windows)
        g_windows->showHelp(target);
}

void openHelp(QWidget* window, QWidget* focus)
{
    showHelp(helpTarget(window, focus));
}
