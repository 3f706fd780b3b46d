// A second client on the same calendar: vdirsyncer keeps a folder of events in step with a Xandikos
// calendar, and khal (with edits in that folder, as khal's own editor writes them) changes it, while
// quillory-cli sync keeps the list in step. What khal renames, moves, re-alarms, makes and deletes
// reaches the list after one sync, a conflict keeps both versions, and khal sees the list's events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/reminder_builder.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"
#include "support/xandikos.h"

namespace quillory {
namespace {

using testing::TempFolder;
using testing::XandikosServer;

bool installed(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

struct SecondClient {
    TempFolder temp;
    XandikosServer server{temp};
    std::filesystem::path dataFile = temp / "reminders.dat";
    std::filesystem::path folder = temp / "vdir";
    ReminderTable table;
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;

    bool ready() {
        if (!server.start()) return false;
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(temp / "status");
        testing::writeBytes(temp / "vdirsyncer.conf",
                            "[general]\nstatus_path = \"" + (temp / "status").string() +
                                "/\"\n[pair quillory]\na = \"local\"\nb = \"remote\"\ncollections = null\n"
                                "conflict_resolution = \"b wins\"\n[storage local]\ntype = \"filesystem\"\n"
                                "path = \"" +
                                folder.string() +
                                "/\"\nfileext = \".ics\"\n[storage remote]\ntype = \"caldav\"\n"
                                "url = \"" +
                                server.collection() + "\"\n");
        testing::writeBytes(
            temp / "khal.conf",
            "[calendars]\n[[reminders]]\npath = " + folder.string() +
                "/\n[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\n"
                "longdateformat = %Y-%m-%d\ndatetimeformat = %Y-%m-%d %H:%M\n"
                "longdatetimeformat = %Y-%m-%d %H:%M\n[default]\ndefault_calendar = reminders\n");
        return run("vdirsyncer", "-c '" + (temp / "vdirsyncer.conf").string() + "' discover").status == 0;
    }
    testing::CliResult run(const std::string& program, const std::string& arguments) {
        return testing::runProgram(temp, program, arguments,
                                   "HOME='" + temp.path().string() + "' XDG_DATA_HOME='" +
                                       (temp / "data").string() + "' XDG_CONFIG_HOME='" +
                                       (temp / "config").string() + "' LANG=C.UTF-8 ");
    }
    void vdirsyncer() {
        const auto done = run("vdirsyncer", "-c '" + (temp / "vdirsyncer.conf").string() + "' sync");
        ASSERT_EQ(done.status, 0) << done.out << done.err;
    }
    testing::CliResult khal(const std::string& arguments) {
        return run("khal", "-c '" + (temp / "khal.conf").string() + "' " + arguments);
    }
    testing::CliResult sync() {
        return testing::runCli(temp, "--data '" + dataFile.string() + "' --today 2026-01-15 sync --url " +
                                         server.collection() + " --user anna");
    }
    // The event file of the folder whose SUMMARY is name.
    std::filesystem::path fileOf(const std::string& name) {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            for (const char* end : {"\r\n", "\n"})  // the folder's files may end their lines either way
                if (testing::readFile(entry.path()).find("SUMMARY:" + name + end) != std::string::npos)
                    return entry.path();
        ADD_FAILURE() << name << " is not in the folder";
        return {};
    }
    // An edit in the folder: the line that starts with what replaced.
    void edit(const std::string& name, const std::string& what, const std::string& line) {
        const std::filesystem::path file = fileOf(name);
        std::string text = testing::readFile(file);
        const std::size_t at = text.find("\n" + what) + 1;
        ASSERT_NE(at, 0u) << what;
        const bool crlf = text.find("\r\n") != std::string::npos;
        text.replace(at, text.find('\n', at) + 1 - at, line + (crlf ? "\r\n" : "\n"));
        testing::writeBytes(file, text);
    }
    const Reminder* find(const std::string& name) {
        for (const Reminder& r : table)
            if (fieldText(r.name) == name) return &r;
        return nullptr;
    }
    void load() {
        table = ReminderTable();
        ASSERT_TRUE(readReminders(table, dataFile).accepted);
    }
};

TEST(CaldavKhal, WhatKhalChangesThroughVdirsyncerReachesTheListAndAConflictKeepsBoth) {
    if (!testing::xandikosinstalled() || !installed("vdirsyncer") || !installed("khal"))
        GTEST_SKIP() << "xandikos, vdirsyncer and khal are not installed (setup.sh installs them)";
    SecondClient c;
    ASSERT_TRUE(c.ready());
    const char* names[] = {"Dentist", "Tax return", "Rent", "Gym", "Car service"};
    for (int k = 0; k < 5; ++k) {
        c.table.append(testing::enabledReminder(names[k], dayNumber(2026, 2 + k, 10), Period::Yearly, 3));
        c.table[k + 1].id = static_cast<std::uint16_t>(1001 + k);
    }
    ASSERT_TRUE(writeFile(c.table, c.dataFile, c.files, c.dialogs));
    ASSERT_EQ(c.sync().status, 0);
    c.vdirsyncer();

    c.edit("Dentist", "SUMMARY:", "SUMMARY:Dentist Dr Olsen");
    c.edit("Tax return", "DTSTART", "DTSTART;VALUE=DATE:20260415");
    c.edit("Rent", "TRIGGER", "TRIGGER:-P6DT15H");
    std::filesystem::remove(c.fileOf("Gym"));
    const auto made = c.khal("new 2026-03-01 Plants");
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    c.vdirsyncer();
    const auto in = c.sync();
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(in.out, "From the calendar: 3 changed, 1 new, 1 deleted; to the calendar: nothing\n");
    c.load();
    EXPECT_TRUE(c.find("Dentist Dr Olsen"));
    ASSERT_TRUE(c.find("Tax return"));
    EXPECT_EQ(wholeDay(c.find("Tax return")->date), dayNumber(2026, 4, 15));
    ASSERT_TRUE(c.find("Rent"));
    EXPECT_EQ(c.find("Rent")->noticeDays, 7);
    EXPECT_FALSE(c.find("Gym"));
    ASSERT_TRUE(c.find("Plants"));
    EXPECT_EQ(wholeDay(c.find("Plants")->date), dayNumber(2026, 3, 1));

    // Both sides rename the car service: the list keeps its name, the calendar's is kept beside it,
    // and khal sees both.
    c.edit("Car service", "SUMMARY:", "SUMMARY:Car MOT");
    c.vdirsyncer();
    for (Reminder& r : c.table)
        if (fieldText(r.name) == "Car service") setFieldText(r.name, "Car service and tyres");
    ASSERT_TRUE(writeFile(c.table, c.dataFile, c.files, c.dialogs));
    const auto both = c.sync();
    ASSERT_EQ(both.status, 0) << both.err;
    c.load();
    EXPECT_TRUE(c.find("Car service and tyres"));
    EXPECT_TRUE(c.find("Car MOT (changed on the calendar)"));
    c.vdirsyncer();
    const auto listed = c.khal("list 2026-01-01 730d");
    EXPECT_NE(listed.out.find("Car service and tyres"), std::string::npos) << listed.out << listed.err;
    EXPECT_NE(listed.out.find("Car MOT (changed on the calendar)"), std::string::npos) << listed.out;
    EXPECT_EQ(c.sync().out, "From the calendar: nothing; to the calendar: nothing\n");
}

}  // namespace
}  // namespace quillory
