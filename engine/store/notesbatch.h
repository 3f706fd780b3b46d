// The one order in which notes and the data file are written, by every writer of notes (the
// notes window, an import, a calendar sync), so that a crash at any moment leaves no notes file
// without its reminder and no reminder without its notes:
//
//   1. stage: every notes file is written as notes/NNNNNNN.staged, all of them are made durable
//      together (one sync for the batch), then each is renamed NNNNNNN.ready and the names stored;
//   2. the data file is written (durably, as every save);
//   3. commit: each NNNNNNN.ready is renamed NNNNNNN, and the names stored once.
//
// At start-up finishPendingNotes completes what a crash cut short: a .ready file whose reminder
// the data file holds is put in place, and so are the notes a Delete set aside whose reminder the
// data file still holds (its save never happened); every other temporary file is removed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quillory {

class FileReplacer;
class ReminderTable;

struct NotesWrite {
    bool dataFileWritten = false;
    // The names (as given to add) of the reminders whose notes are not in place.
    std::vector<std::string> notesNotWritten;
};

class NotesBatch {
public:
    NotesBatch(std::filesystem::path dataFilePath, FileReplacer& files);

    // Notes to go with the next write of the data file: the reminder's id, its name (for the
    // message when they cannot be written) and the notes file's content.
    void add(std::uint16_t id, std::string name, std::string content);

    // The whole order: stages the notes, calls writeDataFile (true when the data file holds their
    // reminders), then puts the notes in place, or removes them when the data file was not written.
    NotesWrite writeWith(const std::function<bool()>& writeDataFile);

private:
    struct Entry {
        std::uint16_t id;
        std::string name;
        std::string content;
        bool staged = false;
    };
    std::filesystem::path dataFilePath_;
    FileReplacer& files_;
    std::vector<Entry> entries_;
};

// Delete's share of the order: the notes of a reminder leaving the list are set aside under a
// temporary name (NNNNNNN.deleted) before the data file without it is written, and dropped once it
// is; a crash between the two leaves them set aside, never as notes without their reminder.
void setNotesAside(const std::filesystem::path& dataFilePath, std::uint16_t id, FileReplacer& files);
void dropNotesSetAside(const std::filesystem::path& dataFilePath, std::uint16_t id);

// What a crash left in the notes folder beside dataFilePath, settled against the table the data
// file holds (read whole): the notes of its reminders put in place, other temporary files removed.
void finishPendingNotes(const ReminderTable& table, const std::filesystem::path& dataFilePath,
                        FileReplacer& files);

}  // namespace quillory
