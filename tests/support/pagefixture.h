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
inline std::string pagelines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// A page split into its lines (without the CR LF).
inline std::vector<std::string> splitlines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "the page does not end with CR LF";
    return lines;
}

// Appends an enabled reminder to table and returns it for further settings.
inline treminder& addreminder(ReminderTable& table, const std::string& name, int y, int m, int d,
                              tperiod period, int noticedays = 0) {
    EXPECT_TRUE(table.append(enabledreminder(name, daynumber(y, m, d), period, noticedays)));
    return table[table.numreminders];
}

struct PageFixture {
    explicit PageFixture(const char* localename = "en-GB", int y = 2026, int m = 12, int d = 24)
        : locale(*namedlocale(localename)), clock(daynumber(y, m, d) + 0.4) {
        std::filesystem::create_directories(exefolder);
    }

    treminder& add(const std::string& name, int y, int m, int d, tperiod period, int noticedays = 0) {
        return addreminder(table, name, y, m, d, period, noticedays);
    }
    PageSources sources() { return {table, rule, locale, clock, exefolder}; }

    ScriptedDialogs dialogs;
    SimpleLocale locale;
    FixedClock clock;
    ReminderTable table;
    DueRule rule{table};
    TempFolder folder;
    std::filesystem::path datafilepath = folder / "reminders.dat";
    std::filesystem::path exefolder = folder / "program";
};

}  // namespace quillory::testing
