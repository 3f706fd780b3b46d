// Writes a data file of sample reminders around a given day, for the screenshots
// of the README: quillory-sampledata FILE YYYY-MM-DD.
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/record/dates.h"
#include "engine/record/reminder.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "platform/terminaldialogs.h"

namespace {

using namespace quillory;

struct Sample {
    const char* name;
    int daysFromToday;  // the start date, relative to today
    int yearsBack;      // for the yearly kinds: how many years before
    Period period;
    int noticeDays;
    const char* url;
};

}  // namespace

int main(int argc, char** argv) {
    int y = 0, m = 0, d = 0;
    if (argc != 3 || std::sscanf(argv[2], "%d-%d-%d", &y, &m, &d) != 3) {
        std::cerr << "Usage: quillory-sampledata FILE YYYY-MM-DD\n";
        return 1;
    }
    const int today = dayNumber(y, m, d);
    const Sample samples[] = {
        {"Mum's birthday", 2, 58, Period::Yearly, 7, ""},
        {"Car insurance renewal", 5, 1, Period::Yearly, 14, "https://www.example.org/renew"},
        {"Council tax", -27, 0, Period::Monthly, 3, ""},
        {"Put the bins out", -6, 0, Period::Weekly, 1, ""},
        {"Dentist check-up", 0, 0, Period::OnceOnly, 2, ""},
        {"Water the plants", -1, 0, Period::EveryThreeDays, 0, ""},
        {"Wedding anniversary", 19, 12, Period::Yearly, 10, ""},
        {"Boiler service", 40, 1, Period::Yearly, 21, ""},
        {"Book club", 9, 0, Period::ThirdWeekdayEachMonth, 3, ""},
        {"Pay the window cleaner", -20, 0, Period::EveryFourWeeks, 2, ""},
        {"Passport expires", 210, 0, Period::OnceOnly, 90, ""},
    };
    ReminderTable table;
    for (const Sample& s : samples) {
        Reminder r{};
        setFieldText(r.name, s.name);
        const CivilDate c = civilOfDay(today + s.daysFromToday);
        r.date = dayNumber(c.year - s.yearsBack, c.month, c.day);
        r.period = static_cast<std::uint8_t>(s.period);
        r.noticeDays = s.noticeDays;
        r.enabled = 1;
        setFieldText(r.url, s.url);
        table.append(r);
    }
    TerminalDialogs dialogs(std::cerr);
    DurableFileReplacer files;
    return writeFile(table, argv[1], files, dialogs) ? 0 : 2;
}
