#pragma once

// Every text that the program's message boxes show, in one place: the windows show these, and
// the help's messages page is checked against all(). The conversion and arithmetic messages
// are the core's own (core/number/errors.h); the box adds their full stop.

#include <QList>
#include <QString>

namespace platform::messages {

QString orderMissing(); // error: the order field left empty
QString countMissing(); // error: the experiment without a count
QString noRandomType(); // warning: the fill with no random type chosen
QString experimentOrders(); // warning: the experiment at an order other than 1, 2 or 3
QString printUnavailable(); // warning: the print buttons
QString boundMissing(); // warning: the settings' bound field left empty
QString noSlotChosen(); // warning: the open window's button with no slot ticked
QString slotEmpty(int slot); // warning: an empty slot opened
QString noMatrixOnClipboard(); // warning: a paste of nothing
QString pasteLeftOut(const QString& what); // warning: a pasted block too large, what was left out
QString outOfMemory(); // error: a command ended for want of memory
QString internalError(); // error: a command ended by any other failure

struct BoxMessage {
    QString text; // as the box shows it; where the text quotes what the user typed, an example
    bool warning = false; // a warning box ("Warning"), else an error box ("Error")
};
// Every message, the core's conversion and arithmetic errors with an example text quoted.
QList<BoxMessage> all();

} // namespace platform::messages
