#include "engine/store/datafile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/language/translation.h"
#include "engine/ports/dialogs.h"
#include "engine/ports/filereplace.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

constexpr std::size_t currentRecordSize = sizeof(Reminder);  // 925
constexpr std::size_t alignedRecordSize = 932;
constexpr std::size_t oldestRecordSize = 320;
constexpr std::size_t v23RecordSize = 576;
constexpr std::size_t currentVersionOffset = 227;
constexpr std::size_t alignedVersionOffset = 232;

double doubleAt(const unsigned char* bytes, std::size_t offset) {
    double value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

std::size_t readUpTo(std::ifstream& in, unsigned char* buffer, std::size_t count) {
    in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount());
}

bool below(double v, long long numerator, int decimals) {
    return compareVersion(v, numerator, decimals) < 0;
}

// The stored double written with 15 significant digits reads "2.3".
bool isVersion23(double v) {
    std::array<char, 32> digits{};
    const auto result =
        std::to_chars(digits.data(), digits.data() + digits.size(), v, std::chars_format::general, 15);
    return std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())) == "2.3";
}

// Copies one record of the aligned layout used by versions before 2.99.
Reminder fromAlignedLayout(const unsigned char* a) {
    Reminder r;
    std::memset(&r, 0, sizeof r);
    std::memcpy(r.name, a + 0, sizeof r.name);
    if (r.name[0] > 201) r.name[0] = 201;
    std::memcpy(&r.date, a + 204, 8);
    r.period = a[212];
    std::memcpy(&r.noticeDays, a + 216, 4);
    r.enabled = a[220];
    r.alarm = a[221];
    r.expired = a[222];
    r.nearestWeekday = a[223];
    std::memcpy(&r.dealtWithDate, a + 224, 8);
    std::memcpy(&r.fileVersion, a + 232, 8);
    std::memcpy(r.url, a + 240, sizeof r.url);
    std::memcpy(r.fileName, a + 496, sizeof r.fileName);
    std::memcpy(r.email, a + 752, sizeof r.email);
    if (r.email[0] > 100) r.email[0] = 100;
    r.forceDealWith = a[853];
    r.pendingDealWith = a[854];
    r.reserved1 = a[855];
    r.hide = a[856];
    r.reserved2 = a[857];
    std::memcpy(&r.id, a + 858, 2);
    return r;
}

// The fields older layouts lacked, and the renumbering of periods before 1.52: worked out once
// per file, since every record of a file has the first record's version.
struct OlderFields {
    bool shiftedPeriods;
    bool noNearestWeekday;
    bool noLinks;
    bool noFileOrEmail;
    bool noDealWith;
    bool noHide;
};

OlderFields olderFields(double v) {
    return {below(v, 152, 2), below(v, 171, 2), below(v, 223, 2),
            isVersion23(v),   below(v, 239, 2), below(v, 2505, 3)};
}

void convertOlder(Reminder& r, const OlderFields& older) {
    if (older.shiftedPeriods && r.period > 7) r.period = static_cast<std::uint8_t>(r.period + 2);
    if (older.noNearestWeekday) r.nearestWeekday = 0;
    if (older.noLinks) {
        r.url[0] = 0;
        r.fileName[0] = 0;
        r.email[0] = 0;
    }
    if (older.noFileOrEmail) {
        r.fileName[0] = 0;
        r.email[0] = 0;
    }
    if (older.noDealWith) {
        r.forceDealWith = 0;
        r.pendingDealWith = 0;
        r.reserved1 = 0;
    }
    if (older.noHide) r.hide = 0;
    if (r.period > maxPeriod) r.period = static_cast<std::uint8_t>(Period::OnceOnly);
}

// The identifiers files before 2.715 lacked, and the next one to hand out.
void finishRead(ReminderTable& table, double v) {
    if (below(v, 2715, 3))
        for (int k = 1; k <= table.numReminders(); ++k) table[k].id = static_cast<std::uint16_t>(k);
    table.raiseMaxId();
}

std::size_t recordSizeFor(double v) {
    if (below(v, 223, 2)) return oldestRecordSize;
    if (isVersion23(v)) return v23RecordSize;
    if (below(v, 299, 2)) return alignedRecordSize;
    return currentRecordSize;
}

// An unsigned 128-bit integer in two 64-bit halves: wide enough for a 53-bit mantissa
// times 10^22, and built from standard types so that every compiler and word size has it.
struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    auto operator<=>(const Wide&) const = default;  // high half first
};

Wide add(Wide a, Wide b) {
    Wide sum{a.high + b.high, a.low + b.low};
    if (sum.low < a.low) ++sum.high;
    return sum;
}

