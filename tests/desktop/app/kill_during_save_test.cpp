// The real program on an X server with a window manager, driven through its windows and killed
// (SIGKILL) at random moments during or right after a save: whatever the moment, the data file reads
// whole and holds every change saved before, no notes file is without its reminder, and the next
// start leaves no temporary notes files. The moments come from a seeded generator: a failure names
// its moment and repeats with the same seed. Last, a restore from a backup on the 1st through the menu.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <functional>
#include <random>
#include <set>

#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "engine/store/notes.h"
#include "platform/durablefile.h"
#include "platform/systemclock.h"
#include "support/program_process.h"
#include "support/reminder_builder.h"
#include "support/scripted_dialogs.h"
#include "support/store_fixture.h"
#include "support/tempfolder.h"
#include "support/window_manager_display.h"

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::ProgramProcess;
using testing::TempFolder;
using Names = std::vector<std::string>;

// A button's letter clicks it a moment after the key (the button is seen going down), and the save
// with its syncs takes a few milliseconds more: counted from xdotool's return, the kills fall before
// the click, during the save and after it.
constexpr int killMoments = 3;  // per kind of save
constexpr int earliestKillMs = 20, latestKillMs = 130;

// Runs xdotool on the program's display; its standard output.
QString xdotool(ProgramProcess& program, const QStringList& arguments) {
    QProcess tool;
    tool.setProcessEnvironment(program.process().processEnvironment());
    tool.start("xdotool", arguments);
    tool.waitForFinished(5000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// Waits for a visible window whose title matches pattern and gives it the focus.
bool waitForWindow(ProgramProcess& program, const QString& pattern) {
    QString id;
    const bool shown = ProgramProcess::waitFor([&] {
        id = xdotool(program, {"search", "--onlyvisible", "--name", pattern}).section('\n', -1);
        return !id.isEmpty();
    });
    if (shown) xdotool(program, {"windowactivate", "--sync", id});
    return shown;
}

// The table the data file holds, or nothing when it does not read whole.
std::optional<ReminderTable> savedTable(const fs::path& dataFile) {
    ReminderTable table;
    if (!fs::exists(dataFile) || !readReminders(table, dataFile).accepted) return std::nullopt;
    return table;
}

bool holds(const fs::path& dataFile, const std::string& name) {
    const auto table = savedTable(dataFile);
    if (!table) return false;
    const Names names = testing::namesOf(*table);
    return std::ranges::find(names, name) != names.end();
}

// The notes folder's files: those in place (seven digits) and the temporary ones.
struct NotesFiles {
    std::set<std::uint16_t> placed;
    Names temporary;
};
NotesFiles notesFiles(const fs::path& dataFolder) {
    NotesFiles files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dataFolder / "notes", ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() == 7 && std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; }))
            files.placed.insert(static_cast<std::uint16_t>(std::stoi(name)));
        else
            files.temporary.push_back(name);
    }
    return files;
}

// A list whose reminders, each with notes, fall due in 2090 (no check at start shows them).
void writeList(const fs::path& dataFile, const Names& names) {
    fs::create_directories(dataFile.parent_path() / "notes");
    ReminderTable table;
    std::uint16_t id = 1001;
    for (const std::string& name : names) {
        Reminder r = testing::enabledReminder(name, dayNumber(2090, 1, 1), Period::OnceOnly);
        r.id = id;
        table.append(r);
        testing::writeBytes(notesPath(dataFile, id++), "notes of " + name);
    }
    table.restartIdsAfter(static_cast<std::uint16_t>(id - 1));
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, dataFile, files, dialogs));
}

// What one kind of save does: the list it starts from, one change made and waited for on the disk
// (saved before the kill), the change that the kill interrupts, and what must hold after it.
struct SaveKind {
    const char* name;
    std::function<void(const fs::path& dataFile)> prepare;
    std::function<bool(ProgramProcess&)> savedChange;  // false when it never reached the disk
    std::function<void(ProgramProcess&)> killedChange;
    std::function<void(const ReminderTable&)> afterKill;
};

