#include "engine/store/notes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "engine/store/notesbatch.h"
#include "platform/durablefile.h"
#include "support/scripted_dialogs.h"
#include "support/store_fixture.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::readFile;
using testing::writeBytes;

namespace fs = std::filesystem;

TEST(Notes, FilesAreNamedByTheIdInSevenDigitsInTheNotesFolder) {
    const struct {
        std::uint16_t id;
        const char* name;
    } cases[] = {{0, "0000000"}, {7, "0000007"}, {1000, "0001000"}, {65535, "0065535"}};
    for (const auto& c : cases) EXPECT_EQ(notesFileName(c.id), c.name);
    EXPECT_EQ(notesPath("/data/Quillory/reminders.dat", 1000), fs::path("/data/Quillory/notes/0001000"));
}

TEST(Notes, FileContentSeparatesLinesByCrLfWithNothingAfterTheLast) {
    const struct {
        const char* editor;
        const char* file;
    } cases[] = {
        {"", ""},
        {"one line", "one line"},
        {"a\nb", "a\r\nb"},
        {"a\n\nb\n", "a\r\n\r\nb\r\n"},  // the editor's own empty last line stays
        {"a\r\nb\rc", "a\r\nb\r\nc"},
    };
    for (const auto& c : cases) EXPECT_EQ(notesFileContent(c.editor), c.file) << c.editor;
    EXPECT_EQ(notesEditorText("a\r\nb\rc\nd"), "a\nb\nc\nd");
}

TEST(Notes, WrittenFilesHoldTheBytesExactly) {
    testing::TempFolder folder;
    DurableFileReplacer files;
    const fs::path dataFile = folder / "reminders.dat";
    fs::create_directory(notesFolder(dataFile));
    ASSERT_TRUE(writeNotes(notesPath(dataFile, 12), notesFileContent("caf\xE9\nline two"), files));
    EXPECT_EQ(readFile(folder / "notes" / "0000012"), "caf\xE9\r\nline two");  // 8-bit, no byte-order mark

    ASSERT_TRUE(writeNotes(notesPath(dataFile, 12), notesFileContent(""), files));
    EXPECT_TRUE(fs::exists(folder / "notes" / "0000012"));
    EXPECT_EQ(fs::file_size(folder / "notes" / "0000012"), 0u);

    deleteNotes(dataFile, 12);
    EXPECT_FALSE(fs::exists(folder / "notes" / "0000012"));
    deleteNotes(dataFile, 12);  // already gone: no error
    EXPECT_FALSE(writeNotes(folder / "missing folder" / "0000001", "x", files));
}

TEST(Notes, TheHintShowsTheWholeTrimmedText) {
    testing::TempFolder folder;
    const fs::path dataFile = folder / "reminders.dat";
    EXPECT_EQ(notesHint(dataFile, 5), "Notes for this reminder.");  // no notes file

    fs::create_directory(folder / "notes");
    writeBytes(folder / "notes" / "0000005", "");
    EXPECT_EQ(notesHint(dataFile, 5), "Notes for this reminder.\r\r");

    writeBytes(folder / "notes" / "0000005", "\r\n\r\n  \tfirst\r\n\r\nlast line \r\n\r\n");
    EXPECT_EQ(notesHint(dataFile, 5), "Notes for this reminder.\r\rfirst\r\n\r\nlast line");

    const std::string longText(1599, 'x');
    writeBytes(folder / "notes" / "0000005", longText);
    EXPECT_EQ(notesHint(dataFile, 5), "Notes for this reminder.\r\r" + longText);
    EXPECT_EQ(notesHint(dataFile, 6), "Notes for this reminder.");  // another id, another file
}

TEST(Notes, CsvFieldEndsEveryLineWithABlankAndDoublesQuotes) {
    const struct {
        const char* file;
        const char* field;
    } cases[] = {
        {"", ""},
        {"a\r\nb", "a b "},
        {"a\r\nb\r\n", "a b "},
        {"say \"hi\"", "say \"\"hi\"\" "},
        {"x\r\n\r\ny", "x  y "},
        {"lone\nfeed\rreturn", "lone feed return "},
    };
    for (const auto& c : cases) EXPECT_EQ(notesCsvField(c.file), c.field) << c.file;
}