Wide timesTen(Wide a) {
    // 8a + 2a; a stays below 2^124, so nothing leaves the high half.
    const Wide eight{a.high << 3 | a.low >> 61, a.low << 3};
    const Wide two{a.high << 1 | a.low >> 63, a.low << 1};
    return add(eight, two);
}

// a / 2^n rounded down, for any n >= 0.
Wide shiftRight(Wide a, int n) {
    if (n >= 128) return {};
    if (n >= 64) return {0, n == 64 ? a.high : a.high >> (n - 64)};
    if (n == 0) return a;
    return {a.high >> n, a.low >> n | a.high << (64 - n)};
}

// Whether a is a multiple of 2^n.
bool lowBitsZero(Wide a, int n) {
    if (n >= 128) return a.high == 0 && a.low == 0;
    if (n > 64) return a.low == 0 && a.high << (128 - n) == 0;
    if (n == 64) return a.low == 0;
    return n == 0 || a.low << (64 - n) == 0;
}

// mantissa * 2^exponent against numerator / 10^decimals, all positive. Only whole
// numbers are compared: the side with the power of two is divided down, and the bits
// that fall off decide a tie.
int compareMagnitude(std::uint64_t mantissa, int exponent, std::uint64_t numerator, int decimals) {
    Wide left{0, mantissa};
    for (int k = 0; k < decimals; ++k) left = timesTen(left);
    const Wide right{0, numerator};
    if (exponent >= 0) {
        const Wide whole = shiftRight(right, exponent);
        if (left != whole) return left < whole ? -1 : 1;
        return lowBitsZero(right, exponent) ? 0 : -1;
    }
    const Wide whole = shiftRight(left, -exponent);
    if (whole != right) return whole < right ? -1 : 1;
    return lowBitsZero(left, -exponent) ? 0 : 1;
}

}  // namespace

int compareVersion(double version, long long numerator, int decimals) {
    if (std::isnan(version)) return -1;  // no number at all counts as older than any threshold
    const int versionSign = version > 0 ? 1 : version < 0 ? -1 : 0;
    const int thresholdSign = numerator > 0 ? 1 : numerator < 0 ? -1 : 0;
    if (versionSign != thresholdSign) return versionSign < thresholdSign ? -1 : 1;
    if (versionSign == 0) return 0;
    if (std::isinf(version)) return versionSign;
    // |version| = mantissa * 2^exponent exactly, with a 53-bit whole mantissa.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(version), &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const std::uint64_t magnitude =
        numerator < 0 ? 0 - static_cast<std::uint64_t>(numerator) : static_cast<std::uint64_t>(numerator);
    return versionSign * compareMagnitude(mantissa, exponent - 53, magnitude, decimals);
}

namespace {

// A folder, a pipe or a device named as the data file holds no table, and a pipe would
// keep the reader waiting for ever.
bool isRegularFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// The version in the first bytes of a data file (at most one record of the current layout).
double versionOfBytes(std::string_view bytes) {
    const auto* first = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool fullRecord = bytes.size() >= currentRecordSize;
    if (fullRecord) {
        const double v = doubleAt(first, currentVersionOffset);
        if (v >= 1.0 && v <= 100.0) return v;
    }
    if (bytes.size() >= oldestRecordSize) return doubleAt(first, alignedVersionOffset);
    return fullRecord ? doubleAt(first, currentVersionOffset) : -1.0;
}

// The records of a file of an accepted version v, from bytes that may be the first part of a file
// of fileSize bytes (the reader reads no more than it can use): the outcome counts the records of
// the whole file.
void readRecordsOfBytes(ReminderTable& table, std::string_view bytes, std::uintmax_t fileSize, double v,
                        ReadOutcome& outcome) {
    const std::size_t recordSize = recordSizeFor(v);
    const bool current = !below(v, 299, 2);
    const OlderFields older = olderFields(v);
    table.replaceRecords([&](std::span<Reminder> room) {
        std::array<unsigned char, alignedRecordSize> buffer{};
        std::size_t n = 0;
        // A trailing piece shorter than a record is dropped.
        for (std::size_t at = 0; at + recordSize <= bytes.size(); at += recordSize) {
            if (n == room.size()) {
                outcome.truncated = true;
                break;
            }
            // Each record is built in its slot: the current layout is the table's own.
            Reminder& r = room[n++];
            if (current) {
                std::memcpy(&r, bytes.data() + at, sizeof r);
            } else {
                buffer.fill(0);
                std::memcpy(buffer.data(), bytes.data() + at, recordSize);
                r = fromAlignedLayout(buffer.data());
            }
            convertOlder(r, older);
        }
        return static_cast<int>(n);
    });

    // A read that stopped short of the whole records the size promises lost some too.
    outcome.fileRecords = fileSize / recordSize;
    const auto promised = std::min<std::uintmax_t>(outcome.fileRecords, maxReminders);
    outcome.torn = fileSize % recordSize != 0 || static_cast<std::uintmax_t>(table.numReminders()) < promised;

    finishRead(table, v);
}

}  // namespace

