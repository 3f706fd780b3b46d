// Boxes that take only whole numbers from 0 to a maximum. Of what arrives, typed, pasted (Ctrl+V,
// Shift+Insert, the middle button) or dropped, the digits are kept and every other character
// dropped ("1a2" gives 12); input that brings no digit, a negative number and a number above the
// maximum are refused and change nothing (a letter typed over a selected digit leaves the digit).
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace quillory {

class DigitValidator final : public QValidator {
public:
    // Becomes edit's validator; edit's texts are what each change is compared with.
    DigitValidator(QLineEdit* edit, int maximum);

    State validate(QString& input, int& pos) const override;

private:
    QString before_;  // the box's text before the change being validated
    int maximum_;
};

}  // namespace quillory
