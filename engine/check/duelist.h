// The check over the whole table and the pure parts of presenting its result:
// the order of the due list, the falls-due texts, the full-screen test and the
// numbers of the list window. No window code lives here.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/record/reminder.h"
#include "engine/schedule/duerule.h"

namespace quillory {

class Clock;
class LocaleFormats;

// Empties the due list and asks the rule about every reminder in table order,
// reading the clock anew for every call, as a check does.
void collectDue(DueRule& rule, const ReminderTable& table, const Clock& clock);

// Sorts due entries 1..numDue by days, ascending, with the shell sort the
// pop-ups have always used: entries with equal days end in the order this
// particular sort leaves them, which is not their original order.
void sortDueList(DueRule& rule);

// "(Today: 24/12/2026)", "(in 3 days: Sunday 27/12/2026)", "(OVERDUE by 1 day: ...)" and so on,
// in Windows-1252 like the locale's names.
std::string fallsDueText(const DueEntry& entry, const LocaleFormats& locale);

// A window's rectangle in screen pixels; right and bottom lie just outside it.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// True when the rectangle reaches within 10 pixels of every edge of a screen of that size.
bool coversScreen(const ScreenRect& window, int screenWidth, int screenHeight);

// How a check shows its due reminders.
enum class Presentation { Nothing, SingleWindows, ListWindow };
Presentation choosePresentation(bool useList, int numDue);

// Marks reminder item as dealt with on the day of today, as a tick in a pop-up does.
void markDealtWith(ReminderTable& table, int item, double today);

// "Reminder (2 of 5)".
std::string reminderCaption(int n, int m);

// Every "&" doubled, so that a label shows it instead of underlining the next letter.
std::string doubleAmpersands(std::string_view s);

// The list window's numbers, in pixels at design size.
namespace listWindow {

constexpr int designWidth = 847;
constexpr int designHeight = 293;
constexpr int minimumHeight = 260;
constexpr int minimumWidth = 570;
constexpr int rowHeight = 22;
constexpr int maxRows = 60;

// (numDue + 1) rows of the grid's row height plus a line, and 130 for the rest, at least the minimum.
int height(int numDue);

struct Point {
    int left = 0;
    int top = 0;
};
struct Size {
    int width = 0;
    int height = 0;
};
enum class Corner { Centre, BottomRight };
// Centred on the screen, or 40 pixels in from its bottom right corner.
Point placement(Size screen, Size window, Corner corner);

// The four column widths for a grid width: 37%, 8% and 12% for the last three, the rest less 14 for the
// first.
std::array<int, 4> columnWidths(int gridWidth, int scrollAllowance = 14);

}  // namespace listWindow

// A link is present when its text is not blank.
bool linkPresent(std::string_view text);

// "", " u ", " u  e ", " u  f  e " ...: one letter per link that is present, for the Links column.
std::string linkLetters(const DueEntry& entry);

// The letter of a links label under the pointer, x pixels from the label's left edge of width labelWidth;
// 0 when the label shows no letter.
char chooseLinkLetter(std::string_view labelText, int x, int labelWidth);

// The hint for a letter: "URL", "File" or "Email".
std::string linkHint(char letter);

// The entry's link for a letter, or empty.
std::string linkOfLetter(const DueEntry& entry, char letter);

}  // namespace quillory
