// What the pages are made from, for the page tests: a fixed clock, a fixed locale,
// a temporary folder holding the data file and the program's folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/pages/sources.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "support/reminder_builder.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory::testing {

// The lines of a page joined as the pages write them, CR LF after each.
inline std::string pageLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// A page split into its lines (without the CR LF).
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "the page does not end with CR LF";
    return lines;
}

// Appends an enabled reminder to table and returns it for further settings.
inline Reminder& addReminder(ReminderTable& table, const std::string& name, int y, int m, int d,
                             Period period, int noticeDays = 0) {
    EXPECT_TRUE(table.append(enabledReminder(name, dayNumber(y, m, d), period, noticeDays)));
    return table[table.numReminders()];
}

struct PageFixture {
    explicit PageFixture(const char* localeName = "en-GB", int y = 2026, int m = 12, int d = 24)
        : locale(*namedLocale(localeName)), clock(dayNumber(y, m, d) + 0.4) {
        std::filesystem::create_directories(exeFolder);
    }

    Reminder& add(const std::string& name, int y, int m, int d, Period period, int noticeDays = 0) {
        return addReminder(table, name, y, m, d, period, noticeDays);
    }
    PageSources sources() { return {table, rule, locale, clock, exeFolder}; }

    ScriptedDialogs dialogs;
    SimpleLocale locale;
    FixedClock clock;
    ReminderTable table;
    DueRule rule{table};
    TempFolder folder;
    std::filesystem::path dataFilePath = folder / "reminders.dat";
    std::filesystem::path exeFolder = folder / "program";
};

}  // namespace quillory::testing
