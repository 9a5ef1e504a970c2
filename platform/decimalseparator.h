#pragma once

// The program-wide decimal separator, from the user's regional settings: the first character
// of the locale's decimal point, a full stop when that cannot be read. Read at start-up and
// again whenever the application is told the regional settings changed.

class QCoreApplication;

namespace platform {

char decimalSeparator();
void readDecimalSeparator();
void setDecimalSeparator(char separator); // for tests
void watchLocaleChanges(QCoreApplication& app);

} // namespace platform
