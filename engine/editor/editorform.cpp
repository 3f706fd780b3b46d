#include "engine/editor/editorform.h"

#include <charconv>

#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

EditorForm newreminderform(double now) {
    EditorForm form;
    form.date = wholeday(now);
    return form;
}

EditorForm fillform(treminder& r, double now) {
    EditorForm form;
    form.name = cp1252_to_utf8(fieldtext(r.name));
    form.date = wholeday(r.date);
    form.period = static_cast<int>(periodof(r));
    form.notice = std::to_string(r.noticedays);
    form.nearestweekday = r.nearestweekday != 0;
    form.enabled = r.enabled != 0;
    form.hide = r.hide != 0;
    form.url = cp1252_to_utf8(fieldtext(r.url));
    form.filename = cp1252_to_utf8(fieldtext(r.filename));
    form.email = cp1252_to_utf8(fieldtext(r.email));
    form.forcedealwith = r.forcedealwith != 0;
    const int today = wholeday(now);
    if (periodof(r) == tperiod::daily) {
        form.dealtwith = r.dealtwithdate == today;
    } else {
        form.dealtwith =
            r.dealtwithdate != blankdate && wholeday(r.dealtwithdate) >= noticebegins(wholeday(r.date), r);
        // A mark that belongs to an earlier occurrence goes as soon as the reminder is shown.
        if (!form.dealtwith) r.dealtwithdate = blankdate;
    }
    return form;
}

std::optional<std::int32_t> parsenotice(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

StoreOutcome storeform(const EditorForm& form, treminder& r, double now) {
    StoreOutcome outcome;
    // Converted first: the name's limit counts characters, one byte each in the record.
    setfieldtext(r.name, std::string_view(utf8_to_cp1252(form.name)).substr(0, namelimit));
    setfieldtext(r.url, utf8_to_cp1252(form.url));
    setfieldtext(r.filename, utf8_to_cp1252(form.filename));
    setfieldtext(r.email, utf8_to_cp1252(form.email));
    r.date = form.date;
    r.period = static_cast<std::uint8_t>(form.period < 0 || form.period > maxperiod ? 0 : form.period);

    bool dealtwith = form.dealtwith;
    if (const auto notice = parsenotice(form.notice)) {
        r.noticedays = *notice;
        // A mark from before this occurrence's notice, or from after its date, no longer applies.
        if (r.dealtwithdate != blankdate &&
            (wholeday(r.dealtwithdate) < noticebegins(wholeday(r.date), r) || r.dealtwithdate > r.date)) {
            dealtwith = false;
            outcome.untickdealtwith = form.dealtwith;
            r.dealtwithdate = blankdate;
        }
    } else {
        outcome.messages.push_back("Invalid No. days notice");
    }

    const int today = wholeday(now);
    const tperiod period = periodof(r);
    r.expired = isexpired(r, today);
    r.enabled = form.enabled;
    r.hide = form.hide;
    r.pendingdealwith = 0;
    r.nearestweekday = form.nearestweekday;
    r.forcedealwith = form.forcedealwith;

    if (r.enabled) {
        const civildate day = civilofday(wholeday(r.date));
        if (day.day > 28) {
            if (day.month == 2 && period == tperiod::yearly)
                outcome.messages.push_back(
                    "Warning: this date will not trigger a\rreminder every year. Consider using 28th.");
            else if (period == tperiod::twiceyearly || period == tperiod::quarterly ||
                     period == tperiod::bimonthly || period == tperiod::monthly)
                outcome.messages.push_back(
                    "Warning: this date may not trigger a\rreminder for every desired month\r(as it is "
                    "greater "
                    "than the 28th).");
        }
    }

    if (!dealtwith)
        r.dealtwithdate = blankdate;
    else if (period == tperiod::daily)
        r.dealtwithdate = today;
    else if (r.dealtwithdate == blankdate)
        r.dealtwithdate = now;
    return outcome;
}

std::vector<std::string> aftersavewarnings(double now, bool wasnew, bool enabled) {
    std::vector<std::string> messages;
    if (now < daynumber(2003, 7, 13)) messages.push_back("Warning: the current system date is incorrect");
    if (wasnew && !enabled) messages.push_back("Warning: the reminder is not enabled.");
    return messages;
}

}  // namespace quillory
