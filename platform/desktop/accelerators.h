#pragma once

class QCoreApplication;

namespace platform {

// Alt with a letter belongs to the speed buttons' accelerators. When no enabled button takes
// it (a disabled button, or a letter no button has), the key must do nothing: left alone,
// Qt would deliver it to the focused field, which would type the letter.
void swallowUnusedAltKeys(QCoreApplication& app);

} // namespace platform
