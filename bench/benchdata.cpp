// quillory-benchdata: the table the comparison script measures, written twice: as reminders.dat and as
// the same reminders in Remind's language. Only kinds whose occurrences both programs work out alike are
// made: once only, yearly, monthly, every n weeks, every n days, the n-th weekday of every month and of
// one month a year, and the last weekday of every month and of one month a year.
//
//   quillory-benchdata --out FOLDER --year YYYY [--count N] [--seed N]
//
// FOLDER gets reminders.dat, reminders.rem, hidden/reminders.dat (the same table with every reminder
// hidden, so that a check works through all of it and shows nothing) and due/reminders.dat (the same
// reminders made daily and shown, so that a check lists every one of them).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/record/dates.h"
#include "engine/record/reminder.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "platform/terminaldialogs.h"

namespace quillory {
namespace {

const char* const monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const dayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};  // dayOfWeek 1..7

const char* const subjects[] = {"Dentist",    "Bins out",  "Team meeting", "Car service",  "Gas meter",
                                "Plants",     "Library",   "Gym",          "Piano lesson", "Vet",
                                "Windows",    "Book club", "Pay invoice",  "Call home",    "Backup disks",
                                "Tax return", "Insurance", "Boiler check", "Haircut",      "Recycling"};
const char* const people[] = {"Mum", "Dad", "Anna", "Tom", "Grandma", "Uncle Bill", "Priya", "Kenji"};

// What a reminder is in Remind's terms besides its start: the words after REM up to the notice.
struct Made {
    Reminder record{};
    std::string remind;  // e.g. "Mon 8 Mar" or "15 Mar 2026 *14"
};

class Maker {
public:
    Maker(int year, unsigned seed) : year_(year), random_(seed) {}

    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(int percent) { return between(1, 100) <= percent; }

    // A day from the first of year y0 to the last of year y1.
    int dayIn(int y0, int y1) { return between(dayNumber(y0, 1, 1), dayNumber(y1, 12, 31)); }

    Made make(int serial) {
        Made m;
        Reminder& r = m.record;
        r.enabled = 1;
        r.noticeDays = between(0, 14);
        bool money = chance(10);
        std::string name = subjects[between(0, std::size(subjects) - 1)];
        const int kind = between(0, 8);
        switch (kind) {
            case 0: {  // once only, in the year before, the year or the year after
                r.period = static_cast<std::uint8_t>(Period::OnceOnly);
                r.date = dayIn(year_ - 1, year_ + 1);
                r.nearestWeekday = chance(25);
                m.remind = startWords(static_cast<int>(r.date));
                break;
            }
            case 1: {  // yearly, started in an earlier year; some birthdays and anniversaries
                r.period = static_cast<std::uint8_t>(Period::Yearly);
                r.nearestWeekday = chance(25);
                // Up to the 26th, so that a weekend shift stays inside its month.
                const CivilDate c{between(year_ - 60, year_ - 1), between(1, 12), between(1, 26)};
                r.date = dayNumber(c.year, c.month, c.day);
                if (chance(30))
                    name = std::string(people[between(0, std::size(people) - 1)]) + "'s birthday";
                else if (chance(15))
                    name = "Wedding anniversary";
                m.remind = std::to_string(c.day) + " " + monthNames[c.month - 1];
                break;
            }
            case 2: {  // monthly, started in an earlier year
                r.period = static_cast<std::uint8_t>(Period::Monthly);
                r.nearestWeekday = chance(25);
                const CivilDate c{between(year_ - 10, year_ - 1), between(1, 12), between(1, 26)};
                r.date = dayNumber(c.year, c.month, c.day);
                money = chance(40);
                m.remind = std::to_string(c.day);
                break;
            }
            case 3: {  // every 1 to 4 weeks, from a start up to half a year ahead
                const int weeks = between(1, 4);
                const Period kinds[] = {Period::Weekly, Period::Fortnightly, Period::EveryThreeWeeks,
                                        Period::EveryFourWeeks};
                r.period = static_cast<std::uint8_t>(kinds[weeks - 1]);
                r.nearestWeekday = chance(25);
                r.date = between(dayNumber(year_ - 20, 1, 1), dayNumber(year_, 6, 30));
                m.remind = startWords(static_cast<int>(r.date)) + " *" + std::to_string(7 * weeks);
                break;
            }
            case 4: {  // every 2 to 6 days
                const int n = between(2, 6);
                r.period = static_cast<std::uint8_t>(static_cast<int>(Period::EveryTwoDays) + n - 2);
                r.date = between(dayNumber(year_ - 20, 1, 1), dayNumber(year_, 6, 30));
                m.remind = startWords(static_cast<int>(r.date)) + " *" + std::to_string(n);
                break;
            }
            case 5:    // the n-th weekday of every month: the start gives only the weekday
            case 6: {  // the n-th weekday of the start's month
                const bool eachMonth = kind == 5;
                const int n = between(1, 4);
                const int base =
                    static_cast<int>(eachMonth ? Period::FirstWeekdayEachMonth : Period::FirstWeekdayInMonth);
                r.period = static_cast<std::uint8_t>(base + n - 1);
                r.date = dayIn(year_ - 30, year_ + 1);
                const CivilDate c = civilOfDay(static_cast<int>(r.date));
                m.remind = std::string(dayNames[dayOfWeek(static_cast<int>(r.date)) - 1]) + " " +
                           std::to_string(1 + 7 * (n - 1));
                if (!eachMonth) m.remind += std::string(" ") + monthNames[c.month - 1];
                break;
            }
            case 7:     // the last weekday of every month
            default: {  // the last weekday of the start's month
                const bool eachMonth = kind == 7;
                r.period = static_cast<std::uint8_t>(eachMonth ? Period::LastDayNameEachMonth
                                                               : Period::LastDayNameInMonth);
                r.date = dayIn(year_ - 20, year_ - 1);
                const CivilDate c = civilOfDay(static_cast<int>(r.date));
                // The first such weekday of the next month, seven days back.
                m.remind = std::string(dayNames[dayOfWeek(static_cast<int>(r.date)) - 1]) + " 1";
                if (!eachMonth) m.remind += std::string(" ") + monthNames[c.month % 12];
                m.remind += " --7";
                break;
            }
        }
        if (money) name += (chance(20) ? " +$" : " $") + std::to_string(between(5, 900));
        // A tag of its own lets the script match the two programs' lines one to one.
        char tag[16];
        std::snprintf(tag, sizeof tag, " r%04d", serial);
        name += tag;
        setFieldText(r.name, name);
        r.forceDealWith = chance(20);
        r.hide = chance(5);
        if (chance(10)) r.dealtWithDate = dayIn(year_ - 1, year_ - 1);
        if (chance(8)) setFieldText(r.url, "www.example.com/item" + std::to_string(serial));
        if (chance(4)) setFieldText(r.fileName, "notes/item" + std::to_string(serial) + ".txt");
        if (chance(6)) setFieldText(r.email, "someone" + std::to_string(serial) + "@example.com");
        r.id = static_cast<std::uint16_t>(1001 + serial);
        return m;
    }

private:
    static std::string startWords(int day) {
        const CivilDate c = civilOfDay(day);
        return std::to_string(c.day) + " " + monthNames[c.month - 1] + " " + std::to_string(c.year);
    }

