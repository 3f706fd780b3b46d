#include "engine/editor/reminderlist.h"

#include <algorithm>

#include "engine/editor/editorform.h"
#include "engine/record/dates.h"

namespace quillory {

namespace {

unsigned char foldCase(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b + ('a' - 'A')) : b;
}

}  // namespace

bool listTextLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return foldCase(x) < foldCase(y); });
}

bool sameTextIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return foldCase(x) == foldCase(y); });
}

int firstListed(const ReminderTable& table) {
    int first = 0;
    for (int i = 1; i <= table.numReminders(); ++i)
        if (first == 0 || listTextLess(fieldView(table[i].name), fieldView(table[first].name))) first = i;
    return first;
}

void markExpired(ReminderTable& table, double now) {
    const int today = wholeDay(now);
    for (Reminder& r : table) r.expired = isExpired(r, today);
}

void settleListedFields(ReminderTable& table, double now) {
    markExpired(table, now);
    if (const int i = firstListed(table); i >= 1) fillForm(table[i], now);
}

int ReminderList::placeFor(std::string_view text) const {
    const auto place =
        std::upper_bound(entries_.begin(), entries_.end(), text,
                         [](std::string_view t, const ListEntry& e) { return listTextLess(t, e.text); });
    return static_cast<int>(place - entries_.begin());
}

int ReminderList::add(std::string text, int index) {
    const int position = placeFor(text);
    entries_.insert(entries_.begin() + position, ListEntry{std::move(text), index});
    return position;
}

void ReminderList::assign(std::vector<ListEntry> entries) {
    // Each entry added goes after its equals, so a stable sort gives the same order at once.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ListEntry& a, const ListEntry& b) { return listTextLess(a.text, b.text); });
    entries_ = std::move(entries);
}

void ReminderList::removeAt(int position) {
    entries_.erase(entries_.begin() + position);
}

int ReminderList::find(std::string_view text) const {
    for (int k = 0; k < count(); ++k)
        if (sameTextIgnoreCase(at(k).text, text)) return k;
    return -1;
}

int ReminderList::findIndex(int index) const {
    for (int k = 0; k < count(); ++k)
        if (at(k).index == index) return k;
    return -1;
}

std::vector<int> ReminderList::indices() const {
    std::vector<int> order;
    order.reserve(entries_.size());
    for (const ListEntry& e : entries_) order.push_back(e.index);
    return order;
}

void ReminderList::shiftAbove(int j) {
    for (auto& e : entries_)
        if (e.index > j) --e.index;
}

}  // namespace quillory
