// The programs installed into a fresh prefix, as a package puts them: they run from
// prefix/bin and find the files they read in prefix/share/quillory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/reminder_builder.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::readFile;
using testing::runProgram;
using testing::TempFolder;

namespace fs = std::filesystem;

TEST(Installed, TheProgramsRunFromAFreshPrefixAndFindTheirFiles) {
    TempFolder temp;
    const fs::path prefix = temp / "prefix";
    const std::string install = "'" QUILLORY_CMAKE "' --install '" QUILLORY_BUILD_DIR "' --prefix '" +
                                prefix.string() + "' >'" + (temp / "install.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << readFile(temp / "install.log");
    const std::string cli = (prefix / "bin/quillory-cli").string();
    ASSERT_TRUE(fs::exists(prefix / "share/quillory/bell.wav"));
    ASSERT_TRUE(fs::exists(prefix / "share/quillory/reminder help.html"));
    ASSERT_FALSE(fs::exists(prefix / "bin/gmarble.jpg"));

    EXPECT_EQ(runProgram(temp, cli, "--version").out, "quillory-cli " QUILLORY_VERSION "\n");

    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ReminderTable table;
    table.append(testing::enabledReminder("Rent", dayNumber(2026, 1, 1), Period::Monthly, 3));
    ASSERT_TRUE(writeFile(table, temp / "reminders.dat", files, dialogs));
    const testing::CliResult page = runProgram(temp, cli,
                                               "--data '" + (temp / "reminders.dat").string() +
                                                   "' calendar --month 2026-12 --picture marble --out '" +
                                                   (temp / "calendar.html").string() + "'");
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_NE(readFile(temp / "calendar.html")
                  .find(" background=\"" + (prefix / "share/quillory/gmarble.jpg").string() + "\""),
              std::string::npos);

#ifdef QUILLORY_HAVE_ICAL
    // The iCalendar commands load their modules from the installed lib/quillory, not from the build.
    for (const char* module : {"quillory-ical.so", "quillory-caldav.so"}) {
        ASSERT_TRUE(fs::exists(prefix / "bin" / QUILLORY_MODULES_FROM_BIN / module)) << module;
        ASSERT_FALSE(fs::exists(prefix / "bin" / module)) << module;
    }
    const testing::CliResult ics = runProgram(temp, cli,
                                              "--data '" + (temp / "reminders.dat").string() +
                                                  "' ics --out '" + (temp / "reminders.ics").string() + "'");
    ASSERT_EQ(ics.status, 0) << ics.err;
    EXPECT_NE(readFile(temp / "reminders.ics").find("BEGIN:VEVENT"), std::string::npos);
#endif

    // The window program answers these before it looks for a display, and ends.
    const std::string program = (prefix / "bin/quillory").string();
    if (!fs::exists(program)) GTEST_SKIP() << "built without the window program";
    // The modules it loads on first use, where it looks for them from its installed folder.
    for (const char* module :
         {"quillory-sound.so", "quillory-keychain.so", "quillory-ical.so", "quillory-caldav.so"})
        EXPECT_TRUE(fs::exists(prefix / "bin" / QUILLORY_MODULES_FROM_BIN / module)) << module;
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
    const testing::CliResult version = runProgram(temp, program, "--version", noDisplay);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "quillory " QUILLORY_VERSION "\n");
    const testing::CliResult help = runProgram(temp, program, "--help", noDisplay);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("  -c -m "), std::string::npos) << help.out;
}

}  // namespace
}  // namespace quillory