void runKills(const SaveKind& kind) {
    TempFolder temp;
    testing::WindowManagerDisplay display(temp);
    ASSERT_TRUE(display.ready());
    std::mt19937 random(36);
    for (int moment = 0; moment < killMoments; ++moment) {
        const int delayMs = std::uniform_int_distribution<int>(earliestKillMs, latestKillMs)(random);
        SCOPED_TRACE(std::string(kind.name) + ", killed " + std::to_string(delayMs) + " ms after the save");
        TempFolder run;
        ProgramProcess program(run);
        display.use(program);
        kind.prepare(program.dataFile());
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(waitForWindow(program, "^Quillory$"));
        const bool saved = kind.savedChange(program);
        if (!saved) {  // the windows on screen tell where it stopped
            const QString ids = xdotool(program, {"search", "--onlyvisible", "--name", "."});
            for (const QString& id : ids.split('\n'))
                ADD_FAILURE() << id.toStdString() << " "
                              << xdotool(program, {"getwindowname", id}).toStdString();
        }
        kind.killedChange(program);
        QThread::msleep(static_cast<unsigned long>(delayMs));
        program.process().kill();
        program.process().waitForFinished(10000);
        ASSERT_TRUE(saved) << "the change saved before the kill never reached the data file";

        const auto table = savedTable(program.dataFile());
        ASSERT_TRUE(table) << "the data file does not read whole after the kill";
        kind.afterKill(*table);
        // Notes in place belong to reminders of the data file, before the next start and after it.
        const auto notesWithoutReminder = [&](const ReminderTable& holder) {
            std::vector<std::uint16_t> lacking;
            for (const std::uint16_t id : notesFiles(program.dataFolder()).placed)
                if (std::ranges::none_of(holder, [id](const Reminder& r) { return r.id == id; }))
                    lacking.push_back(id);
            return lacking;
        };
        EXPECT_EQ(notesWithoutReminder(*table), std::vector<std::uint16_t>{});

        ProgramProcess next(run);
        display.use(next);
        ASSERT_TRUE(next.start());
        EXPECT_TRUE(waitForWindow(next, "^Quillory$"));  // the data file is read and settled by now
        EXPECT_EQ(notesFiles(program.dataFolder()).temporary, Names{});
        EXPECT_EQ(notesWithoutReminder(*table), std::vector<std::uint16_t>{});
        next.process().kill();
        next.process().waitForFinished(10000);
    }
}

int visibleWindows(ProgramProcess& program, const QString& pattern) {
    const QString ids = xdotool(program, {"search", "--onlyvisible", "--name", pattern});
    return ids.isEmpty() ? 0 : static_cast<int>(ids.count('\n')) + 1;
}

// Gives the file dialog titled dialog (up and active) the path of file and accepts it. On a loaded machine
// the dialog can take a Return before its name box has all of the path (its completer still listing the
// folder): while the dialog stays up, the whole name is typed again over what is there and accepted again.
void acceptInFileDialog(ProgramProcess& program, const QString& dialog, const fs::path& file) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) xdotool(program, {"key", "ctrl+a"});
        xdotool(program, {"type", "--delay", "1", QString::fromStdString(file.string())});
        xdotool(program, {"key", "Return"});
        for (int k = 0; k < 200; ++k) {  // five seconds
            if (visibleWindows(program, dialog) == 0) return;
            QThread::msleep(25);
        }
    }
}

// New, a name and Save in the editor. A button's letter clicks it a moment later (the button is
// seen going down), so the name cannot be typed at once: a Save with the name still empty comes
// after the New and says so, and its message gone, the name field has the focus.
void newReminder(ProgramProcess& program, const char* name) {
    xdotool(program, {"key", "alt+n", "alt+s"});
    if (!ProgramProcess::waitFor([&] { return visibleWindows(program, "^Quillory$") == 2; })) return;
    xdotool(program, {"key", "Return"});
    if (!ProgramProcess::waitFor([&] { return visibleWindows(program, "^Quillory$") == 1; })) return;
    waitForWindow(program, "^Quillory$");
    xdotool(program, {"type", "--delay", "1", name});
    xdotool(program, {"key", "alt+s"});
}

TEST(KillDuringSave, TheEditorsSave) {
    runKills({"the editor's Save", [](const fs::path& dataFile) { writeList(dataFile, {"kept"}); },
              [](ProgramProcess& program) {
                  newReminder(program, "first");
                  return ProgramProcess::waitFor([&] { return holds(program.dataFile(), "first"); });
              },
              [](ProgramProcess& program) { newReminder(program, "second"); },
              [](const ReminderTable& table) {
                  const Names names = testing::namesOf(table);
                  EXPECT_TRUE(std::ranges::find(names, "first") != names.end());
                  EXPECT_TRUE(std::ranges::find(names, "kept") != names.end());
              }});
}

