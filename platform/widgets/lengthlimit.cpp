#include "platform/widgets/lengthlimit.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace platform {

namespace {

// Accepts every text, cut to the field's length: the line edit runs it after each change,
// undo and redo among them, and shows the cut text.
class LengthLimit : public QValidator {
public:
    explicit LengthLimit(QLineEdit* field)
        : QValidator(field)
        , field_(field)
    {
    }

    State validate(QString& text, int& position) const override
    {
        const int limit = field_->maxLength();
        if (text.size() > limit) {
            text.truncate(limit);
            position = std::min(position, limit);
        }
        return Acceptable;
    }

private:
    const QLineEdit* field_;
};

} // namespace

void holdMaxLength(QLineEdit* field)
{
    field->setValidator(new LengthLimit(field));
}

} // namespace platform
