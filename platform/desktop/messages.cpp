/*
 * Builds the texts of the message boxes, Portuguese literals of which two take a value through
 * arg(), and gathers them in all(). The functions keep no state, so they may be called in any
 * order. In all() the core's errors pass through errorText(), the same call that
 * showCurrentException() makes, so the list holds them in the form the box receives.
 */
#include "platform/desktop/messages.h"

#include "core/matrix/limits.h"
#include "core/number/errors.h"
#include "platform/desktop/boxtext.h"

namespace platform::messages {

QString orderMissing()
{
    return QStringLiteral("Favor Informar a ordem da matriz.");
}
QString countMissing()
{
    return QStringLiteral("O favor informar a quantidade de matrizes desejada.");
}
QString noRandomType()
{
    return QStringLiteral("Favor informar o tipo no config do sistema");
}
QString experimentOrders()
{
    return QStringLiteral(
        "A probabilidade de inversão é calculada somente para matrizes de ordem 1, 2 ou 3.");
}
QString printUnavailable()
{
    return QStringLiteral("Desculpe este módulo encontra-se em construção.");
}
QString boundMissing()
{
    return QStringLiteral("Favor informar o máximo valor randômico");
}
QString noSlotChosen()
{
    return QStringLiteral("Favor selecionar uma matriz.");
}
QString slotEmpty(int slot)
{
    return QStringLiteral("A Matriz %1 está vazia.").arg(slot);
}
QString noMatrixOnClipboard()
{
    return QStringLiteral("A área de transferência não contém uma matriz.");
}
QString pasteLeftOut(const QString& what)
{
    return QStringLiteral("Parte do bloco colado não coube na matriz e não foi colada: %1.").arg(what);
}
QString outOfMemory()
{
    // QStringLiteral keeps its characters in the program's static data, so this text takes nothing
    // from the heap when memory has run out.
    return QStringLiteral("Memória insuficiente: o comando foi interrompido.");
}
QString internalError()
{
    return QStringLiteral("Erro interno: o comando foi interrompido.");
}

// The list is written by hand: a new message has to be added here too, with the flag that matches
// the box its caller opens. slotEmpty(3) enters it as "A Matriz 3 está vazia."
QList<BoxMessage> all()
{
    // showCurrentException() opens an error box for a core::Error, hence false.
    const auto error = [](const core::Error& e) { return BoxMessage { errorText(e.message()), false }; };
    return {
        { orderMissing(), false },
        { countMissing(), false },
        { noRandomType(), true },
        { experimentOrders(), true },
        { printUnavailable(), true },
        { boundMissing(), true },
        { noSlotChosen(), true },
        { slotEmpty(3), true },
        { noMatrixOnClipboard(), true },
        { pasteLeftOut(QStringLiteral("2 linhas e 1 coluna")), true },
        error(core::ConversionError::notAFloat("1.5")),
        error(core::ConversionError::notAnInteger("ab")),
        error(core::ArithmeticError::divisionByZero()),
        error(core::ArithmeticError::invalidOperation()),
        error(core::ArithmeticError::overflow()),
        error(core::OrderTooLarge()),
        { outOfMemory(), false },
        { internalError(), false },
    };
}

} // namespace platform::messages
