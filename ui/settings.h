#pragma once

// The settings with one owner: the random fill's type and bound, and the grid's colour and
// font. The settings window writes them (the type as its choice changes, the bound and the
// grid's look on save); the main window reads the fill's when it fills and shows the grid's
// when they are saved. The windows talk to this, not to each other's widgets, for them.

#include "core/experiment/random.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

#include <cstdint>

struct ProgramState;

class Settings : public QObject {
    Q_OBJECT
public:
    // The grid's colour from the start of a run: a pale yellow.
    static inline const QColor kStartGridColor = QColor(255, 255, 234);

    explicit Settings(ProgramState& state, QObject* parent = nullptr);

    // The settings window's type choice as it stands; None while neither item is checked.
    core::RandomType randomType() const { return randomType_; }
    void setRandomType(core::RandomType type) { randomType_ = type; }
    // The bound of the draws, kept in the program state's MaxRand.
    std::int32_t bound() const;
    void setBound(std::int32_t bound);
    // What a fill draws with: the type and bound as they are now.
    core::RandomSettings random() const { return { randomType_, bound() }; }
    // The bound as the settings window's field holds it at the moment, saved or not: the hint
    // over the fill button reads it. The settings window keeps it up to date.
    QString boundFieldText() const { return boundFieldText_; }
    void setBoundFieldText(const QString& text) { boundFieldText_ = text; }

    // The grid's colour as last saved, the start colour before any save.
    QColor gridColor() const { return gridColor_; }
    // The grid's colour and font of a save; the main grid takes them from gridLookSaved. Until
    // the first save the grid keeps the window font.
    void saveGridLook(const QColor& color, const QFont& font);

signals:
    void gridLookSaved(const QColor& color, const QFont& font);

private:
    ProgramState& state_;
    core::RandomType randomType_ = core::RandomType::Integer;
    QColor gridColor_ = kStartGridColor;
    QString boundFieldText_;
};