// Notes of a reminder just saved: the notes window's Save.
TEST(KillDuringSave, TheNotesWindowsSave) {
    const auto notesOf = [](ProgramProcess& program, const char* name, const char* text) {
        newReminder(program, name);
        xdotool(program, {"key", "alt+t"});
        if (!waitForWindow(program, "^Notes for reminder")) return;
        xdotool(program, {"type", "--delay", "1", text});
        xdotool(program, {"key", "alt+s"});
    };
    runKills({"the notes window's Save", [](const fs::path& dataFile) { writeList(dataFile, {"kept"}); },
              [&](ProgramProcess& program) {
                  notesOf(program, "first", "call back");
                  return ProgramProcess::waitFor([&] {
                             const auto table = savedTable(program.dataFile());
                             if (!table || table->numReminders() != 2) return false;
                             return testing::readFile(notesPath(program.dataFile(), (*table)[2].id)) ==
                                    "call back";
                         }) &&
                         ProgramProcess::waitFor([&] {
                             return xdotool(program, {"search", "--onlyvisible", "--name", "^Notes for"})
                                 .isEmpty();
                         });
              },
              [&](ProgramProcess& program) { notesOf(program, "second", "bring the forms"); },
              [](const ReminderTable& table) {
                  ASSERT_GE(table.numReminders(), 2);
                  EXPECT_EQ(fieldText(table[2].name), "first");
              }});
}

// Delete and Yes: the reminder and its notes go together.
TEST(KillDuringSave, Delete) {
    const auto deleteShown = [](ProgramProcess& program) {
        xdotool(program, {"key", "alt+d"});
        if (!waitForWindow(program, "^Verify$")) return;
        xdotool(program, {"key", "alt+y"});
    };
    runKills({"Delete",
              [](const fs::path& dataFile) {
                  writeList(dataFile, {"one", "two", "three"});
              },
              [&](ProgramProcess& program) {
                  deleteShown(program);
                  return ProgramProcess::waitFor([&] {
                             const auto table = savedTable(program.dataFile());
                             return table && table->numReminders() == 2 &&
                                    notesFiles(program.dataFolder()).placed.size() == 2;
                         }) &&
                         waitForWindow(program, "^Quillory$");
              },
              deleteShown,
              [](const ReminderTable& table) {
                  EXPECT_GE(table.numReminders(), 1);
                  EXPECT_LE(table.numReminders(), 2);
              }});
}

// A check's list window: a tick and Ok mark the reminder dealt with.
TEST(KillDuringSave, AListWindowsTick) {
    const auto tickFirst = [](ProgramProcess& program) {
        xdotool(program, {"key", "alt+c"});
        if (!waitForWindow(program, "^Reminders$")) return;
        xdotool(program, {"key", "shift+Tab", "Home", "space"});  // from Ok to the list's first row
        xdotool(program, {"key", "alt+o"});
    };
    const auto ticked = [](const ReminderTable& table) {
        return std::ranges::count_if(table, [](const Reminder& r) { return r.dealtWithDate != 0; });
    };
    runKills({"a list window's tick",
              [](const fs::path& dataFile) {
                  fs::create_directories(dataFile.parent_path());
                  ReminderTable table;
                  const int today = static_cast<int>(wholeDay(SystemClock().now()));
                  for (const char* name : {"water the plants", "call the garage"}) {
                      Reminder due = testing::enabledReminder(name, today, Period::OnceOnly);
                      table.append(due);
                  }
                  testing::ScriptedDialogs dialogs;
                  DurableFileReplacer files;
                  ASSERT_TRUE(writeFile(table, dataFile, files, dialogs));
              },
              [&](ProgramProcess& program) {
                  tickFirst(program);
                  return ProgramProcess::waitFor([&] {
                             const auto table = savedTable(program.dataFile());
                             return table && ticked(*table) == 1;
                         }) &&
                         waitForWindow(program, "^Quillory$");
              },
              tickFirst, [&](const ReminderTable& table) { EXPECT_GE(ticked(table), 1); }});
}

