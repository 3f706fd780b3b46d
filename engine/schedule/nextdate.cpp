#include "engine/schedule/nextdate.h"

#include "engine/record/dates.h"

namespace quillory {

namespace {

// numerator / denominator (both positive) to the nearest whole number, a half to the even one.
int roundhalfeven(long long numerator, long long denominator) {
    const long long q = numerator / denominator;
    const long long twice = 2 * (numerator % denominator);
    if (twice > denominator || (twice == denominator && q % 2 == 1)) return static_cast<int>(q + 1);
    return static_cast<int>(q);
}

// A number of tenths in the shortest general format: "1", "1.1".
std::string tenths(int n, char decimalseparator) {
    std::string s = std::to_string(n / 10);
    if (n % 10 != 0) {
        s += decimalseparator;
        s += static_cast<char>('0' + n % 10);
    }
    return s;
}

constexpr int statusblanks = 28;

}  // namespace

std::string spantext(int days, const LocaleFormats& locale) {
    if (days < 7) return {};
    const int weeks = roundhalfeven(10LL * days, 7);  // in tenths
    if (weeks <= 520) {
        const std::string s = tenths(weeks, locale.decimalseparator());
        return " = " + s + (s == "1" ? " wk" : " wks");
    }
    const int years = roundhalfeven(10LL * days, 364);  // a year of 364 days, in tenths
    return " = " + tenths(years, locale.decimalseparator()) + (years / 10 == 1 ? " yr" : " yrs");
}

DueLabel duelabel(int count) {
    if (count <= 0) return {"- No reminders are current -", DueLabelColour::gray};
    return {
        "- " + std::to_string(count) + (count == 1 ? " reminder is current -" : " reminders are current -"),
        DueLabelColour::green};
}

DueLabel reminderduelabel(DueRule& rule, std::span<const int> listindices, double now) {
    int count = 0;
    for (const int i : listindices) {
        const treminder& r = rule.table()[i];
        if (r.enabled && rule.needtoremind(i, now) && !r.hide) ++count;
    }
    return duelabel(count);
}

NextDate nextdatereading(DueRule& rule, int i, double now) {
    if (!rule.table()[i].enabled) return {NextDate::State::notenabled};
    rule.needtoremind(i, now);
    const int next = wholeday(rule.nextduedate);
    const int today = wholeday(now);
    // A blank date (no further occurrence) lies before any today too.
    if (next < today) return {NextDate::State::passed, 0, rule.nextduedate};
    return {NextDate::State::upcoming, next - today, rule.nextduedate};
}

std::string selectedremindermessage(DueRule& rule, int i, double now, const LocaleFormats& locale) {
    const NextDate next = nextdatereading(rule, i, now);
    const treminder& r = rule.table()[i];
    switch (next.state) {
        case NextDate::State::notenabled:
            return "Selected reminder is not enabled";
        case NextDate::State::passed: {
            std::string msg = "Date for selected reminder has past";
            if (r.forcedealwith && r.pendingdealwith && r.dealtwithdate == blankdate)
                msg += " (and needs to be be dealt with)";
            return msg;
        }
        case NextDate::State::upcoming:
            break;
    }
    const int k = next.days;
    const std::string day = k == 0 ? "Today" : locale.dayname(dayofweek(wholeday(next.date)));
    std::string msg = "Next date for selected reminder is: " + day + " " + locale.shortdate(next.date) +
                      " (in " + std::to_string(k) + " day" + (k == 1 ? "" : "s") + spantext(k, locale) + ")";
    if (periodof(r) == tperiod::onceonly) {
        // A once-only reminder has no "next" date: "Date for selected reminder is: ..."
        msg.erase(0, 5);
        msg[0] = 'D';
    }
    return msg;
}

std::string statusprefix(double now, const LocaleFormats& locale) {
    return "   " + locale.dayname(dayofweek(wholeday(now))) + "  ";
}

std::string statustext(double now, std::string_view message, const LocaleFormats& locale) {
    return statusprefix(now, locale) + locale.shortdate(now) + std::string(statusblanks, ' ') +
           std::string(message);
}

std::string fitstatustext(std::string text, int available,
                          const std::function<int(std::string_view)>& width) {
    const std::size_t p = text.find("      ");
    if (p == std::string::npos) return text;
    while (available < width(text) && p < text.size() && text[p] == ' ') text.erase(p, 1);
    return text;
}

}  // namespace quillory
