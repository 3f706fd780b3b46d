// quillory-cli import-ics and the notes of the reminders it adds: written only once the data file
// holds their reminders, never lost without a word, never left for a reminder the file lacks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "engine/store/notes.h"
#include "engine/store/notesbatch.h"
#include "platform/durablefile.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::readFile;
using testing::runCli;
using testing::TempFolder;

namespace fs = std::filesystem;

// An iCalendar file of count yearly events, each with a description, which becomes its notes.
std::string calendarWithNotes(int count) {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n";
    for (int k = 0; k < count; ++k)
        text += "BEGIN:VEVENT\r\nUID:" + std::to_string(k) +
                "\r\nDTSTAMP:20250101T000000Z\r\nDTSTART;VALUE=DATE:20250315\r\nRRULE:FREQ=YEARLY\r\n"
                "SUMMARY:Event " +
                std::to_string(k) + "\r\nDESCRIPTION:Notes of event " + std::to_string(k) +
                "\r\nEND:VEVENT\r\n";
    return text + "END:VCALENDAR\r\n";
}

// A data file of one reminder, the table before each import.
void writeOneReminder(const fs::path& dataFile) {
    ReminderTable table;
    table.append(sampleReminder());
    table[1].id = 1001;
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, dataFile, files, dialogs));
}

TEST(ImportIcsNotes, ANotesFolderThatIsAFileIsReportedWithStatus3) {
    TempFolder temp;
    const fs::path dataFile = temp / "reminders.dat";
    writeOneReminder(dataFile);
    testing::writeBytes(temp / "notes", "not a folder");
    testing::writeBytes(temp / "two.ics", calendarWithNotes(2));

    const auto r = runCli(temp, "--data " + testing::quotedarg(dataFile) + " import-ics " +
                                    testing::quotedarg(temp / "two.ics"));
    EXPECT_EQ(r.status, 3);
    const std::string folder = (temp / "notes").string();
    EXPECT_EQ(r.err, "quillory-cli: cannot write the notes of \"Event 0\" in " + folder +
                         "\nquillory-cli: cannot write the notes of \"Event 1\" in " + folder + "\n");
    // The reminders themselves are added; the file in the way is left as it was.
    ReminderTable after;
    ASSERT_TRUE(readReminders(after, dataFile).accepted);
    EXPECT_EQ(after.numReminders(), 3);
    EXPECT_EQ(readFile(temp / "notes"), "not a folder");
}

// import-ics killed at random moments, before, while and after it writes: once the next start has
// settled what the kill left, every notes file is named for a reminder of the data file (so none can
// attach to a reminder added later) and every reminder the import added has its notes.
TEST(ImportIcsNotes, AnImportKilledAtAnyMomentLeavesNoNotesWithoutTheirReminder) {
    TempFolder temp;
    const fs::path ics = temp / "many.ics";
    constexpr int events = 150;
    testing::writeBytes(ics, calendarWithNotes(events));
    const fs::path dataFile = temp / "data" / "reminders.dat";
    const std::string cli = testing::cliPath().string(), data = dataFile.string(), file = ics.string();

    std::mt19937 random(20270102);
    std::uniform_int_distribution<int> delay(0, 150000);  // microseconds: a whole import takes about 100 ms
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int killedWhileWritingNotes = 0, runs = 0;
    for (; runs < 100 && std::chrono::steady_clock::now() < deadline; ++runs) {
        fs::remove_all(dataFile.parent_path());
        fs::create_directories(dataFile.parent_path());
        writeOneReminder(dataFile);
        // Everything the child needs is made before the fork.
        std::vector<std::string> arguments = {cli, "--data", data, "import-ics", file};
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        ReminderTable after;
        ASSERT_TRUE(readReminders(after, dataFile).accepted) << "run " << runs;
        std::error_code none;
        for (const auto& entry : fs::directory_iterator(notesFolder(dataFile), none))
            killedWhileWritingNotes +=
                entry.path().extension() == ".ready" || entry.path().extension() == ".staged";
        // What the next start does with what the kill left.
        DurableFileReplacer files;
        finishPendingNotes(after, dataFile, files);
        std::set<std::string> held;
        for (const Reminder& r : after) held.insert(notesFileName(r.id));
        for (const auto& entry : fs::directory_iterator(notesFolder(dataFile), none)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(held.contains(name)) << "run " << runs << ": " << name << " belongs to no reminder";
        }
        // And every reminder the import added has its notes.
        for (const Reminder& r : after) {
            const std::string name = fieldText(r.name);
            if (!name.starts_with("Event ")) continue;
            EXPECT_EQ(readNotes(dataFile, r.id), "Notes of event " + name.substr(6)) << "run " << runs;
        }
    }
    EXPECT_GE(runs, 20);
    EXPECT_GT(killedWhileWritingNotes, 0) << "the kills met the notes being written";
}

}  // namespace
}  // namespace quillory
