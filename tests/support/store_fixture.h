// The pieces of the data file commands over a temporary data folder, for tests
// of the commands that read and write files beside the data file.
#pragma once

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/ports/clock.h"
#include "engine/record/dates.h"
#include "engine/record/reminder.h"
#include "engine/record/simplelocale.h"
#include "engine/store/datafileaccess.h"
#include "platform/durablefile.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory::testing {

struct StoreFixture {
    TempFolder folder;
    ScriptedDialogs dialogs;
    FixedClock clock{dayNumber(2024, 3, 5) + 0.5};
    SimpleLocale locale;
    DurableFileReplacer files;
    ReminderTable table;
    std::filesystem::path dataFilePath = folder / "reminders.dat";

    DataFileAccess access() { return {table, dataFilePath, clock, files, dialogs}; }
    const std::filesystem::path& dataFile() const { return dataFilePath; }
};

// A reminder with the given name and id, otherwise the sample reminder.
inline Reminder namedReminder(const std::string& name, std::uint16_t id) {
    Reminder r = sampleReminder();
    setFieldText(r.name, name);
    r.id = id;
    return r;
}

inline ReminderTable tableOf(std::initializer_list<std::string> names) {
    ReminderTable table;
    std::uint16_t id = 1001;
    for (const auto& n : names) table.append(namedReminder(n, id++));
    table.restartIdsAfter(static_cast<std::uint16_t>(id - 1));
    return table;
}

// The names of the table's records, in table order.
inline std::vector<std::string> namesOf(const ReminderTable& table) {
    std::vector<std::string> names;
    for (const Reminder& r : table) names.push_back(fieldText(r.name));
    return names;
}

// Noon UTC of a day as a file time: the same local date in every time zone within 12 hours of UTC.
inline std::filesystem::file_time_type fileTimeOfDay(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    const sys_time<seconds> noon = sys_days{year{y} / month{m} / day{d}} + hours{12};
    return file_clock::from_sys(noon);
}

}  // namespace quillory::testing
