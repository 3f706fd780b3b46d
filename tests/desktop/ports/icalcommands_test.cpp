// The iCalendar commands through their module, loaded on first use.
#include "desktop/ports/icalcommands.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <string>

#include "engine/ports/clock.h"
#include "engine/record/simplelocale.h"
#include "engine/store/datafileaccess.h"
#include "platform/durablefile.h"
#include "support/loadedlibraries.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::ScriptedDialogs;
using testing::TempFolder;
using Names = std::vector<std::string>;

const std::string missing = "The iCalendar commands are not available: Quillory cannot load its module.";

TEST(IcalCommands, LoadTheModuleWhenFirstRunAndSayWhenItIsMissing) {
    ReminderTable table;
    ScriptedDialogs dialogs;
    IcalCommands commands;
    EXPECT_FALSE(commands.loaded());
    dialogs.files = {""};
    commands.exportReminders(table, "/nonexistent/reminders.dat", 46000, {}, dialogs);
    EXPECT_TRUE(commands.loaded());
    EXPECT_FALSE(commands.calDavLoaded()) << "an export needs no HTTP client";
    EXPECT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_TRUE(dialogs.texts().empty());

    IcalCommands without("/nonexistent/quillory-ical.so", "/nonexistent/quillory-caldav.so");
    DurableFileReplacer files;
    FixedClock clock(46000.5);
    std::filesystem::path dataFile = "/nonexistent/reminders.dat";
    const DataFileAccess data{table, dataFile, clock, files, dialogs};
    without.importFile(data, SimpleLocale{}, [] { FAIL() << "nothing was imported"; });
    without.exportReminders(table, "/nonexistent/reminders.dat", 46000, {}, dialogs);
    EXPECT_FALSE(without.loaded());
    EXPECT_EQ(dialogs.prompts.size(), 1u) << "no file dialog without the module";
    EXPECT_EQ(dialogs.texts(), (Names{missing, missing}));
    EXPECT_EQ(dialogs.shown.back().detail, "/nonexistent/quillory-ical.so");
    // Syncing checks the address through the calendar server's module.
    EXPECT_EQ(without.addressProblem("https://calendar.example.org/"),
              "Quillory cannot load /nonexistent/quillory-caldav.so");
    EXPECT_EQ(commands.addressProblem("https://calendar.example.org/"), "");
    EXPECT_TRUE(commands.calDavLoaded());
    EXPECT_EQ(commands.addressProblem("ftp://calendar.example.org/"),
              "the calendar's address must begin with https://");
}

// The reason for the modules: the program starts without loading libical, libcurl or Qt's SVG library.
TEST(IcalCommands, TheProgramStartsWithoutLibicalLibcurlOrTheSvgLibrary) {
    const std::string loaded = testing::startupLibraries(
        QDir(QCoreApplication::applicationDirPath()).filePath("quillory").toStdString());
    ASSERT_NE(loaded.find("libQt6Widgets.so"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libical"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libQt6Svg"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libcurl"), std::string::npos) << loaded;
}

}  // namespace
}  // namespace quillory
