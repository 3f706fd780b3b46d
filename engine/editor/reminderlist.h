// The main window's list of reminders: one entry per reminder, its text the
// reminder's name and its value the reminder's table index. The list stays
// sorted by name without regard to case, so list position and table index differ
// and every command maps an entry to the table through its value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/record/reminder.h"

namespace quillory {

struct ListEntry {
    std::string text;  // Windows-1252 bytes, as in the record
    int index = 0;     // table index, from 1
};

// The list's order: the letters A to Z compare as a to z, every other byte as it is.
bool listTextLess(std::string_view a, std::string_view b);
// Equal texts when letter case is ignored (A to Z only).
bool sameTextIgnoreCase(std::string_view a, std::string_view b);

// The table index of the reminder the filled list shows first: the name that sorts first, the
// earliest in the table among equal names; 0 for an empty table.
int firstListed(const ReminderTable& table);

// Every reminder's expired mark, as of the day of now.
void markExpired(ReminderTable& table, double now);

// What filling the list (and loading its first entry into the editor) leaves in the table, for a run
// that builds no list: every reminder's expired mark, and the first listed reminder's dealt-with mark
// cleared when it belongs to an earlier occurrence. The data file written at exit stores both.
void settleListedFields(ReminderTable& table, double now);

class ReminderList {
public:
    int count() const { return static_cast<int>(entries_.size()); }
    const ListEntry& at(int position) const { return entries_.at(static_cast<std::size_t>(position)); }

    // Where an entry of text goes: after every entry that sorts before it or equal to it.
    int placeFor(std::string_view text) const;
    // Inserts in sorted place; answers the position.
    int add(std::string text, int index);
    // Replaces the entries with these, in the order adding them one by one would give.
    void assign(std::vector<ListEntry> entries);
    void removeAt(int position);
    void clear() { entries_.clear(); }

    // The first entry whose text equals text ignoring case, or -1.
    int find(std::string_view text) const;
    // The first entry carrying index, or -1.
    int findIndex(int index) const;
    // The table indices of the entries, in list order.
    std::vector<int> indices() const;
    // After table record j was deleted: every entry carrying an index above j carries one less.
    void shiftAbove(int j);

private:
    std::vector<ListEntry> entries_;
};

}  // namespace quillory
