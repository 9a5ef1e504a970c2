#pragma once

// The settings window: the triangular display goes into the program state; the random type
// goes to the settings (ui/settings.h) as it changes, the bound on save; the grid's colour and
// font wait in the two dialogs until a save hands them to the settings, and so to the grid.

#include "core/experiment/random.h"

#include <QDialog>

#include <memory>

struct ProgramState;
class Settings;

class QButtonGroup;
class QColorDialog;
class QFontDialog;
class QLineEdit;
namespace Ui {
class TFrmConfig;
}

class TFrmConfig : public QDialog {
    Q_OBJECT
public:
    TFrmConfig(ProgramState& state, Settings& settings, QWidget* parent = nullptr);
    ~TFrmConfig() override;

    // What the random fill reads: the type checked in RdgTipo (None when neither is) and the bound.
    core::RandomType randomType() const;
    QLineEdit* EdtMaxRand() const;

    // The grid's colour and font chosen last, for the next save. Built on first use: the two
    // dialogs cost more to create than all six windows together.
    QColorDialog* DColor();
    QFontDialog* DFont();

    void BitSalvarClick();
    void BitFecharClick();
    void BitLimparClick();
    void BitColorClick();
    void BitFontClick();
    void ChkMatEscClick();

private:
    void warnBoundMissing();

    ProgramState& state_;
    Settings& settings_;
    std::unique_ptr<Ui::TFrmConfig> ui;
    QButtonGroup* tipoItems_;
    QColorDialog* DColor_ = nullptr;
    QFontDialog* DFont_ = nullptr;
};