TEST(Notes, ADoubleClickedWordOffersAMailThenAWebAddress) {
    const struct {
        const char* word;
        std::deque<bool> answers;
        std::vector<std::string> questions;
        std::vector<std::string> opened;
    } cases[] = {
        {"ann@example.com", {true}, {"Send email to ann@example.com ?"}, {"mailto:ann@example.com"}},
        {"ann@example.com", {false}, {"Send email to ann@example.com ?"}, {}},
        {"ann@www.example.com",
         {false, true},
         {"Send email to ann@www.example.com ?", "Open web URL:\nann@www.example.com ?"},
         {"ann@www.example.com"}},
        {"http://example.com/a", {true}, {"Open web URL:\nhttp://example.com/a ?"}, {"http://example.com/a"}},
        {"www.example.com", {false}, {"Open web URL:\nwww.example.com ?"}, {}},
        {"WWW.EXAMPLE.COM", {}, {}, {}},
        {"HTTP://example.com", {}, {}, {}},
        {"plain", {}, {}, {}},
        {"", {}, {}, {}},
        {"two words@x", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        testing::ScriptedDialogs dialogs;
        dialogs.yesNo = c.answers;
        std::vector<std::string> opened;
        offerWordLinks(c.word, dialogs, [&](const std::string& target) { opened.push_back(target); });
        EXPECT_EQ(dialogs.texts("yesno"), c.questions);
        EXPECT_EQ(opened, c.opened);
    }
}

#ifndef _WIN32  // pipes, devices and links are POSIX's
// Whatever stands at a notes file's name, reading it neither blocks, throws nor runs out
// of memory: a folder, a pipe, an endless device and a file of megabytes are unreadable
// notes, binary bytes and a link to a regular file are read as they are.
// A batch of notes goes with its data file: in place once the data file is written, removed when
// it is not, and named one by one when the notes folder is a file or cannot be made.
TEST(NotesBatch, NotesAreInPlaceOnlyOnceTheDataFileHoldsTheirReminders) {
    const auto batchOf = [](const fs::path& dataFile, FileReplacer& files) {
        NotesBatch batch(dataFile, files);
        batch.add(1001, "Dentist", "ask about\r\nthe crown");
        batch.add(1002, "Rent",
                  "to Ms \xC5"
                  "berg");
        return batch;
    };
    DurableFileReplacer files;
    {
        testing::TempFolder temp;
        NotesBatch batch = batchOf(temp / "reminders.dat", files);
        const NotesWrite done = batch.writeWith([&] {
            // While the data file is written, the notes wait complete under their temporary names.
            EXPECT_EQ(readFile(temp / "notes" / "0001001.ready"), "ask about\r\nthe crown");
            EXPECT_FALSE(fs::exists(temp / "notes" / "0001001"));
            return true;
        });
        EXPECT_TRUE(done.dataFileWritten);
        EXPECT_TRUE(done.notesNotWritten.empty());
        EXPECT_EQ(readFile(temp / "notes" / "0001001"), "ask about\r\nthe crown");
        EXPECT_EQ(readFile(temp / "notes" / "0001002"),
                  "to Ms \xC5"
                  "berg");
        EXPECT_EQ(std::distance(fs::directory_iterator(temp / "notes"), {}), 2);

        NotesBatch failing = batchOf(temp / "reminders.dat", files);
        failing.add(1003, "Gas", "meter");
        const NotesWrite refused = failing.writeWith([] { return false; });
        EXPECT_FALSE(refused.dataFileWritten);
        EXPECT_EQ(refused.notesNotWritten, (std::vector<std::string>{"Dentist", "Rent", "Gas"}));
        EXPECT_EQ(std::distance(fs::directory_iterator(temp / "notes"), {}), 2);  // the first batch's
    }
    for (const char* notesEntry : {"notes", "notes-parent/notes"}) {
        SCOPED_TRACE(notesEntry);
        testing::TempFolder temp;
        writeBytes(temp / "notes", "a file where the folder should be");
        writeBytes(temp / "notes-parent", "a file where the data folder should be");
        const fs::path dataFile = (temp / notesEntry).parent_path() / "reminders.dat";
        NotesBatch batch = batchOf(dataFile, files);
        const NotesWrite done = batch.writeWith([] { return true; });
        EXPECT_TRUE(done.dataFileWritten);
        EXPECT_EQ(done.notesNotWritten, (std::vector<std::string>{"Dentist", "Rent"}));
        EXPECT_EQ(readFile(temp / "notes"), "a file where the folder should be");
    }
}

// What a crash leaves in the notes folder is settled at the next start against the data file.
TEST(NotesBatch, TheNextStartFinishesNotesWhoseReminderIsThereAndRemovesTheRest) {
    testing::TempFolder temp;
    const fs::path dataFile = temp / "reminders.dat";
    fs::create_directories(notesFolder(dataFile));
    const auto at = [&](const std::string& name) { return notesFolder(dataFile) / name; };
    writeBytes(at("0001001.ready"), "held");      // its reminder is in the data file
    writeBytes(at("0001009.ready"), "not held");  // the data file was never written
    writeBytes(at("0001001.staged"), "half");     // cut short before its batch was synced
    writeBytes(at("0001003.saving"), "half");     // a single write cut short
    writeBytes(at("0001003"), "kept");            // notes as they were
    writeBytes(at("0001002.deleted"), "back");    // a Delete whose save never happened
    writeBytes(at("0001007.deleted"), "gone");    // a Delete whose save did
    writeBytes(at("todo.ready"), "not ours");
    DurableFileReplacer files;
    finishPendingNotes(testing::tableOf({"rent", "dentist", "gas"}), dataFile, files);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(notesFolder(dataFile)))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"0001001", "0001002", "0001003", "todo.ready"}));
    EXPECT_EQ(readFile(at("0001001")), "held");
    EXPECT_EQ(readFile(at("0001002")), "back");
    EXPECT_EQ(readFile(at("0001003")), "kept");
}