    int year_;
    std::mt19937 random_;
};

int run(int argc, char** argv) {
    std::filesystem::path out;
    int year = 0, count = maxReminders;
    unsigned seed = 14;
    for (int k = 1; k + 1 < argc; k += 2) {
        const std::string option = argv[k], value = argv[k + 1];
        if (option == "--out")
            out = value;
        else if (option == "--year")
            year = std::atoi(value.c_str());
        else if (option == "--count")
            count = std::atoi(value.c_str());
        else if (option == "--seed")
            seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    }
    if (out.empty() || year < 1900 || count < 1 || count > maxReminders) {
        std::cerr << "Usage: quillory-benchdata --out FOLDER --year YYYY [--count N] [--seed N]\n";
        return 1;
    }
    std::filesystem::create_directories(out / "hidden");
    std::filesystem::create_directories(out / "due");
    Maker maker(year, seed);
    ReminderTable table;
    std::ofstream rem(out / "reminders.rem", std::ios::binary);
    rem << "# " << count << " reminders; the same as reminders.dat\n";
    for (int k = 1; k <= count; ++k) {
        const Made m = maker.make(k);
        table.append(m.record);
        const Reminder& r = m.record;
        std::string line = "REM " + m.remind;
        if (r.noticeDays > 0) line += " +" + std::to_string(r.noticeDays);
        if (r.nearestWeekday) line += " OMIT Sat Sun AFTER";
        rem << line << " MSG " << fieldText(r.name) << "\n";
    }
    table[1].alarm = 0;
    TerminalDialogs dialogs(std::cerr);
    DurableFileReplacer files;
    if (!writeFile(table, out / "reminders.dat", files, dialogs)) return 2;
    for (Reminder& r : table) r.hide = 1;
    if (!writeFile(table, out / "hidden" / "reminders.dat", files, dialogs)) return 2;
    for (Reminder& r : table) {
        r.hide = 0;
        r.enabled = 1;
        r.period = static_cast<std::uint8_t>(Period::Daily);
        r.nearestWeekday = 0;
        r.forceDealWith = 0;             // no alarm: the list alone is measured
        r.date = dayNumber(2000, 1, 1);  // daily since then: due on any day the script runs
    }
    if (!writeFile(table, out / "due" / "reminders.dat", files, dialogs)) return 2;
    return rem ? 0 : 2;
}

}  // namespace
}  // namespace quillory

int main(int argc, char** argv) {
    return quillory::run(argc, argv);
}
