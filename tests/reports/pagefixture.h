// A small program state for the page tests: a fixed clock, a fixed locale, a
// temporary folder holding the data file and the program's folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/programstate.h"
#include "store/dates.h"
#include "store/simplelocale.h"
#include "support/scripted_dialogs.h"

namespace quillory::testing {

inline std::string readfile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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

struct PageFixture {
    explicit PageFixture(const char* localename = "en-GB", int y = 2026, int m = 12, int d = 24)
        : locale(*namedlocale(localename)), clock(daynumber(y, m, d) + 0.4), state(dialogs, clock, locale) {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("quillory-pages-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "program");
        state.flags.datafilepath = folder / "reminders.dat";
        state.flags.exefolder = folder / "program";
    }
    ~PageFixture() { std::filesystem::remove_all(folder); }

    // Appends an enabled reminder and returns it for further settings.
    treminder& add(const std::string& name, int y, int m, int d, tperiod period, int noticedays = 0) {
        treminder r{};
        setfieldtext(r.name, name);
        r.date = daynumber(y, m, d);
        r.period = static_cast<std::uint8_t>(period);
        r.noticedays = noticedays;
        r.enabled = 1;
        EXPECT_TRUE(state.table.append(r));
        return state.table[state.table.numreminders];
    }

    ScriptedDialogs dialogs;
    SimpleLocale locale;
    FixedClock clock;
    ProgramState state;
    std::filesystem::path folder;
};

}  // namespace quillory::testing