TEST(Notes, OnlyRegularFilesOfModestSizeAreRead) {
    testing::TempFolder temp;
    const fs::path dataFile = temp / "reminders.dat";
    fs::create_directories(notesFolder(dataFile));
    const auto at = [&](std::uint16_t id) { return notesPath(dataFile, id); };
    fs::create_directory(at(1));
    ASSERT_EQ(::mkfifo(at(2).c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", at(3));
    writeBytes(at(4), std::string(maxNotesFileSize + 1, 'x'));
    const std::string binary("\0\xff\x01\r\n\x80", 6);
    writeBytes(at(5), binary);
    fs::create_symlink(at(5), at(6));
    writeBytes(at(7), std::string(maxNotesFileSize, 'y'));
    const struct {
        std::uint16_t id;
        NotesStatus status;
        std::size_t size;
    } cases[] = {
        {1, NotesStatus::Unreadable, 0},
        {2, NotesStatus::Unreadable, 0},
        {3, NotesStatus::Unreadable, 0},
        {4, NotesStatus::Unreadable, 0},
        {5, NotesStatus::Read, 6},
        {6, NotesStatus::Read, 6},
        {7, NotesStatus::Read, maxNotesFileSize},
        {8, NotesStatus::None, 0},
    };
    for (const auto& c : cases) {
        const NotesFile notes = loadNotesFile(at(c.id));
        EXPECT_EQ(notes.status, c.status) << c.id;
        EXPECT_EQ(notes.bytes.size(), c.size) << c.id;
        EXPECT_EQ(readNotes(dataFile, c.id).has_value(), c.status == NotesStatus::Read) << c.id;
        EXPECT_NO_THROW(notesHint(dataFile, c.id)) << c.id;
    }
    EXPECT_EQ(readNotes(dataFile, 5), binary);
    EXPECT_EQ(notesHint(dataFile, 1), "Notes for this reminder.");
}
#endif

}  // namespace
}  // namespace quillory
