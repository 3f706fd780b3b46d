// A calendar server's copy of an event, as a two-way sync needs it: what it says in the properties
// the export writes (so that a change made on the server is told from one it cannot matter to), the
// same copy without our own X- properties (for reading a change a phone made to the standard ones),
// and our event written onto the server's copy so that what the reminder cannot hold stays there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillory {

struct ServerEvent {
    bool ok = false;  // false when the text holds no event
    std::string uid;
    // The standard properties the export writes, unfolded, sorted, one a line, in three groups
    // (each line begins with its group's letter): T the texts (SUMMARY, DESCRIPTION, URL),
    // S the days (the date of DTSTART, RRULE, RDATE, the alarms' triggers), O our own X-QUILLORY-
    // properties. A time of day, a location, attendees or an EXDATE are none of them.
    std::string fields;
    bool foreign = false;  // the copy holds properties or components the export does not write
};
ServerEvent readServerEvent(std::string_view calendar);

// Whether the S group (the days) and the O group (our own properties) differ between two fields texts.
bool daysDiffer(std::string_view a, std::string_view b);
bool ownDiffer(std::string_view a, std::string_view b);

// calendar without its X-QUILLORY- properties, so that the import reads the standard ones.
std::string withoutOwnProperties(std::string_view calendar);

// ours (a calendar of one event, as the export writes it) with the UID uid, written onto server's
// copy: the properties and alarms the export writes are ours, everything else is the server's.
// Without a server copy, ours with the UID uid.
std::string mergedEvent(std::string_view server, std::string_view ours, const std::string& uid);

// A calendar of the events of old (a calendar, or empty) and of each of calendars.
std::string joinedCalendars(std::string_view old, const std::vector<std::string>& calendars);

// The name (Windows-1252) of the calendar's version of a reminder both sides changed, which the list
// keeps beside its own: "NAME (changed on the calendar)", NAME shortened to fit the name box.
std::string conflictName(std::string_view name);
// What conflictName adds to the name (UTF-8).
std::string conflictSuffix();

}  // namespace quillory
