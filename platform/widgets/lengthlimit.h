#pragma once

// A line edit's maximum length held after its own undo and redo too: QLineEdit checks it when
// text is typed or pasted, but puts back whatever its history holds, which can be longer.

class QLineEdit;

namespace platform {

// From now on `field` never holds more than its maxLength() characters: a longer text keeps
// its beginning.
void holdMaxLength(QLineEdit* field);

} // namespace platform
