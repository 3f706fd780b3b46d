// The reminder record, the recurrence kinds and the table of reminders.
//
// treminder is the exact 925-byte image that reminders.dat stores, so the
// struct is packed and its offsets are checked below. Texts are length-prefixed
// byte strings in the Windows-1252 code page.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

static_assert(std::endian::native == std::endian::little,
              "the record image is little-endian, as in the data file");

enum class tperiod : std::uint8_t {
    onceonly = 0,
    threeyearly,
    twoyearly,
    yearly,
    twiceyearly,
    quarterly,
    bimonthly,
    monthly,
    everyfourweeks,
    everythreeweeks,
    fortnightly,
    weekly,
    daily,
    firstweekdayeachmonth,
    secondweekdayeachmonth,
    thirdweekdayeachmonth,
    fourthweekdayeachmonth,
    firstweekdayinmonth,
    secondweekdayinmonth,
    thirdweekdayinmonth,
    fourthweekdayinmonth,
    everytwodays,
    everythreedays,
    everyfourdays,
    everyfivedays,
    everysixdays,
    lastdaynameeachmonth,
    lastdaynameinmonth,
    everyfourmonths,
};

constexpr int maxperiod = 28;
constexpr int maxreminders = 2000;
constexpr double blankdate = 0.0;
// The version the writer stores in record 1.
constexpr double currentfileversion = 3.36;

#pragma pack(push, 1)
struct treminder {
    std::uint8_t name[202];  // length byte + up to 201 characters
    double date;             // days since 30 December 1899
    std::uint8_t period;     // a tperiod value
    std::int32_t noticedays;
    std::uint8_t enabled;
    std::uint8_t alarm;  // meaningful in record 1 only: the "Alarm bell" option
    std::uint8_t expired;
    std::uint8_t nearestweekday;
    double dealtwithdate;
    double fileversion;  // meaningful in record 1 only
    std::uint8_t url[256];
    std::uint8_t filename[256];
    std::uint8_t email[101];
    std::uint8_t forcedealwith;
    std::uint8_t pendingdealwith;
    std::uint8_t reserved1;
    std::uint8_t hide;
    std::uint8_t reserved2;
    std::uint16_t id;
    std::uint8_t reserved3[70];
};
#pragma pack(pop)

static_assert(sizeof(treminder) == 925);
static_assert(offsetof(treminder, date) == 202);
static_assert(offsetof(treminder, period) == 210);
static_assert(offsetof(treminder, noticedays) == 211);
static_assert(offsetof(treminder, enabled) == 215);
static_assert(offsetof(treminder, alarm) == 216);
static_assert(offsetof(treminder, expired) == 217);
static_assert(offsetof(treminder, nearestweekday) == 218);
static_assert(offsetof(treminder, dealtwithdate) == 219);
static_assert(offsetof(treminder, fileversion) == 227);
static_assert(offsetof(treminder, url) == 235);
static_assert(offsetof(treminder, filename) == 491);
static_assert(offsetof(treminder, email) == 747);
static_assert(offsetof(treminder, forcedealwith) == 848);
static_assert(offsetof(treminder, pendingdealwith) == 849);
static_assert(offsetof(treminder, reserved1) == 850);
static_assert(offsetof(treminder, hide) == 851);
static_assert(offsetof(treminder, reserved2) == 852);
static_assert(offsetof(treminder, id) == 853);
static_assert(offsetof(treminder, reserved3) == 855);

// A length-prefixed text field: the first byte counts the characters that follow.
template <std::size_t N>
std::string fieldtext(const std::uint8_t (&field)[N]) {
    const std::size_t length = field[0] < N - 1 ? field[0] : N - 1;
    return std::string(reinterpret_cast<const char*>(field + 1), length);
}

// The same text without a copy, valid while the record is.
template <std::size_t N>
std::string_view fieldview(const std::uint8_t (&field)[N]) {
    const std::size_t length = field[0] < N - 1 ? field[0] : N - 1;
    return std::string_view(reinterpret_cast<const char*>(field + 1), length);
}

// Stores text, cut to the field's capacity; the bytes behind the text are left as they are.
template <std::size_t N>
void setfieldtext(std::uint8_t (&field)[N], std::string_view text) {
    const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
    field[0] = static_cast<std::uint8_t>(length);
    for (std::size_t k = 0; k < length; ++k) field[k + 1] = static_cast<std::uint8_t>(text[k]);
}

inline tperiod periodof(const treminder& r) {
    return r.period > maxperiod ? tperiod::onceonly : static_cast<tperiod>(r.period);
}

// A once-only reminder whose day is before today: the main list marks it as past.
inline bool isexpired(const treminder& r, int today) {
    return periodof(r) == tperiod::onceonly && r.date < today;
}

// The first day of the notice period of an occurrence on day. Widened to 64 bits rather
// than clamped: a damaged record may hold any notice days, and the difference stays exact.
inline std::int64_t noticebegins(int day, const treminder& r) {
    return std::int64_t{day} - r.noticedays;
}

// The reminders in table order, indexed from 1 like the data file's records.
class ReminderTable {
public:
    ReminderTable() : reminders(maxreminders + 1) {}

    treminder& operator[](int i) {
        assert(i >= 1 && i <= maxreminders);
        return reminders[static_cast<std::size_t>(i)];
    }
    const treminder& operator[](int i) const {
        assert(i >= 1 && i <= maxreminders);
        return reminders[static_cast<std::size_t>(i)];
    }

    // Hands out the next identifier to record i (wrapping from 65535 to 0).
    void setmaxid(int i);
    // After a load: maxid becomes the largest id in use other than 65535, never lower.
    void raisemaxid();

    // Appends a record at numreminders + 1; false when the table is full.
    bool append(const treminder& r);
    // Removes record k, moving the records behind it down by one place; the alarm option (record 1's
    // alarm byte) stays with place 1.
    void remove(int k);
    void clear() { numreminders = 0; }

    std::vector<treminder> reminders;  // slot 0 is unused; slots start zero-filled
    int numreminders = 0;
    std::uint16_t maxid = 1000;
};

// The record a first run creates: "Christmas", yearly from 25 December 2003.
treminder samplereminder();

}  // namespace quillory
