#include "engine/check/checkcycle.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "engine/ports/clock.h"
#include "engine/record/dates.h"
#include "engine/schedule/anniversary.h"

namespace quillory {

namespace {

int roundhalfeven(double x) {
    return static_cast<int>(std::nearbyint(x));
}

}  // namespace

void collectdue(DueRule& rule, const ReminderTable& table, const Clock& clock) {
    rule.numdue = 0;
    for (int i = 1; i <= table.numreminders; ++i) rule.needtoremind(i, clock.now());
}

void sortduelist(DueRule& rule) {
    const int n = rule.numdue;
    int gap = n;
    while (gap > 1) {
        gap /= 2;
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (int j = 1; j <= n - gap; ++j) {
                if (rule.due(j + gap).days < rule.due(j).days) {
                    std::swap(rule.due(j), rule.due(j + gap));
                    swapped = true;
                }
            }
        }
    }
}

std::string fallsduetext(const tdueentry& entry, const LocaleFormats& locale) {
    const int d = entry.days;
    auto weekday = [&](double date) { return locale.dayname(dayofweek(wholeday(date))); };
    if (d == -1) return "(OVERDUE by 1 day: " + locale.shortdate(entry.lastduedate) + ")";
    if (d < -1)
        return "(OVERDUE by " + std::to_string(-static_cast<long long>(d)) +
               " days: " + weekday(entry.lastduedate) + " " + locale.shortdate(entry.lastduedate) + ")";
    if (d == 0) return "(Today: " + locale.shortdate(entry.duedate) + ")";
    if (d == 1) return "(Tomorrow: " + locale.shortdate(entry.duedate) + ")";
    return "(in " + std::to_string(d) + " days: " + weekday(entry.duedate) + " " +
           locale.shortdate(entry.duedate) + ")";
}

bool coversscreen(const ScreenRect& window, int screenwidth, int screenheight) {
    return window.top < 10 && window.left < 10 && window.right > screenwidth - 10 &&
           window.bottom > screenheight - 10;
}

Presentation choosepresentation(bool uselist, int numdue) {
    if (!uselist && numdue < 10) return numdue > 0 ? Presentation::singlewindows : Presentation::nothing;
    return numdue > 0 ? Presentation::listwindow : Presentation::nothing;
}

void markdealtwith(ReminderTable& table, int item, double today) {
    assert(item >= 1 && item <= table.numreminders);
    table[item].dealtwithdate = wholeday(today);
    table[item].pendingdealwith = 0;
}

std::string remindercaption(int n, int m) {
    return "Reminder (" + std::to_string(n) + " of " + std::to_string(m) + ")";
}

std::string doubleampersands(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        out += ch;
        if (ch == '&') out += '&';
    }
    return out;
}

namespace listwindow {

int height(int numdue) {
    const int h = (numdue + 1) * (rowheight + 1) + 130;
    return h < minimumheight ? minimumheight : h;
}

Point placement(Size screen, Size window, Corner corner) {
    if (corner == Corner::bottomright)
        return {screen.width - window.width - 40, screen.height - window.height - 40};
    return {(screen.width - window.width) / 2, (screen.height - window.height) / 2};
}

std::array<int, 4> columnwidths(int gridwidth, int scrollallowance) {
    const int c1 = roundhalfeven(gridwidth * 0.37);
    const int c2 = roundhalfeven(gridwidth * 0.08);
    const int c3 = roundhalfeven(gridwidth * 0.12);
    return {gridwidth - (c1 + c2 + c3) - scrollallowance, c1, c2, c3};
}

}  // namespace listwindow

bool linkpresent(std::string_view text) {
    return !isblank(text);
}

std::string linkletters(const tdueentry& entry) {
    std::string s;
    if (linkpresent(fieldtext(entry.url))) s += "u  ";
    if (linkpresent(fieldtext(entry.filename))) s += "f  ";
    if (linkpresent(fieldtext(entry.email))) s += "e  ";
    if (!s.empty() && s.back() == ' ') s.pop_back();
    if (!s.empty()) s.insert(s.begin(), ' ');
    return s;
}

char chooselinkletter(std::string_view labeltext, int x, int labelwidth) {
    std::string letters;
    for (char ch : labeltext)
        if (ch != ' ') letters += ch;
    switch (letters.size()) {
        case 1:
            return letters[0];
        case 2:
            return x > labelwidth / 2 ? letters[1] : letters[0];
        case 3: {
            const int d = labelwidth / 3;
            if (x < d - 3) return letters[0];
            if (x > 2 * d - 5) return letters[2];
            return letters[1];
        }
        default:
            return 0;
    }
}

std::string linkhint(char letter) {
    switch (letter) {
        case 'u':
            return "URL";
        case 'f':
            return "File";
        case 'e':
            return "Email";
        default:
            return {};
    }
}

std::string linkofletter(const tdueentry& entry, char letter) {
    switch (letter) {
        case 'u':
            return fieldtext(entry.url);
        case 'f':
            return fieldtext(entry.filename);
        case 'e':
            return fieldtext(entry.email);
        default:
            return {};
    }
}

}  // namespace quillory
