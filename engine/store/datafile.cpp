#include "engine/store/datafile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "engine/ports/dialogs.h"
#include "engine/ports/filereplace.h"
#include "engine/record/dates.h"

namespace quillory {

namespace {

constexpr std::size_t currentrecordsize = sizeof(treminder);  // 925
constexpr std::size_t alignedrecordsize = 932;
constexpr std::size_t oldestrecordsize = 320;
constexpr std::size_t v23recordsize = 576;
constexpr std::size_t currentversionoffset = 227;
constexpr std::size_t alignedversionoffset = 232;

double doubleat(const unsigned char* bytes, std::size_t offset) {
    double value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

std::size_t readupto(std::ifstream& in, unsigned char* buffer, std::size_t count) {
    in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount());
}

bool below(double v, long long numerator, int decimals) {
    return compareversion(v, numerator, decimals) < 0;
}

// The stored double written with 15 significant digits reads "2.3".
bool isversion23(double v) {
    std::array<char, 32> digits{};
    const auto result =
        std::to_chars(digits.data(), digits.data() + digits.size(), v, std::chars_format::general, 15);
    return std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())) == "2.3";
}

// Copies one record of the aligned layout used by versions before 2.99.
treminder fromalignedlayout(const unsigned char* a) {
    treminder r;
    std::memset(&r, 0, sizeof r);
    std::memcpy(r.name, a + 0, sizeof r.name);
    if (r.name[0] > 201) r.name[0] = 201;
    std::memcpy(&r.date, a + 204, 8);
    r.period = a[212];
    std::memcpy(&r.noticedays, a + 216, 4);
    r.enabled = a[220];
    r.alarm = a[221];
    r.expired = a[222];
    r.nearestweekday = a[223];
    std::memcpy(&r.dealtwithdate, a + 224, 8);
    std::memcpy(&r.fileversion, a + 232, 8);
    std::memcpy(r.url, a + 240, sizeof r.url);
    std::memcpy(r.filename, a + 496, sizeof r.filename);
    std::memcpy(r.email, a + 752, sizeof r.email);
    if (r.email[0] > 100) r.email[0] = 100;
    r.forcedealwith = a[853];
    r.pendingdealwith = a[854];
    r.reserved1 = a[855];
    r.hide = a[856];
    r.reserved2 = a[857];
    std::memcpy(&r.id, a + 858, 2);
    return r;
}

// The fields older layouts lacked, and the renumbering of periods before 1.52: worked out once
// per file, since every record of a file has the first record's version.
struct OlderFields {
    bool shiftedperiods;
    bool nonearestweekday;
    bool nolinks;
    bool nofileoremail;
    bool nodealwith;
    bool nohide;
};

OlderFields olderfields(double v) {
    return {below(v, 152, 2), below(v, 171, 2), below(v, 223, 2),
            isversion23(v),   below(v, 239, 2), below(v, 2505, 3)};
}

void convertolder(treminder& r, const OlderFields& older) {
    if (older.shiftedperiods && r.period > 7) r.period = static_cast<std::uint8_t>(r.period + 2);
    if (older.nonearestweekday) r.nearestweekday = 0;
    if (older.nolinks) {
        r.url[0] = 0;
        r.filename[0] = 0;
        r.email[0] = 0;
    }
    if (older.nofileoremail) {
        r.filename[0] = 0;
        r.email[0] = 0;
    }
    if (older.nodealwith) {
        r.forcedealwith = 0;
        r.pendingdealwith = 0;
        r.reserved1 = 0;
    }
    if (older.nohide) r.hide = 0;
    if (r.period > maxperiod) r.period = static_cast<std::uint8_t>(tperiod::onceonly);
}

// The identifiers files before 2.715 lacked, and the next one to hand out.
void finishread(ReminderTable& table, double v) {
    if (below(v, 2715, 3))
        for (int k = 1; k <= table.numreminders; ++k) table[k].id = static_cast<std::uint16_t>(k);
    table.raisemaxid();
}

std::size_t recordsizefor(double v) {
    if (below(v, 223, 2)) return oldestrecordsize;
    if (isversion23(v)) return v23recordsize;
    if (below(v, 299, 2)) return alignedrecordsize;
    return currentrecordsize;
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

Wide times10(Wide a) {
    // 8a + 2a; a stays below 2^124, so nothing leaves the high half.
    const Wide eight{a.high << 3 | a.low >> 61, a.low << 3};
    const Wide two{a.high << 1 | a.low >> 63, a.low << 1};
    return add(eight, two);
}

// a / 2^n rounded down, for any n >= 0.
Wide shiftright(Wide a, int n) {
    if (n >= 128) return {};
    if (n >= 64) return {0, n == 64 ? a.high : a.high >> (n - 64)};
    if (n == 0) return a;
    return {a.high >> n, a.low >> n | a.high << (64 - n)};
}

// Whether a is a multiple of 2^n.
bool lowbitszero(Wide a, int n) {
    if (n >= 128) return a.high == 0 && a.low == 0;
    if (n > 64) return a.low == 0 && a.high << (128 - n) == 0;
    if (n == 64) return a.low == 0;
    return n == 0 || a.low << (64 - n) == 0;
}

// mantissa * 2^exponent against numerator / 10^decimals, all positive. Only whole
// numbers are compared: the side with the power of two is divided down, and the bits
// that fall off decide a tie.
int comparemagnitude(std::uint64_t mantissa, int exponent, std::uint64_t numerator, int decimals) {
    Wide left{0, mantissa};
    for (int k = 0; k < decimals; ++k) left = times10(left);
    const Wide right{0, numerator};
    if (exponent >= 0) {
        const Wide whole = shiftright(right, exponent);
        if (left != whole) return left < whole ? -1 : 1;
        return lowbitszero(right, exponent) ? 0 : -1;
    }
    const Wide whole = shiftright(left, -exponent);
    if (whole != right) return whole < right ? -1 : 1;
    return lowbitszero(left, -exponent) ? 0 : 1;
}

}  // namespace

