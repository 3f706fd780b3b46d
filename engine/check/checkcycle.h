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
void collectdue(DueRule& rule, const ReminderTable& table, const Clock& clock);

// Sorts due entries 1..numdue by days, ascending, with the shell sort the
// pop-ups have always used: entries with equal days end in the order this
// particular sort leaves them, which is not their original order.
void sortduelist(DueRule& rule);

// "(Today: 24/12/2026)", "(in 3 days: Sunday 27/12/2026)", "(OVERDUE by 1 day: ...)" and so on,
// in Windows-1252 like the locale's names.
std::string fallsduetext(const tdueentry& entry, const LocaleFormats& locale);

// A window's rectangle in screen pixels; right and bottom lie just outside it.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// True when the rectangle reaches within 10 pixels of every edge of a screen of that size.
bool coversscreen(const ScreenRect& window, int screenwidth, int screenheight);

// How a check shows its due reminders.
enum class Presentation { nothing, singlewindows, listwindow };
Presentation choosepresentation(bool uselist, int numdue);

// Marks reminder item as dealt with on the day of today, as a tick in a pop-up does.
void markdealtwith(ReminderTable& table, int item, double today);

// "Reminder (2 of 5)".
std::string remindercaption(int n, int m);

// Every "&" doubled, so that a label shows it instead of underlining the next letter.
std::string doubleampersands(std::string_view s);

// The list window's numbers, in pixels at design size.
namespace listwindow {

constexpr int designwidth = 847;
constexpr int designheight = 293;
constexpr int minimumheight = 260;
constexpr int minimumwidth = 570;
constexpr int rowheight = 22;
constexpr int maxrows = 60;

// (numdue + 1) rows of the grid's row height plus a line, and 130 for the rest, at least the minimum.
int height(int numdue);

struct Point {
    int left = 0;
    int top = 0;
};
struct Size {
    int width = 0;
    int height = 0;
};
enum class Corner { centre, bottomright };
// Centred on the screen, or 40 pixels in from its bottom right corner.
Point placement(Size screen, Size window, Corner corner);

// The four column widths for a grid width: 37%, 8% and 12% for the last three, the rest less 14 for the
// first.
std::array<int, 4> columnwidths(int gridwidth, int scrollallowance = 14);

}  // namespace listwindow

// A link is present when its text is not blank.
bool linkpresent(std::string_view text);

// "", " u ", " u  e ", " u  f  e " ...: one letter per link that is present, for the Links column.
std::string linkletters(const tdueentry& entry);

// The letter of a links label under the pointer, x pixels from the label's left edge of width labelwidth;
// 0 when the label shows no letter.
char chooselinkletter(std::string_view labeltext, int x, int labelwidth);

// The hint for a letter: "URL", "File" or "Email".
std::string linkhint(char letter);

// The entry's link for a letter, or empty.
std::string linkofletter(const tdueentry& entry, char letter);

}  // namespace quillory
