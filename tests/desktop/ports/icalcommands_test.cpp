// The iCalendar commands through their module, loaded on first use, and the lookup of the modules.
#include "desktop/ports/icalcommands.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QProcess>
#include <string>

#include "desktop/ports/icalmodule.h"
#include "desktop/ports/modulepath.h"
#include "engine/ports/clock.h"
#include "engine/record/simplelocale.h"
#include "engine/store/datafileaccess.h"
#include "platform/durablefile.h"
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
    commands.exportreminders(table, "/nonexistent/reminders.dat", 46000, {}, dialogs);
    EXPECT_TRUE(commands.loaded());
    EXPECT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_TRUE(dialogs.texts().empty());

    IcalCommands without("/nonexistent/quillory-ical.so");
    DurableFileReplacer files;
    FixedClock clock(46000.5);
    std::filesystem::path datafile = "/nonexistent/reminders.dat";
    const DataFileAccess data{table, datafile, clock, files, dialogs};
    without.importfile(data, SimpleLocale{}, [] { FAIL() << "nothing was imported"; });
    without.exportreminders(table, "/nonexistent/reminders.dat", 46000, {}, dialogs);
    EXPECT_FALSE(without.loaded());
    EXPECT_EQ(dialogs.prompts.size(), 1u) << "no file dialog without the module";
    EXPECT_EQ(dialogs.texts(), (Names{missing, missing}));
    EXPECT_EQ(dialogs.shown.back().detail, "/nonexistent/quillory-ical.so");
    // Publishing checks the address through the module as well.
    EXPECT_EQ(without.addressproblem("https://calendar.example.org/"),
              "Quillory cannot load /nonexistent/quillory-ical.so");
    EXPECT_EQ(commands.addressproblem("https://calendar.example.org/"), "");
    EXPECT_EQ(commands.addressproblem("ftp://calendar.example.org/"),
              "the calendar's address must begin with https://");
}

TEST(IcalCommands, TheModuleRefusesAProgramOfAnotherVersion) {
    QLibrary module(QString::fromStdString(modulepath("quillory-ical.so").string()));
    const auto entry = reinterpret_cast<IcalModuleEntry>(module.resolve(icalmoduleentry));
    ASSERT_NE(entry, nullptr) << module.errorString().toStdString();
    EXPECT_NE(entry(QUILLORY_VERSION), nullptr);
    EXPECT_EQ(entry("3.35"), nullptr);
}

// The reason for the modules: the program starts without loading libical, libcurl or Qt's SVG library.
TEST(IcalCommands, TheProgramStartsWithoutLibicalLibcurlOrTheSvgLibrary) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_TRACE_LOADED_OBJECTS", "1");  // the dynamic loader lists what it loads, and ends
    program.setProcessEnvironment(env);
    program.start(QDir(QCoreApplication::applicationDirPath()).filePath("quillory"), {});
    ASSERT_TRUE(program.waitForFinished(10000));
    const std::string loaded = program.readAllStandardOutput().toStdString();
    ASSERT_NE(loaded.find("libQt6Widgets.so"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libical"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libQt6Svg"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libcurl"), std::string::npos) << loaded;
}

TEST(ModulePath, BesideTheProgramFirstThenTheInstalledOne) {
    TempFolder temp;
    const std::filesystem::path bin = temp / "bin";
    const std::filesystem::path beside = bin / "m.so";
    const std::filesystem::path installed = bin / QUILLORY_MODULES_FROM_BIN / "m.so";
    std::filesystem::create_directories(installed.parent_path());
    EXPECT_EQ(modulepath(bin, "m.so"), beside) << "neither there";
    testing::writebytes(installed, "");
    EXPECT_EQ(modulepath(bin, "m.so"), installed);
    testing::writebytes(beside, "");
    EXPECT_EQ(modulepath(bin, "m.so"), beside);
}

}  // namespace
}  // namespace quillory
