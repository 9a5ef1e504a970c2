#include "platform/accessibility.h"

#include <QHash>
#include <QString>
#include <QWidget>

namespace platform {

namespace {

// Controls without a caption of their own, by objectName. Captioned controls (buttons, check
// boxes, group boxes, labels) are left to Qt, which reads the caption without its & live, so
// a label whose text changes (the results window's counts) is never announced stale.
const QHash<QString, QString>& namesOfCaptionlessControls()
{
    static const QHash<QString, QString> names {
        { QStringLiteral("EdtOrd1"), QStringLiteral("Ordem da matriz") },
        { QStringLiteral("EdtOrd2"), QStringLiteral("Ordem da matriz (cópia)") },
        { QStringLiteral("EdtNume"), QStringLiteral("Número de matrizes") },
        { QStringLiteral("EdtDete"), QStringLiteral("Determinante") },
        { QStringLiteral("GridMat"), QStringLiteral("Matriz") },
        { QStringLiteral("GridPreview"), QStringLiteral("Pré-visualização") },
        { QStringLiteral("EdtMaxRand"), QStringLiteral("Máximo valor randômico") },
        { QStringLiteral("SCasas"), QStringLiteral("Casas decimais") },
        { QStringLiteral("EdtDetPre"), QStringLiteral("Determinante da matriz selecionada") },
        { QStringLiteral("BitFont"), QStringLiteral("Fonte da matriz") },
        { QStringLiteral("BitColor"), QStringLiteral("Cor da matriz") },
        { QStringLiteral("Animate"), QStringLiteral("Animação") },
        { QStringLiteral("Panel1"), QStringLiteral("Painel") },
    };
    return names;
}

} // namespace

// Windows are announced by their title, captioned controls by their caption, and a control's
// description is its hint: Qt does all three by itself and keeps following changes (the hint
// of BitRandMat changes while the program runs), so only the captionless controls need names.
void describeForAccessibility(QWidget* window)
{
    if (window == nullptr)
        return;
    const auto& names = namesOfCaptionlessControls();
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->accessibleName().isEmpty())
            continue;
        const auto found = names.constFind(widget->objectName());
        if (found != names.constEnd())
            widget->setAccessibleName(found.value());
    }
}

} // namespace platform
