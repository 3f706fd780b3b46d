#include "engine/editor/editorform.h"

#include <charconv>

#include "engine/language/translation.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

std::string linkCutText(int leftOut) {
    // Translators: %2 is the most characters a link holds.
    return countText("editor", "A link holds at most %2 characters: %1 character was left out.",
                     "A link holds at most %2 characters: %1 characters were left out.",
                     static_cast<unsigned long>(leftOut), {std::to_string(linkLimit)});
}

EditorForm newReminderForm(double now) {
    EditorForm form;
    form.date = wholeDay(now);
    return form;
}

EditorForm fillForm(Reminder& r, double now) {
    EditorForm form;
    form.name = cp1252ToUtf8(fieldText(r.name));
    form.date = wholeDay(r.date);
    form.period = static_cast<int>(periodOf(r));
    form.notice = std::to_string(r.noticeDays);
    form.nearestWeekday = r.nearestWeekday != 0;
    form.enabled = r.enabled != 0;
    form.hide = r.hide != 0;
    form.url = cp1252ToUtf8(fieldText(r.url));
    form.fileName = cp1252ToUtf8(fieldText(r.fileName));
    form.email = cp1252ToUtf8(fieldText(r.email));
    form.forceDealWith = r.forceDealWith != 0;
    const int today = wholeDay(now);
    if (periodOf(r) == Period::Daily) {
        form.dealtWith = r.dealtWithDate == today;
    } else {
        form.dealtWith =
            r.dealtWithDate != blankDate && wholeDay(r.dealtWithDate) >= noticeBegins(wholeDay(r.date), r);
        // A mark that belongs to an earlier occurrence goes as soon as the reminder is shown.
        if (!form.dealtWith) r.dealtWithDate = blankDate;
    }
    return form;
}

std::optional<std::int32_t> parseNotice(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // A negative notice (pasted into the box) would keep the reminder from ever showing.
    if (error != std::errc() || end != last || first == last || value < 0) return std::nullopt;
    return value;
}

StoreOutcome storeForm(const EditorForm& form, Reminder& r, double now) {
    StoreOutcome outcome;
    // Converted first: the name's limit counts characters, one byte each in the record.
    setFieldText(r.name, std::string_view(utf8ToCp1252(form.name)).substr(0, nameLimit));
    setFieldText(r.url, utf8ToCp1252(form.url));
    setFieldText(r.fileName, utf8ToCp1252(form.fileName));
    setFieldText(r.email, utf8ToCp1252(form.email));
    r.date = form.date;
    r.period = static_cast<std::uint8_t>(form.period < 0 || form.period > maxPeriod ? 0 : form.period);

    bool dealtWith = form.dealtWith;
    if (const auto notice = parseNotice(form.notice)) {
        r.noticeDays = *notice;
        // A mark from before this occurrence's notice, or from after its date, no longer applies.
        if (r.dealtWithDate != blankDate &&
            (wholeDay(r.dealtWithDate) < noticeBegins(wholeDay(r.date), r) || r.dealtWithDate > r.date)) {
            dealtWith = false;
            outcome.untickdealtwith = form.dealtWith;
            r.dealtWithDate = blankDate;
        }
    } else {
        outcome.messages.emplace_back(translate("editor", "Invalid No. days notice"));
    }

    const int today = wholeDay(now);
    const Period period = periodOf(r);
    r.expired = isExpired(r, today);
    r.enabled = form.enabled;
    r.hide = form.hide;
    r.pendingDealWith = 0;
    r.nearestWeekday = form.nearestWeekday;
    r.forceDealWith = form.forceDealWith;

    if (r.enabled) {
        const CivilDate day = civilOfDay(wholeDay(r.date));
        if (day.day > 28) {
            if (day.month == 2 && period == Period::Yearly)
                outcome.messages.emplace_back(translate(
                    "editor",
                    "Warning: this date will not trigger a\rreminder every year. Consider using 28th."));
            else if (period == Period::TwiceYearly || period == Period::Quarterly ||
                     period == Period::Bimonthly || period == Period::Monthly)
                outcome.messages.emplace_back(
                    translate("editor",
                              "Warning: this date may not trigger a\rreminder for every desired "
                              "month\r(as it is greater than the 28th)."));
        }
    }

    if (!dealtWith)
        r.dealtWithDate = blankDate;
    else if (period == Period::Daily)
        r.dealtWithDate = today;
    else if (r.dealtWithDate == blankDate)
        r.dealtWithDate = now;
    return outcome;
}

std::vector<std::string> afterSaveWarnings(double now, bool wasNew, bool enabled) {
    std::vector<std::string> messages;
    if (now < dayNumber(2003, 7, 13))
        messages.emplace_back(translate("editor", "Warning: the current system date is incorrect"));
    if (wasNew && !enabled)
        messages.emplace_back(translate("editor", "Warning: the reminder is not enabled."));
    return messages;
}

}  // namespace quillory
