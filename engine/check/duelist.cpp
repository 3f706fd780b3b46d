#include "engine/check/duelist.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "engine/ports/clock.h"
#include "engine/record/dates.h"
#include "engine/schedule/anniversary.h"

namespace quillory {

namespace {

int roundHalfEven(double x) {
    return static_cast<int>(std::nearbyint(x));
}

}  // namespace

void collectDue(DueRule& rule, const ReminderTable& table, const Clock& clock) {
    rule.numDue = 0;
    for (int i = 1; i <= table.numReminders; ++i) rule.needToRemind(i, clock.now());
}

void sortDueList(DueRule& rule) {
    const int n = rule.numDue;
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

std::string fallsDueText(const DueEntry& entry, const LocaleFormats& locale) {
    const int d = entry.days;
    auto weekday = [&](double date) { return locale.dayName(dayOfWeek(wholeDay(date))); };
    if (d == -1) return "(OVERDUE by 1 day: " + locale.shortDate(entry.lastDueDate) + ")";
    if (d < -1)
        return "(OVERDUE by " + std::to_string(-static_cast<long long>(d)) +
               " days: " + weekday(entry.lastDueDate) + " " + locale.shortDate(entry.lastDueDate) + ")";
    if (d == 0) return "(Today: " + locale.shortDate(entry.dueDate) + ")";
    if (d == 1) return "(Tomorrow: " + locale.shortDate(entry.dueDate) + ")";
    return "(in " + std::to_string(d) + " days: " + weekday(entry.dueDate) + " " +
           locale.shortDate(entry.dueDate) + ")";
}

bool coversScreen(const ScreenRect& window, int screenWidth, int screenHeight) {
    return window.top < 10 && window.left < 10 && window.right > screenWidth - 10 &&
           window.bottom > screenHeight - 10;
}

Presentation choosePresentation(bool useList, int numDue) {
    if (!useList && numDue < 10) return numDue > 0 ? Presentation::SingleWindows : Presentation::Nothing;
    return numDue > 0 ? Presentation::ListWindow : Presentation::Nothing;
}

void markDealtWith(ReminderTable& table, int item, double today) {
    assert(item >= 1 && item <= table.numReminders);
    table[item].dealtWithDate = wholeDay(today);
    table[item].pendingDealWith = 0;
}

std::string reminderCaption(int n, int m) {
    return "Reminder (" + std::to_string(n) + " of " + std::to_string(m) + ")";
}

std::string doubleAmpersands(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        out += ch;
        if (ch == '&') out += '&';
    }
    return out;
}

namespace listWindow {

int height(int numDue) {
    const int h = (numDue + 1) * (rowHeight + 1) + 130;
    return h < minimumHeight ? minimumHeight : h;
}

Point placement(Size screen, Size window, Corner corner) {
    if (corner == Corner::BottomRight)
        return {screen.width - window.width - 40, screen.height - window.height - 40};
    return {(screen.width - window.width) / 2, (screen.height - window.height) / 2};
}

std::array<int, 4> columnWidths(int gridWidth, int scrollAllowance) {
    const int c1 = roundHalfEven(gridWidth * 0.37);
    const int c2 = roundHalfEven(gridWidth * 0.08);
    const int c3 = roundHalfEven(gridWidth * 0.12);
    return {gridWidth - (c1 + c2 + c3) - scrollAllowance, c1, c2, c3};
}

}  // namespace listWindow

bool linkPresent(std::string_view text) {
    return !isBlank(text);
}

std::string linkLetters(const DueEntry& entry) {
    std::string s;
    if (linkPresent(fieldText(entry.url))) s += "u  ";
    if (linkPresent(fieldText(entry.fileName))) s += "f  ";
    if (linkPresent(fieldText(entry.email))) s += "e  ";
    if (!s.empty() && s.back() == ' ') s.pop_back();
    if (!s.empty()) s.insert(s.begin(), ' ');
    return s;
}

char chooseLinkLetter(std::string_view labelText, int x, int labelWidth) {
    std::string letters;
    for (char ch : labelText)
        if (ch != ' ') letters += ch;
    switch (letters.size()) {
        case 1:
            return letters[0];
        case 2:
            return x > labelWidth / 2 ? letters[1] : letters[0];
        case 3: {
            const int d = labelWidth / 3;
            if (x < d - 3) return letters[0];
            if (x > 2 * d - 5) return letters[2];
            return letters[1];
        }
        default:
            return 0;
    }
}

std::string linkHint(char letter) {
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

std::string linkOfLetter(const DueEntry& entry, char letter) {
    switch (letter) {
        case 'u':
            return fieldText(entry.url);
        case 'f':
            return fieldText(entry.fileName);
        case 'e':
            return fieldText(entry.email);
        default:
            return {};
    }
}

}  // namespace quillory