// The menu's "Import Reminders.dat": the imported list replaces the one listed and is saved at once.
TEST(KillDuringSave, ADataFileImport) {
    TempFolder sources;
    const fs::path first = sources / "first/reminders.dat", second = sources / "second/reminders.dat";
    writeList(first, {"a1", "a2"});
    writeList(second, {"b1", "b2", "b3"});
    const auto import = [](ProgramProcess& program, const fs::path& file) {
        xdotool(program, {"key", "Menu", "m"});
        if (!waitForWindow(program, "^Select reminders data file to import$")) return;
        acceptInFileDialog(program, "^Select reminders data file to import$", file);
        if (!waitForWindow(program, "^Verify$")) return;
        xdotool(program, {"key", "alt+y"});
    };
    runKills({"a data file's import", [](const fs::path& dataFile) { writeList(dataFile, {"kept"}); },
              [&](ProgramProcess& program) {
                  import(program, first);
                  // Its message ("Reminders have been successfully imported") is closed.
                  const bool imported = ProgramProcess::waitFor([&] {
                      const auto table = savedTable(program.dataFile());
                      return table && testing::namesOf(*table) == Names{"a1", "a2"} &&
                             visibleWindows(program, "^Quillory$") == 2;
                  });
                  xdotool(program, {"key", "Return"});
                  return imported && ProgramProcess::waitFor([&] {
                             return visibleWindows(program, "^Quillory$") == 1;
                         }) &&
                         waitForWindow(program, "^Quillory$");
              },
              [&](ProgramProcess& program) { import(program, second); },
              [](const ReminderTable& table) {
                  const Names names = testing::namesOf(table);
                  EXPECT_TRUE(names == (Names{"a1", "a2"}) || names == (Names{"b1", "b2", "b3"}))
                      << testing::namesOf(table).size();
              }});
}

// "Import from an auto-backup" on the 1st of a month, under a clock set to that day (faketime, time
// running on from there): the month's backup is chosen, its reminders come back, and the backup itself
// is not written by the save before the import.
TEST(RestoreOnTheFirst, TheBackupChosenIsNotRewrittenAndItsRemindersComeBack) {
    const QString faketime = QStandardPaths::findExecutable(QStringLiteral("faketime"));
    if (faketime.isEmpty()) GTEST_SKIP() << "no faketime";
    TempFolder temp;
    testing::WindowManagerDisplay display(temp);
    ASSERT_TRUE(display.ready());
    ProgramProcess program(temp);
    display.use(program);
    const fs::path backup = program.dataFolder() / "reminders.dat_bakup_3-2027";
    writeList(backup, {"one", "two", "three", "four"});
    writeList(program.dataFile(), {"one"});  // three deleted since the morning
    const std::string backupBytes = testing::readFile(backup);
    program.setEnvironment(QStringLiteral("NO_FAKE_STAT"), QStringLiteral("1"));
    const QString quillory = program.process().program();
    program.process().setProgram(faketime);
    program.process().setArguments({QStringLiteral("-f"), QStringLiteral("@2027-03-01 15:00:00"), quillory});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(waitForWindow(program, "^Quillory$"));

    xdotool(program, {"key", "Menu", "b"});
    ASSERT_TRUE(waitForWindow(program, "^Select which automatic backup file to import"));
    acceptInFileDialog(program, "^Select which automatic backup file to import", backup);
    ASSERT_TRUE(waitForWindow(program, "^Verify$"));
    xdotool(program, {"key", "alt+y"});
    EXPECT_TRUE(ProgramProcess::waitFor([&] {
        const auto table = savedTable(program.dataFile());
        return table && testing::namesOf(*table) == Names{"one", "two", "three", "four"};
    }));
    program.process().kill();
    program.process().waitForFinished(10000);
    EXPECT_EQ(testing::readFile(backup), backupBytes);
    Names backups;  // the month had its backup: the program's clock is on the 1st, none is added
    for (const auto& e : fs::directory_iterator(program.dataFolder()))
        if (e.path().filename().string().starts_with("reminders.dat_bakup_"))
            backups.push_back(e.path().filename().string());
    EXPECT_EQ(backups, Names{"reminders.dat_bakup_3-2027"});
    EXPECT_EQ(notesFiles(program.dataFolder()).placed, (std::set<std::uint16_t>{1001, 1002, 1003, 1004}));
}

}  // namespace
}  // namespace quillory