int compareversion(double version, long long numerator, int decimals) {
    if (std::isnan(version)) return -1;  // no number at all counts as older than any threshold
    const int versionsign = version > 0 ? 1 : version < 0 ? -1 : 0;
    const int thresholdsign = numerator > 0 ? 1 : numerator < 0 ? -1 : 0;
    if (versionsign != thresholdsign) return versionsign < thresholdsign ? -1 : 1;
    if (versionsign == 0) return 0;
    if (std::isinf(version)) return versionsign;
    // |version| = mantissa * 2^exponent exactly, with a 53-bit whole mantissa.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(version), &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const std::uint64_t magnitude =
        numerator < 0 ? 0 - static_cast<std::uint64_t>(numerator) : static_cast<std::uint64_t>(numerator);
    return versionsign * comparemagnitude(mantissa, exponent - 53, magnitude, decimals);
}

// A folder, a pipe or a device named as the data file holds no table, and a pipe would
// keep the reader waiting for ever.
bool isregularfile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

std::optional<std::string> readdatafile(const std::filesystem::path& file) {
    if (!isregularfile(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // One record more than the table takes, of the largest layout: enough to tell that a file is too long.
    constexpr std::size_t most = (maxreminders + 1) * alignedrecordsize;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    const std::size_t want = error ? most : static_cast<std::size_t>(std::min<std::uintmax_t>(size, most));
    std::string bytes(want, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(want));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

double versionofbytes(std::string_view bytes) {
    const auto* first = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool fullrecord = bytes.size() >= currentrecordsize;
    if (fullrecord) {
        const double v = doubleat(first, currentversionoffset);
        if (v >= 1.0 && v <= 100.0) return v;
    }
    if (bytes.size() >= oldestrecordsize) return doubleat(first, alignedversionoffset);
    return fullrecord ? doubleat(first, currentversionoffset) : -1.0;
}

double probeversion(const std::filesystem::path& file) {
    if (!isregularfile(file)) return -1.0;
    std::array<unsigned char, currentrecordsize> first{};
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1.0;
    const std::size_t got = readupto(in, first.data(), first.size());
    return versionofbytes({reinterpret_cast<const char*>(first.data()), got});
}

ReadOutcome readreminders(ReminderTable& table, const std::filesystem::path& file) {
    return readdatafileinto(table, file).outcome;
}

ReadOutcome readremindersfrom(ReminderTable& table, std::string_view bytes) {
    return readremindersfrom(table, bytes, bytes.size());
}

ReadOutcome readremindersfrom(ReminderTable& table, std::string_view bytes, std::uintmax_t filesize) {
    ReadOutcome outcome;
    const double v = versionofbytes(bytes);
    if (!isacceptedversion(v)) return outcome;
    outcome.accepted = true;

    const std::size_t recordsize = recordsizefor(v);
    const bool current = !below(v, 299, 2);
    const OlderFields older = olderfields(v);
    table.clear();
    std::array<unsigned char, alignedrecordsize> buffer{};
    // A trailing piece shorter than a record is dropped.
    for (std::size_t at = 0; at + recordsize <= bytes.size(); at += recordsize) {
        if (table.numreminders >= maxreminders) {
            outcome.truncated = true;
            break;
        }
        // Each record is built in its slot: the current layout is the table's own.
        treminder& r = table[++table.numreminders];
        if (current) {
            std::memcpy(&r, bytes.data() + at, sizeof r);
        } else {
            buffer.fill(0);
            std::memcpy(buffer.data(), bytes.data() + at, recordsize);
            r = fromalignedlayout(buffer.data());
        }
        convertolder(r, older);
    }

    // A read that stopped short of the whole records the size promises lost some too.
    outcome.filerecords = filesize / recordsize;
    const auto promised = std::min<std::uintmax_t>(outcome.filerecords, maxreminders);
    outcome.torn = filesize % recordsize != 0 || static_cast<std::uintmax_t>(table.numreminders) < promised;

    finishread(table, v);
    return outcome;
}

DataFileRead readdatafileinto(ReminderTable& table, const std::filesystem::path& file) {
    DataFileRead read;
    if (!isregularfile(file)) return read;
    std::ifstream in(file, std::ios::binary);
    if (!in) return read;
    read.opened = true;
    std::string first(currentrecordsize, '\0');
    first.resize(readupto(in, reinterpret_cast<unsigned char*>(first.data()), first.size()));
    const double v = versionofbytes(first);
    read.version = v;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (first.size() < currentrecordsize || !isacceptedversion(v) || below(v, 299, 2)) {
        // An older layout, or a file the reader refuses: the bytes as readremindersfrom takes them.
        constexpr std::size_t most = (maxreminders + 1) * alignedrecordsize;
        const std::size_t want =
            error ? most : static_cast<std::size_t>(std::min<std::uintmax_t>(size, most));
        std::string bytes = std::move(first);
        const std::size_t have = bytes.size();
        if (want > have) {
            bytes.resize(want);
            bytes.resize(have +
                         readupto(in, reinterpret_cast<unsigned char*>(bytes.data() + have), want - have));
        }
        read.outcome = readremindersfrom(table, bytes, error ? bytes.size() : size);
        return read;
    }
    // The current layout is the table's own: the records are read into their slots, which spares
    // a second copy of the whole file.
    read.outcome.accepted = true;
    table.clear();
    std::memcpy(&table[1], first.data(), currentrecordsize);
    constexpr std::size_t most = maxreminders * currentrecordsize;
    const std::size_t whole = error ? most : static_cast<std::size_t>(std::min<std::uintmax_t>(size, most));
    const std::size_t want = whole / currentrecordsize * currentrecordsize;
    std::size_t got = currentrecordsize;
    if (want > got) got += readupto(in, reinterpret_cast<unsigned char*>(&table[2]), want - got);
    table.numreminders = static_cast<int>(got / currentrecordsize);
    // A piece shorter than a record (of a file cut while it was read) is dropped.
    if (const std::size_t piece = got % currentrecordsize; piece > 0)
        std::memset(&table[table.numreminders + 1], 0, piece);
    if (table.numreminders == maxreminders) {
        std::array<unsigned char, currentrecordsize> more{};
        read.outcome.truncated = readupto(in, more.data(), more.size()) == more.size();
    }
    const std::uintmax_t filesize = error ? got : size;
    read.outcome.filerecords = filesize / currentrecordsize;
    read.outcome.torn = filesize % currentrecordsize != 0 ||
                        static_cast<std::uintmax_t>(table.numreminders) <
                            std::min<std::uintmax_t>(read.outcome.filerecords, maxreminders);
    const OlderFields older = olderfields(v);
    for (int k = 1; k <= table.numreminders; ++k) convertolder(table[k], older);
    finishread(table, v);
    return read;
}

std::string partialreadtext(const ReadOutcome& outcome, int loaded) {
    if (outcome.truncated)
        return "The file holds " + std::to_string(outcome.filerecords) + " reminders; only the first " +
               std::to_string(loaded) + " can be kept.";
    if (outcome.torn)
        return "The file ends inside a record: " + std::to_string(loaded) +
               (loaded == 1 ? " whole reminder can be read." : " whole reminders can be read.");
    return {};
}

TableRead readremindersasking(ReminderTable& table, const std::filesystem::path& file, Dialogs& dialogs) {
    ReminderTable loaded;
    loaded.maxid = table.maxid;
    const ReadOutcome outcome = readreminders(loaded, file);
    if (!outcome.accepted || loaded.numreminders == 0) return TableRead::unreadable;
    const std::string found = partialreadtext(outcome, loaded.numreminders);
    if (!found.empty() &&
        !dialogs.askyesno(found, "Do you want to import the reminders that can be read?", Answer::no))
        return TableRead::declined;
    table.reminders = std::move(loaded.reminders);
    table.numreminders = loaded.numreminders;
    table.maxid = loaded.maxid;
    return TableRead::replaced;
}

bool writefile(ReminderTable& table, const std::filesystem::path& file, FileReplacer& files,
               Dialogs& dialogs) {
    // The records lie one after the other in the table, as they do in the file: they are written
    // from where they are, without a copy of 1.85 MB.
    std::string_view bytes;
    if (table.numreminders >= 1) {
        table[1].fileversion = currentfileversion;
        bytes = {reinterpret_cast<const char*>(&table[1]),
                 static_cast<std::size_t>(table.numreminders) * sizeof(treminder)};
    }
    if (!files.replace(file, bytes)) {
        dialogs.informationbox("Warning: Cannot save data file");
        return false;
    }
    return true;
}

std::filesystem::path backuppath(const std::filesystem::path& datafilepath, double today) {
    const civildate c = civilofday(wholeday(today));
    std::filesystem::path backup = datafilepath;
    backup += "_bakup_" + std::to_string(c.month) + "-" + std::to_string(c.year);
    return backup;
}

void writereminders(ReminderTable& table, const std::filesystem::path& datafilepath, double today,
                    FileReplacer& files, Dialogs& dialogs) {
    writefile(table, datafilepath, files, dialogs);
    if (civilofday(wholeday(today)).day == 1)
        writefile(table, backuppath(datafilepath, today), files, dialogs);
}

}  // namespace quillory