double probeVersion(const std::filesystem::path& file) {
    if (!isRegularFile(file)) return -1.0;
    std::array<unsigned char, currentRecordSize> first{};
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1.0;
    const std::size_t got = readUpTo(in, first.data(), first.size());
    return versionOfBytes({reinterpret_cast<const char*>(first.data()), got});
}

ReadOutcome readReminders(ReminderTable& table, const std::filesystem::path& file) {
    ReadOutcome outcome;
    if (!isRegularFile(file)) return outcome;
    std::ifstream in(file, std::ios::binary);
    if (!in) return outcome;
    std::string first(currentRecordSize, '\0');
    first.resize(readUpTo(in, reinterpret_cast<unsigned char*>(first.data()), first.size()));
    const double v = versionOfBytes(first);
    outcome.version = v;
    if (!isAcceptedVersion(v)) return outcome;
    outcome.accepted = true;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (first.size() < currentRecordSize || below(v, 299, 2)) {
        // An older layout, or a file shorter than one record: the records are converted from the
        // file's bytes, read as far as the largest layout's table goes and one record beyond.
        constexpr std::size_t most = (maxReminders + 1) * alignedRecordSize;
        const std::size_t want =
            error ? most : static_cast<std::size_t>(std::min<std::uintmax_t>(size, most));
        std::string bytes = std::move(first);
        const std::size_t have = bytes.size();
        if (want > have) {
            bytes.resize(want);
            bytes.resize(have +
                         readUpTo(in, reinterpret_cast<unsigned char*>(bytes.data() + have), want - have));
        }
        readRecordsOfBytes(table, bytes, error ? bytes.size() : size, v, outcome);
        return outcome;
    }
    // The current layout is the table's own: the records are read into their slots, which spares
    // a second copy of the whole file.
    constexpr std::size_t most = maxReminders * currentRecordSize;
    const std::size_t whole = error ? most : static_cast<std::size_t>(std::min<std::uintmax_t>(size, most));
    const std::size_t want = whole / currentRecordSize * currentRecordSize;
    std::size_t got = currentRecordSize;
    table.replaceRecords([&](std::span<Reminder> room) {
        auto* slots = reinterpret_cast<unsigned char*>(room.data());
        std::memcpy(slots, first.data(), currentRecordSize);
        if (want > got) got += readUpTo(in, slots + got, want - got);
        // A piece shorter than a record (of a file cut while it was read) is dropped.
        if (const std::size_t piece = got % currentRecordSize; piece > 0)
            std::memset(slots + got - piece, 0, piece);
        return static_cast<int>(got / currentRecordSize);
    });
    if (table.isFull()) {
        std::array<unsigned char, currentRecordSize> more{};
        outcome.truncated = readUpTo(in, more.data(), more.size()) == more.size();
    }
    const std::uintmax_t fileSize = error ? got : size;
    outcome.fileRecords = fileSize / currentRecordSize;
    outcome.torn =
        fileSize % currentRecordSize != 0 || static_cast<std::uintmax_t>(table.numReminders()) <
                                                 std::min<std::uintmax_t>(outcome.fileRecords, maxReminders);
    const OlderFields older = olderFields(v);
    for (Reminder& r : table) convertOlder(r, older);
    finishRead(table, v);
    return outcome;
}

std::string partialReadText(const ReadOutcome& outcome, int loaded) {
    if (outcome.truncated)
        // Translators: %2 is how many of them can be kept.
        return countText("message", "The file holds %1 reminder; only the first %2 can be kept.",
                         "The file holds %1 reminders; only the first %2 can be kept.",
                         static_cast<unsigned long>(outcome.fileRecords), {std::to_string(loaded)});
    if (outcome.torn)
        return countText("message", "The file ends inside a record: %1 whole reminder can be read.",
                         "The file ends inside a record: %1 whole reminders can be read.",
                         static_cast<unsigned long>(loaded));
    return {};
}

TableRead readRemindersAsking(ReminderTable& table, const std::filesystem::path& file, Dialogs& dialogs) {
    ReminderTable loaded;
    loaded.restartIdsAfter(table.maxId());
    const ReadOutcome outcome = readReminders(loaded, file);
    if (!outcome.accepted || loaded.numReminders() == 0) return TableRead::Unreadable;
    const std::string found = partialReadText(outcome, loaded.numReminders());
    if (!found.empty() &&
        !dialogs.askYesNo(
            found, translate("message", "Do you want to import the reminders that can be read?"), Answer::No))
        return TableRead::Declined;
    table = std::move(loaded);
    return TableRead::Replaced;
}

