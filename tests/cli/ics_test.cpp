// quillory-cli ics, run as a process: the engine's iCalendar text for the days asked for.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>

#include "engine/ical/icalexport.h"
#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/loadedlibraries.h"
#include "support/reminder_builder.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::readFile;
using testing::runCli;
using testing::TempFolder;

// The moment of the export is the only line that differs from one run to the next.
std::string withoutStamp(const std::string& text) {
    return std::regex_replace(text, std::regex("DTSTAMP:[0-9TZ]+\r\n"), "");
}

TEST(IcsCommand, WritesTheEnginesCalendarForTheDaysAskedFor) {
    TempFolder temp;
    const auto dataFile = temp / "reminders.dat";
    ReminderTable table;
    table.append(testing::enabledReminder("Bins", dayNumber(2025, 3, 15), Period::EveryThreeDays, 1));
    table[1].nearestWeekday = 1;  // a list of dates, so the span shows
    table.append(testing::enabledReminder("Mum's birthday", dayNumber(1950, 12, 27), Period::Yearly, 7));
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, dataFile, files, dialogs));
    const std::chrono::sys_seconds stamp{};
    const std::string data = "--data " + testing::quotedarg(dataFile) + " --today 2025-06-01 ";
    const struct {
        std::string arguments;
        int from, days;
    } cases[] = {
        {"ics --from 2025-07-10 --days 30 --out ", dayNumber(2025, 7, 10), 30},
        {"ics --out ", dayNumber(2025, 6, 1), 730},
    };
    for (const auto& c : cases) {
        const auto out = temp / "reminders.ics";
        const auto r = runCli(temp, data + c.arguments + testing::quotedarg(out));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(withoutStamp(readFile(out)),
                  withoutStamp(iCalendar(table, dataFile, c.from, c.days, stamp)))
            << c.arguments;
    }

    const struct {
        std::string arguments;
        int status;
    } errors[] = {
        {data + "ics", 1},
        {data + "ics --days 0 --out x.ics", 1},
        {data + "ics --from 2025-02-30 --out x.ics", 1},
        {"--data " + testing::quotedarg(temp / "missing.dat") + " ics --out x.ics", 2},
        {data + "ics --out " + testing::quotedarg(temp / "no" / "such" / "x.ics"), 3},
    };
    for (const auto& e : errors) {
        const auto r = runCli(temp, e.arguments);
        EXPECT_EQ(r.status, e.status) << e.arguments;
        EXPECT_NE(r.err, "") << e.arguments;
    }
}

