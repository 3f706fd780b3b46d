// Boxes that take only whole numbers keep the digits of whatever arrives, typed, pasted (Ctrl+V,
// Shift+Insert, the middle button) or dropped, and drop every other character.
#pragma once

#include <QValidator>

namespace quillory {

class DigitValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        int kept = 0, keptBeforeCursor = 0;
        for (int k = 0; k < input.size(); ++k) {
            if (input[k] < u'0' || input[k] > u'9') continue;
            input[kept++] = input[k];
            if (k < pos) ++keptBeforeCursor;
        }
        input.truncate(kept);
        pos = keptBeforeCursor;
        return Acceptable;
    }
};

}  // namespace quillory
