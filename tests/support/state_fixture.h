// The store and page fixtures over a whole program state, for the desktop's
// windows and commands, which take the state.
#pragma once

#include <filesystem>
#include <string>

#include "desktop/app/programstate.h"
#include "support/pagefixture.h"
#include "support/store_fixture.h"

namespace quillory::testing {

// A program state over a temporary data folder.
struct StateStoreFixture {
    StateStoreFixture() { state.flags.datafilepath = folder / "reminders.dat"; }

    TempFolder folder;
    ScriptedDialogs dialogs;
    FixedClock clock{daynumber(2024, 3, 5) + 0.5};
    SimpleLocale locale;
    ProgramState state{dialogs, clock, locale};

    const std::filesystem::path& datafile() const { return state.flags.datafilepath; }
};

// A program state with the page tests' clock and locale, the data file and the
// program's folder in a temporary folder.
struct StatePageFixture {
    explicit StatePageFixture(const char* localename = "en-GB", int y = 2026, int m = 12, int d = 24)
        : locale(*namedlocale(localename)), clock(daynumber(y, m, d) + 0.4), state(dialogs, clock, locale) {
        std::filesystem::create_directories(folder / "program");
        state.flags.datafilepath = folder / "reminders.dat";
        state.flags.exefolder = folder / "program";
    }

    treminder& add(const std::string& name, int y, int m, int d, tperiod period, int noticedays = 0) {
        return addreminder(state.table, name, y, m, d, period, noticedays);
    }

    ScriptedDialogs dialogs;
    SimpleLocale locale;
    FixedClock clock;
    ProgramState state;
    TempFolder folder;
};

}  // namespace quillory::testing
