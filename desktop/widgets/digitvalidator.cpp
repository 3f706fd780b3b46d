#include "desktop/widgets/digitvalidator.h"

#include <QLineEdit>
#include <algorithm>

namespace quillory {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// What a change put into before to make after: the part of after between the start and the end
// the two texts share.
QStringView inserted(const QString& before, const QString& after) {
    qsizetype start = 0;
    while (start < before.size() && start < after.size() && before[start] == after[start]) ++start;
    qsizetype end = 0;
    while (end < before.size() - start && end < after.size() - start &&
           before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    return QStringView(after).mid(start, after.size() - start - end);
}

}  // namespace

DigitValidator::DigitValidator(QLineEdit* edit, int maximum)
    : QValidator(edit), before_(edit->text()), maximum_(maximum) {
    edit->setValidator(this);
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

QValidator::State DigitValidator::validate(QString& input, int& pos) const {
    const QStringView added = inserted(before_, input);
    if (!added.isEmpty() && std::none_of(added.begin(), added.end(), isDigit)) return Invalid;
    // "-5" is not 5.
    if (added.contains(u'-') || added.contains(u'\u2212')) return Invalid;
    QString digits;
    int keptBeforeCursor = 0;
    for (qsizetype k = 0; k < input.size(); ++k) {
        if (!isDigit(input[k])) continue;
        digits += input[k];
        if (k < pos) ++keptBeforeCursor;
    }
    bool ok = true;
    if (!digits.isEmpty() && (digits.toLongLong(&ok) > maximum_ || !ok)) return Invalid;
    input = digits;
    pos = keptBeforeCursor;
    return Acceptable;
}

}  // namespace quillory