TEST(ImportIcsCommand, ListsWhatItAddsAndWritesOnlyWithoutDryRun) {
    TempFolder temp;
    const auto dataFile = temp / "reminders.dat";
    ReminderTable table;
    table.append(testing::enabledReminder("Christmas", dayNumber(2003, 12, 25), Period::Yearly, 9));
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, dataFile, files, dialogs));
    const std::string before = readFile(dataFile);
    const auto ics = temp / "other.ics";
    testing::writeBytes(ics,
                        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
                        "BEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:20250101T000000Z\r\nDTSTART;VALUE=DATE:19800415\r\n"
                        "RRULE:FREQ=YEARLY\r\nSUMMARY:Anna's birthday\r\nEND:VEVENT\r\n"
                        "BEGIN:VEVENT\r\nUID:2\r\nDTSTAMP:20250101T000000Z\r\nDTSTART;VALUE=DATE:20251225\r\n"
                        "RRULE:FREQ=YEARLY\r\nSUMMARY:Christmas\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    const std::string data = "--data " + testing::quotedarg(dataFile) + " ";
    const std::string listing =
        "To be added:\n  Anna's birthday (Yearly, from 15/04/1980)\n"
        "Left out:\n  Christmas: a reminder of that name is already in the list\n";

    auto r = runCli(temp, data + "import-ics " + testing::quotedarg(ics) + " --dry-run");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, listing);
    EXPECT_EQ(readFile(dataFile), before);

    testing::writeBytes(temp / "not.ics", "\"Name\",\"Date\"\r\n");
    for (const std::string& arguments : {data + "import-ics " + testing::quotedarg(temp / "not.ics"),
                                         data + "import-ics " + testing::quotedarg(temp / "missing.ics")}) {
        r = runCli(temp, arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_NE(r.err, "") << arguments;
    }
    EXPECT_EQ(runCli(temp, data + "import-ics").status, 1);
    EXPECT_EQ(readFile(dataFile), before);

    r = runCli(temp, data + "import-ics " + testing::quotedarg(ics));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, listing);
    ReminderTable after;
    ASSERT_TRUE(readReminders(after, dataFile).accepted);
    ASSERT_EQ(after.numReminders(), 2);
    EXPECT_EQ(fieldText(after[2].name), "Anna's birthday");
    EXPECT_EQ(after[2].date, dayNumber(1980, 4, 15));
    EXPECT_EQ(periodOf(after[2]), Period::Yearly);

    // A line out of place is said once in the listing's words; nothing of libical's reaches the terminal.
    testing::writeBytes(
        temp / "stray.ics",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:1\r\n"
        "DTSTART;VALUE=DATE:20270101\r\nEND:VALARM\r\nSUMMARY:A\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    r = runCli(temp, data + "import-ics " + testing::quotedarg(temp / "stray.ics") + " --dry-run");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "To be added:\n  A (Once only, from 01/01/2027)\n"
              "The file has 2 END lines without a BEGIN before them, passed over.\n");

    // A data file not there yet, or still empty, starts the list; a missing folder is named.
    testing::writeBytes(temp / "empty.dat", "");
    for (const char* name : {"new.dat", "empty.dat"}) {
        r = runCli(temp,
                   "--data " + testing::quotedarg(temp / name) + " import-ics " + testing::quotedarg(ics));
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        ReminderTable started;
        ASSERT_TRUE(readReminders(started, temp / name).accepted) << name;
        ASSERT_EQ(started.numReminders(), 2) << name;
        EXPECT_EQ(fieldText(started[1].name), "Anna's birthday");
        EXPECT_EQ(fieldText(started[2].name), "Christmas");
    }
    r = runCli(temp, "--data " + testing::quotedarg(temp / "no" / "new.dat") + " import-ics " +
                         testing::quotedarg(ics));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no such data file"), std::string::npos) << r.err;
}

// libical and the ICU it pulls in are the iCalendar module's, libcurl and GnuTLS the calendar server's:
// quillory-cli needs none of them at its start, an export maps the first module only, and publish
// both. LD_DEBUG=files has the loader name every object it maps, also those loaded while the program
// runs.
TEST(IcalModule, OnlyTheIcalendarCommandsMapLibicalIcuOrLibcurl) {
    const std::string startup = testing::startupLibraries(testing::cliPath().string());
    ASSERT_NE(startup.find("libstdc++"), std::string::npos) << startup;
    TempFolder temp;
    ReminderTable table;
    table.append(testing::enabledReminder("Rent", dayNumber(2026, 1, 1), Period::Monthly, 3));
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, temp / "reminders.dat", files, dialogs));
    const std::string data = "--data " + testing::quotedarg(temp / "reminders.dat") + " ";
    const auto lookAhead = runCli(
        temp, data + "lookahead --from 2026-01-01 --days 366 --out " + testing::quotedarg(temp / "page.html"),
        "LD_DEBUG=files ");
    ASSERT_EQ(lookAhead.status, 0);
    ASSERT_NE(lookAhead.err.find("file=libstdc++"), std::string::npos) << lookAhead.err;
    const auto help = runCli(temp, "--help", "LD_DEBUG=files ");
    ASSERT_EQ(help.status, 0);
    for (const char* library :
         {"libical", "libicu", "libcurl", "libgnutls", "quillory-ical", "quillory-caldav"}) {
        EXPECT_EQ(startup.find(library), std::string::npos) << library << "\n" << startup;
        EXPECT_EQ(help.err.find(library), std::string::npos) << library << "\n" << help.err;
        EXPECT_EQ(lookAhead.err.find(library), std::string::npos) << library << "\n" << lookAhead.err;
    }

    const auto ics =
        runCli(temp, data + "ics --out " + testing::quotedarg(temp / "r.ics"), "LD_DEBUG=files ");
    ASSERT_EQ(ics.status, 0);
    for (const char* library : {"libical", "quillory-ical.so"})
        EXPECT_NE(ics.err.find(library), std::string::npos) << library << "\n" << ics.err;
    for (const char* library : {"libcurl", "libgnutls", "quillory-caldav.so"})
        EXPECT_EQ(ics.err.find(library), std::string::npos) << library << "\n" << ics.err;

    // Nothing listens on port 9: the publish fails, after loading both modules.
    testing::writeBytes(temp / "password", "secret\n");
    const auto publish = runCli(temp,
                                data + "publish --url http://127.0.0.1:9/cal/ --user anna --password-file " +
                                    testing::quotedarg(temp / "password"),
                                "LD_DEBUG=files ");
    EXPECT_EQ(publish.status, 4);
    for (const char* library : {"libical", "quillory-ical.so", "libcurl", "quillory-caldav.so"})
        EXPECT_NE(publish.err.find(library), std::string::npos) << library << "\n" << publish.err;
}