bool writeFile(ReminderTable& table, const std::filesystem::path& file, FileReplacer& files,
               Dialogs& dialogs) {
    // The records lie one after the other in the table, as they do in the file: they are written
    // from where they are, without a copy of 1.85 MB.
    std::string_view bytes;
    if (table.numReminders() >= 1) {
        table[1].fileVersion = currentFileVersion;
        bytes = {reinterpret_cast<const char*>(table.begin()),
                 static_cast<std::size_t>(table.numReminders()) * sizeof(Reminder)};
    }
    if (!files.replace(file, bytes)) {
        dialogs.informationBox(cannotSaveText(file, files));
        return false;
    }
    return true;
}

std::string cannotSaveText(const std::filesystem::path& file, const FileReplacer& files) {
    const std::string cause = files.lastFailure();
    if (cause.empty()) return fillText(translate("message", "Cannot save %1."), {pathText(file)});
    // Translators: %1 is the file, %2 why it cannot be saved.
    return fillText(translate("message", "Cannot save %1: %2."), {pathText(file), cause});
}

std::filesystem::path backupPath(const std::filesystem::path& dataFilePath, double today) {
    const CivilDate c = civilOfDay(wholeDay(today));
    std::filesystem::path backup = dataFilePath;
    backup += "_bakup_" + std::to_string(c.month) + "-" + std::to_string(c.year);
    return backup;
}

namespace {

// The month's backup made from the data file as it stands, when that reads whole: the list as it
// was before the month's first save. False when there is no such file or it could not be copied.
bool backUpDataFile(const std::filesystem::path& dataFilePath, const std::filesystem::path& backup,
                    FileReplacer& files) {
    ReminderTable stored;
    const ReadOutcome outcome = readReminders(stored, dataFilePath);
    if (!outcome.accepted || outcome.torn || outcome.truncated || stored.numReminders() == 0) return false;
    std::ifstream in(dataFilePath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.good() || in.eof() ? files.replace(backup, bytes) : false;
}

}  // namespace

std::optional<int> backupMonth(const std::filesystem::path& backup) {
    const std::string text = pathText(backup.filename());
    constexpr std::string_view mark = "_bakup_";
    std::string_view name = text;
    const std::size_t at = name.find(mark);
    if (at == std::string_view::npos) return std::nullopt;
    name.remove_prefix(at + mark.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    int month = 0, year = 0;
    const auto [monthEnd, monthError] = std::from_chars(name.data(), name.data() + dash, month);
    const auto [yearEnd, yearError] =
        std::from_chars(name.data() + dash + 1, name.data() + name.size(), year);
    if (monthError != std::errc{} || yearError != std::errc{} || monthEnd != name.data() + dash ||
        yearEnd != name.data() + name.size() || month < 1 || month > 12)
        return std::nullopt;
    return year * 12 + month - 1;
}

void removeOldBackups(const std::filesystem::path& dataFilePath, double today) {
    const CivilDate c = civilOfDay(wholeDay(today));
    const int thisMonth = c.year * 12 + c.month - 1;
    const std::string prefix = pathText(dataFilePath.filename()) + "_bakup_";
    std::error_code error;
    for (std::filesystem::directory_iterator it(dataFilePath.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = pathText(it->path().filename());
        const auto month = name.starts_with(prefix) ? backupMonth(it->path()) : std::nullopt;
        std::error_code fileError;
        if (month && thisMonth - *month >= keptBackupMonths && it->is_regular_file(fileError))
            std::filesystem::remove(it->path(), fileError);
    }
}

bool writeReminders(ReminderTable& table, const std::filesystem::path& dataFilePath, double today,
                    FileReplacer& files, Dialogs& dialogs) {
    // A month's backup is made once, at the month's first save, and never written again: it is the
    // copy to go back to, also after a day of deleting, and while it is being restored.
    const std::filesystem::path backup = backupPath(dataFilePath, today);
    std::error_code error;
    const bool backupMissing =
        std::filesystem::symlink_status(backup, error).type() == std::filesystem::file_type::not_found;
    const bool backedUp = backupMissing && backUpDataFile(dataFilePath, backup, files);
    // The backup lies in the same folder: after a failed save it would only fail and say so again.
    if (!writeFile(table, dataFilePath, files, dialogs)) return false;
    if (!backupMissing) return true;
    // A first save (or one over a damaged file) backs up the table it writes.
    if (!backedUp) writeFile(table, backup, files, dialogs);
    removeOldBackups(dataFilePath, today);
    return true;
}

}  // namespace quillory
