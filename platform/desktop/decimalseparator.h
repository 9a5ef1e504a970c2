#pragma once

// The program-wide decimal separator, from the user's regional settings: the first character
// of the locale's decimal point, a full stop when that cannot be read. Read at start-up and
// again whenever the application is told the regional settings changed.

class QCoreApplication;
class QString;

namespace platform {

char decimalSeparator();
void readDecimalSeparator();
// The separator that a locale's decimal point gives: its first character, else a full stop.
char separatorFrom(const QString& decimalPoint);
void setDecimalSeparator(char separator); // for tests
void watchLocaleChanges(QCoreApplication& app);

} // namespace platform