// Without a module beside it or installed for it, each command that needs it says so in one line and
// ends before it reads or writes anything; the other commands do not miss it.
TEST(IcalModule, WithoutItTheIcalendarCommandsSaySoAndWriteNothing) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "bin");
    const std::filesystem::path cli = temp / "bin/quillory-cli";
    std::filesystem::copy_file(testing::cliPath(), cli);
    ReminderTable table;
    table.append(testing::enabledReminder("Rent", dayNumber(2026, 1, 1), Period::Monthly, 3));
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    const auto dataFile = temp / "reminders.dat";
    ASSERT_TRUE(writeFile(table, dataFile, files, dialogs));
    const std::string before = readFile(dataFile);
    testing::writeBytes(temp / "other.ics",
                        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:1\r\n"
                        "DTSTAMP:20250101T000000Z\r\nDTSTART;VALUE=DATE:19800415\r\nRRULE:FREQ=YEARLY\r\n"
                        "SUMMARY:Anna\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    testing::writeBytes(temp / "password", "secret\n");
    const auto listing = [&temp] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path()))
            names.insert(entry.path().lexically_relative(temp.path()).string());
        return names;
    };
    std::set<std::string> present = listing();
    present.insert("stderr.txt");  // runProgram's
    const std::string data = "--data " + testing::quotedarg(dataFile) + " ";
    const auto message = [&temp](const std::string& what, const std::string& module) {
        return "quillory-cli: " + what + " are not available: cannot load " +
               (temp / "bin" / module).string() + " or " +
               (temp / "bin" / QUILLORY_MODULES_FROM_BIN / module).lexically_normal().string() + "\n";
    };
    const std::string server =
        "--url http://127.0.0.1:9/cal/ --user anna --password-file " + testing::quotedarg(temp / "password");
    const std::string ics = "ics --out " + testing::quotedarg(temp / "r.ics");
    const std::string noIcal = message("the iCalendar commands", "quillory-ical.so");
    for (const std::string& command : {ics, "import-ics " + testing::quotedarg(temp / "other.ics"),
                                       "publish " + server, "sync " + server}) {
        const auto r = testing::runProgram(temp, cli.string(), data + command);
        EXPECT_EQ(r.status, 5) << command;
        EXPECT_EQ(r.err, noIcal) << command;
        EXPECT_EQ(r.out, "") << command;
    }
    EXPECT_EQ(listing(), present) << "nothing written";
    EXPECT_EQ(readFile(dataFile), before);

    // With the iCalendar module alone, the export runs; publish and sync miss the calendar server's.
    std::filesystem::copy_file(testing::cliPath().parent_path() / "quillory-ical.so",
                               temp / "bin/quillory-ical.so");
    present.insert("bin/quillory-ical.so");
    const std::string noCalDav = message("the calendar server commands", "quillory-caldav.so");
    for (const std::string& command : {"publish " + server, "sync " + server}) {
        const auto r = testing::runProgram(temp, cli.string(), data + command);
        EXPECT_EQ(r.status, 5) << command;
        EXPECT_EQ(r.err, noCalDav) << command;
        EXPECT_EQ(r.out, "") << command;
    }
    EXPECT_EQ(listing(), present) << "nothing written";
    EXPECT_EQ(readFile(dataFile), before);
    const auto exported = testing::runProgram(temp, cli.string(), data + ics);
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_NE(readFile(temp / "r.ics").find("BEGIN:VEVENT"), std::string::npos);

    const auto page = testing::runProgram(
        temp, cli.string(),
        data + "lookahead --from 2026-01-01 --days 30 --out " + testing::quotedarg(temp / "p.html"));
    EXPECT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(testing::runProgram(temp, cli.string(), "ics --help").status, 0);
}

}  // namespace
}  // namespace quillory
