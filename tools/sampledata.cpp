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
    int daysfromtoday;  // the start date, relative to today
    int yearsback;      // for the yearly kinds: how many years before
    tperiod period;
    int noticedays;
    const char* url;
};

}  // namespace

int main(int argc, char** argv) {
    int y = 0, m = 0, d = 0;
    if (argc != 3 || std::sscanf(argv[2], "%d-%d-%d", &y, &m, &d) != 3) {
        std::cerr << "Usage: quillory-sampledata FILE YYYY-MM-DD\n";
        return 1;
    }
    const int today = daynumber(y, m, d);
    const Sample samples[] = {
        {"Mum's birthday", 2, 58, tperiod::yearly, 7, ""},
        {"Car insurance renewal", 5, 1, tperiod::yearly, 14, "https://www.example.org/renew"},
        {"Council tax", -27, 0, tperiod::monthly, 3, ""},
        {"Put the bins out", -6, 0, tperiod::weekly, 1, ""},
        {"Dentist check-up", 0, 0, tperiod::onceonly, 2, ""},
        {"Water the plants", -1, 0, tperiod::everythreedays, 0, ""},
        {"Wedding anniversary", 19, 12, tperiod::yearly, 10, ""},
        {"Boiler service", 40, 1, tperiod::yearly, 21, ""},
        {"Book club", 9, 0, tperiod::thirdweekdayeachmonth, 3, ""},
        {"Pay the window cleaner", -20, 0, tperiod::everyfourweeks, 2, ""},
        {"Passport expires", 210, 0, tperiod::onceonly, 90, ""},
    };
    ReminderTable table;
    for (const Sample& s : samples) {
        treminder r{};
        setfieldtext(r.name, s.name);
        const civildate c = civilofday(today + s.daysfromtoday);
        r.date = daynumber(c.year - s.yearsback, c.month, c.day);
        r.period = static_cast<std::uint8_t>(s.period);
        r.noticedays = s.noticedays;
        r.enabled = 1;
        setfieldtext(r.url, s.url);
        table.append(r);
    }
    TerminalDialogs dialogs(std::cerr);
    DurableFileReplacer files;
    return writefile(table, argv[1], files, dialogs) ? 0 : 2;
}
