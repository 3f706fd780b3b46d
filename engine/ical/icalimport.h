// Events from another calendar's iCalendar file (RFC 5545) as reminders: each event
// whose days one of the kinds of period repeats exactly becomes a reminder; the others
// are listed with the reason and left out.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/record/reminder.h"

namespace quillory {

class Dialogs;
class FileReplacer;
class LocaleFormats;
struct DataFileAccess;

// A reminder the file gives, before it is added: its fields as the editor would store
// them (8-bit text, the name cut to the name box's length), and its notes file's content.
struct IcalReminder {
    Reminder reminder;
    std::string notes;  // Windows-1252, lines separated by CR LF; empty for none
    std::string
        remark;  // UTF-8: what the listing says of how the reminder stands for its event; may be empty
};

// One event read with the import's rules: its reminders (one; one per weekday of a weekly series on
// several; a once-only one for each of a few coming dates where no kind says them), or why none.
// The names are the event's, not yet made distinct from other events' or the table's.
struct IcalEventReading {
    std::vector<IcalReminder> reminders;
    std::string reason;                // UTF-8; set when reminders is empty
    std::vector<std::string> notKept;  // UTF-8: the dates it has that the reminders do not keep
};

// The first event of a calendar's text (a whole VCALENDAR, as a calendar server keeps one event), read
// as readICalendar reads each event. today decides which dates of a series that ends are still to come.
IcalEventReading readCalendarEvent(std::string_view calendarText, int today);

struct IcalLeftOut {
    std::string name;    // UTF-8, as the file has it
    std::string reason;  // UTF-8
};

struct IcalImport {
    std::string error;  // not empty when the text is not an iCalendar file: then nothing else is set
    std::vector<IcalReminder> added;
    std::vector<IcalLeftOut> leftOut;
    std::vector<std::string> remarks;  // UTF-8: what the file does wrong that changes nothing, each said once
};

// What importing text would add to table and what it leaves out; changes nothing. A name already
// in the table (letter case aside) or earlier in the file is not added twice, and no more are
// added than the table holds; events of the file that share a name get distinct ones. A series is
// judged with the occurrences it moves, cancels or excludes (the same UID), which are listed as not
// kept; an occurrence whose series is not in the file is an event of its own. Names and notes come
// without control characters. today is the first day whose dates count as coming.
IcalImport readICalendar(std::string_view text, const ReminderTable& table, int today);

// Why a reminder is not added to a full list: "the list is full (2000 reminders)".
std::string listFullText();

// The lines that show what readICalendar found (UTF-8): "To be added:" and "Left out:" with one
// line per reminder, its period, start date in the user's formats and days of notice, or its reason;
// then the remarks.
std::vector<std::string> importListing(const IcalImport& import, const LocaleFormats& locale);

// What adding the reminders wrote.
struct ImportWrite {
    bool dataFileWritten = false;
    std::vector<std::string>
        notesNotWritten;  // names (Windows-1252) of the reminders whose notes are not written
};

// Appends the reminders, each with a fresh id that no notes file beside dataFile uses, writes the
// data file and only then their notes files (through files): a notes file never lies beside a data
// file without its reminder. After a failed data-file write (said through dialogs) no notes are written.
ImportWrite addImported(ReminderTable& table, const std::filesystem::path& dataFile, FileReplacer& files,
                        Dialogs& dialogs, const std::vector<IcalReminder>& added);

// The menu's import: a file the user picks, the listing, and only after Yes the reminders added
// and the data file written. setupFormDisplay refills the main list.
void importICalendarFile(const DataFileAccess& data, const LocaleFormats& locale,
                         const std::function<void()>& setupFormDisplay);

}  // namespace quillory
