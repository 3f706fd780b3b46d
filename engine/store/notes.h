// Notes of a reminder: one small text file per reminder in the folder "notes"
// beside the data file, named by the reminder's id in seven digits ("0001000").
// The files hold Windows-1252 text without a byte-order mark; lines are
// separated by CR LF and the last line has no line break after it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

class FileReplacer;
class ReminderTable;

// Longest notes text the notes window accepts, line breaks counted as two characters.
constexpr int maxNotesLength = 1599;

// The folder "notes" beside the data file.
std::filesystem::path notesFolder(const std::filesystem::path& dataFilePath);
// The id in decimal, padded with "0" to seven digits: 7 gives "0000007".
std::string notesFileName(std::uint16_t id);
std::filesystem::path notesPath(const std::filesystem::path& dataFilePath, std::uint16_t id);

// The largest notes file read, far above the most the notes window writes (1599
// characters, each line break two bytes): anything larger was not written as notes.
constexpr std::uintmax_t maxNotesFileSize = 1024 * 1024;

enum class NotesStatus {
    None,        // no notes file
    Read,        // bytes holds the file
    Unreadable,  // something is there, but not a regular file of at most maxNotesFileSize that reads
};
struct NotesFile {
    NotesStatus status = NotesStatus::None;
    std::string bytes;
};
// Reads only regular files (a pipe would block, a device never end) and never throws.
NotesFile loadNotesFile(const std::filesystem::path& path);

// The bytes of a reminder's notes file; nothing when it has none (or it cannot be read).
std::optional<std::string> readNotes(const std::filesystem::path& dataFilePath, std::uint16_t id);
std::optional<std::string> readNotesFile(const std::filesystem::path& path);

// The file content for an editor's text whose lines are separated by LF, CR or CR LF:
// the same lines separated by CR LF, with nothing added after the last.
std::string notesFileContent(std::string_view editorText);
// The text a notes file shows in the editor: its lines separated by LF.
std::string notesEditorText(std::string_view fileContent);

// Writes (creating or replacing) the notes file at path; false when it could not be written.
bool writeNotes(const std::filesystem::path& path, std::string_view fileContent, FileReplacer& files);

// Hands record i of table the next identifier that nothing in the notes folder beside
// dataFilePath is named for. A notes file whose reminder the data file does not hold (a run
// ended between writing notes and the data file) thus never shows as a new reminder's notes.
void giveNewId(ReminderTable& table, int i, const std::filesystem::path& dataFilePath);

// The notes folder of a table that an import replaces, renamed beside it to
// "notes-before-import-YEAR-MM-DD" (numbered "-2", "-3", ... when that is taken): ids start
// afresh in every data file, so its files would show as the imported reminders' notes.
struct NotesSetAside {
    bool failed = false;
    std::filesystem::path folder;  // where the notes are now; empty when there were none to set aside
};
NotesSetAside setNotesAside(const std::filesystem::path& dataFilePath, double today);
// The folders setNotesAside made beside the data file, in name order (the oldest first).
std::vector<std::filesystem::path> notesSetAsideBefore(const std::filesystem::path& dataFilePath);

// Removes the notes file of a deleted reminder; a missing file is no error.
void deleteNotes(const std::filesystem::path& dataFilePath, std::uint16_t id);

// The Notes button's hint: "Notes for this reminder.", and when the reminder has a notes
// file, two line breaks ("\r\r") and the whole file text without blanks and control
// characters at either end.
std::string notesHint(const std::filesystem::path& dataFilePath, std::uint16_t id);

// The notes as one CSV field: every line followed by a line break that becomes one
// blank, each double quote doubled. Empty for a reminder without notes.
std::string notesCsvField(std::string_view fileContent);

class Dialogs;

// Whether the notes (UTF-8, as the window holds them) are to be saved: true when the file
// keeps every character, else the user's answer to a question that names the characters
// that would become "?".
bool notesMaySave(std::string_view editorText, Dialogs& dialogs);

// What the notes window says when a paste or typing went past maxNotesLength.
std::string notesCutText(int leftOut);

// What a word double-clicked in the notes offers (the word is UTF-8, as the window
// shows it): a word with "@" a mail to it, a word with "http:" or "www." (lower
// case) its web address; each only when the user says Yes. A word with a blank
// offers nothing. open receives "mailto:" + the word, or the word as it is.
void offerWordLinks(std::string_view word, Dialogs& dialogs,
                    const std::function<void(const std::string&)>& open);

}  // namespace quillory
