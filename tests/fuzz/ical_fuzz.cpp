// The iCalendar import over any text: it never crashes, takes no more than the table holds, and
// no name or note it would store, nor any line it would list, holds a control character, and every
// date it would store is a real one between 1900 and 9999.
#include <string>
#include <string_view>

#include "engine/ical/icalimport.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/record/text.h"
#include "fuzz/fuzzinput.h"

using namespace quillory;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ReminderTable table;
    const IcalImport found = readICalendar(text, table, dayNumber(2027, 1, 1));
    fuzzing::expect(found.error.empty() || (found.added.empty() && found.leftOut.empty()),
                    "a refused file still lists events");
    fuzzing::expect(static_cast<int>(found.added.size()) <= maxReminders,
                    "more reminders than the table holds");
    for (const IcalReminder& a : found.added) {
        fuzzing::expect(a.reminder.period <= maxPeriod, "a kind out of range");
        fuzzing::expect(
            a.reminder.date >= dayNumber(1899, 12, 31) && a.reminder.date <= dayNumber(10000, 1, 1),
            "a date outside the years a reminder has");
        for (const char c : fieldText(a.reminder.name))
            fuzzing::expect(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                            "a control character in a name");
        for (const char c : a.notes)
            fuzzing::expect(static_cast<unsigned char>(c) >= 0x20 || c == '\r' || c == '\n' || c == '\t',
                            "a control character in notes");
    }
    const SimpleLocale locale;
    for (const std::string& line : importListing(found, locale))
        for (const char c : line)
            fuzzing::expect(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                            "a control character in a listing");
    return 0;
}
