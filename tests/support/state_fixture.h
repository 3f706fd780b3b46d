// The store and page fixtures over a whole program state, for the desktop's
// windows and commands, which take the state.
#pragma once

#include <filesystem>
#include <string>

#include "desktop/state/programstate.h"
#include "support/pagefixture.h"
#include "support/store_fixture.h"

namespace quillory::testing {

// A program state over a temporary data folder.
struct StateStoreFixture {
    StateStoreFixture() { state.flags.dataFilePath = folder / "reminders.dat"; }

    TempFolder folder;
    ScriptedDialogs dialogs;
    FixedClock clock{dayNumber(2024, 3, 5) + 0.5};
    SimpleLocale locale;
    ProgramState state{dialogs, clock, locale};

    const std::filesystem::path& dataFile() const { return state.flags.dataFilePath; }
};

// A program state with the page tests' clock and locale, the data file and the
// program's folder in a temporary folder.
struct StatePageFixture {
    explicit StatePageFixture(const char* localeName = "en-GB", int y = 2026, int m = 12, int d = 24)
        : locale(*namedLocale(localeName)), clock(dayNumber(y, m, d) + 0.4), state(dialogs, clock, locale) {
        std::filesystem::create_directories(folder / "program");
        state.flags.dataFilePath = folder / "reminders.dat";
        state.flags.exeFolder = folder / "program";
    }

    Reminder& add(const std::string& name, int y, int m, int d, Period period, int noticeDays = 0) {
        return addReminder(state.table, name, y, m, d, period, noticeDays);
    }

    ScriptedDialogs dialogs;
    SimpleLocale locale;
    FixedClock clock;
    ProgramState state;
    TempFolder folder;
};

}  // namespace quillory::testing
