// The reminder record, the recurrence kinds and the table of reminders.
//
// Reminder is the exact 925-byte image that reminders.dat stores, so the
// struct is packed and its offsets are checked below. Texts are length-prefixed
// byte strings in the Windows-1252 code page.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/record/kinds.h"

namespace quillory {

static_assert(std::endian::native == std::endian::little,
              "the record image is little-endian, as in the data file");

// The largest stored kind byte; a larger byte reads as once-only.
constexpr int maxPeriod = static_cast<int>(periodKinds.size()) - 1;
constexpr int maxReminders = 2000;
constexpr double blankDate = 0.0;
// The version the writer stores in record 1.
constexpr double currentFileVersion = 3.36;

#pragma pack(push, 1)
struct Reminder {
    std::uint8_t name[202];  // length byte + up to 201 characters
    double date;             // days since 30 December 1899
    std::uint8_t period;     // a Period value
    std::int32_t noticeDays;
    std::uint8_t enabled;
    std::uint8_t alarm;  // meaningful in record 1 only: the "Alarm bell" option
    std::uint8_t expired;
    std::uint8_t nearestWeekday;
    double dealtWithDate;
    double fileVersion;  // meaningful in record 1 only
    std::uint8_t url[256];
    std::uint8_t fileName[256];
    std::uint8_t email[101];
    std::uint8_t forceDealWith;
    std::uint8_t pendingDealWith;
    std::uint8_t reserved1;
    std::uint8_t hide;
    std::uint8_t reserved2;
    std::uint16_t id;
    std::uint8_t reserved3[70];
};
#pragma pack(pop)

static_assert(sizeof(Reminder) == 925);
static_assert(offsetof(Reminder, date) == 202);
static_assert(offsetof(Reminder, period) == 210);
static_assert(offsetof(Reminder, noticeDays) == 211);
static_assert(offsetof(Reminder, enabled) == 215);
static_assert(offsetof(Reminder, alarm) == 216);
static_assert(offsetof(Reminder, expired) == 217);
static_assert(offsetof(Reminder, nearestWeekday) == 218);
static_assert(offsetof(Reminder, dealtWithDate) == 219);
static_assert(offsetof(Reminder, fileVersion) == 227);
static_assert(offsetof(Reminder, url) == 235);
static_assert(offsetof(Reminder, fileName) == 491);
static_assert(offsetof(Reminder, email) == 747);
static_assert(offsetof(Reminder, forceDealWith) == 848);
static_assert(offsetof(Reminder, pendingDealWith) == 849);
static_assert(offsetof(Reminder, reserved1) == 850);
static_assert(offsetof(Reminder, hide) == 851);
static_assert(offsetof(Reminder, reserved2) == 852);
static_assert(offsetof(Reminder, id) == 853);
static_assert(offsetof(Reminder, reserved3) == 855);

// A length-prefixed text field: the first byte counts the characters that follow.
template <std::size_t N>
std::string fieldText(const std::uint8_t (&field)[N]) {
    const std::size_t length = field[0] < N - 1 ? field[0] : N - 1;
    return std::string(reinterpret_cast<const char*>(field + 1), length);
}

// The same text without a copy, valid while the record is.
template <std::size_t N>
std::string_view fieldView(const std::uint8_t (&field)[N]) {
    const std::size_t length = field[0] < N - 1 ? field[0] : N - 1;
    return std::string_view(reinterpret_cast<const char*>(field + 1), length);
}

// Stores text, cut to the field's capacity; the bytes behind the text are left as they are.
template <std::size_t N>
void setFieldText(std::uint8_t (&field)[N], std::string_view text) {
    const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
    field[0] = static_cast<std::uint8_t>(length);
    for (std::size_t k = 0; k < length; ++k) field[k + 1] = static_cast<std::uint8_t>(text[k]);
}

inline Period periodOf(const Reminder& r) {
    return r.period > maxPeriod ? Period::OnceOnly : static_cast<Period>(r.period);
}

// A once-only reminder whose day is before today: the main list marks it as past.
inline bool isExpired(const Reminder& r, int today) {
    return periodOf(r) == Period::OnceOnly && r.date < today;
}

// The days of notice as the reminder means them: a negative number (from a file or an import)
// reads as none.
inline int noticeDaysOf(const Reminder& r) {
    return r.noticeDays < 0 ? 0 : r.noticeDays;
}

// The first day of the notice period of an occurrence on day. Widened to 64 bits rather
// than clamped: a damaged record may hold any notice days, and the difference stays exact.
inline std::int64_t noticeBegins(int day, const Reminder& r) {
    return std::int64_t{day} - noticeDaysOf(r);
}

// The reminders in table order, indexed from 1 like the data file's records. The table owns its
// records, their count and the id counter; every change goes through its methods.
class ReminderTable {
public:
    ReminderTable() : reminders_(maxReminders + 1) {}

    Reminder& operator[](int i) {
        assert(i >= 1 && i <= maxReminders);
        return reminders_[static_cast<std::size_t>(i)];
    }
    const Reminder& operator[](int i) const {
        assert(i >= 1 && i <= maxReminders);
        return reminders_[static_cast<std::size_t>(i)];
    }

    // Records 1 to numReminders() are in use.
    int numReminders() const { return numReminders_; }
    bool isFull() const { return numReminders_ >= maxReminders; }

    // The records in use, in table order.
    Reminder* begin() { return reminders_.data() + 1; }
    Reminder* end() { return begin() + numReminders_; }
    const Reminder* begin() const { return reminders_.data() + 1; }
    const Reminder* end() const { return begin() + numReminders_; }

    // The last identifier handed out.
    std::uint16_t maxId() const { return maxId_; }
    // Hands out the next identifier to record i (wrapping from 65535 to 0).
    void setMaxId(int i);
    // After a load: maxId becomes the largest id in use other than 65535, never lower.
    void raiseMaxId();
    // The next identifier handed out is maxId + 1: for a table that continues another's ids.
    void restartIdsAfter(std::uint16_t maxId) { maxId_ = maxId; }

    // Appends a record at numReminders() + 1; false when the table is full.
    bool append(const Reminder& r);
    // Removes record k, moving the records behind it down by one place; the alarm option (record 1's
    // alarm byte) stays with place 1.
    void remove(int k);
    void clear() { numReminders_ = 0; }

    // Replaces the records with those fill writes into the table's room, a span of maxReminders
    // records from record 1, straight from a file; fill returns how many it wrote. The ids are left
    // for the caller to raise.
    template <typename Fill>
    void replaceRecords(Fill&& fill) {
        numReminders_ = 0;
        const int written = fill(std::span<Reminder>(reminders_).subspan(1));
        assert(written >= 0 && written <= maxReminders);
        numReminders_ = written;
    }

private:
    std::vector<Reminder> reminders_;  // slot 0 is unused; slots start zero-filled
    int numReminders_ = 0;
    std::uint16_t maxId_ = 1000;
};

// The record a first run creates: "Christmas", yearly from 25 December 2003.
Reminder sampleReminder();

}  // namespace quillory
