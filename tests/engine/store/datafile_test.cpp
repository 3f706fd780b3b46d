#include "engine/store/datafile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/record/text.h"
#include "platform/durablefile.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::readFile;
using testing::ScriptedDialogs;
using testing::TempFolder;
using testing::writeBytes;

namespace fs = std::filesystem;

// A record with every field set, so that a conversion that forgets to clear
// a field, or copies it from the wrong place, shows.
Reminder fullRecord(std::uint16_t id) {
    Reminder r = sampleReminder();
    setFieldText(r.name, "Dentist");
    r.date = 45000.25;
    r.period = 8;
    r.noticeDays = 12;
    r.nearestWeekday = 1;
    r.dealtWithDate = 44990.0;
    setFieldText(r.url, "www.example.com");
    setFieldText(r.fileName, "letter.txt");
    setFieldText(r.email, "me@example.com");
    r.forceDealWith = 1;
    r.pendingDealWith = 1;
    r.reserved1 = 1;
    r.hide = 1;
    r.reserved2 = 7;
    r.id = id;
    return r;
}

template <typename T>
void put(std::string& bytes, std::size_t offset, const T& value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The record in the aligned layout of the older versions, cut to size bytes.
// Gaps and the unused bytes behind the layout's fields hold garbage.
std::string alignedRecord(const Reminder& r, double version, std::size_t size) {
    std::string a(932, '\x55');
    std::memcpy(a.data(), r.name, sizeof r.name);
    put(a, 204, r.date);
    a[212] = static_cast<char>(r.period);
    put(a, 216, r.noticeDays);
    a[220] = static_cast<char>(r.enabled);
    a[221] = static_cast<char>(r.alarm);
    a[222] = static_cast<char>(r.expired);
    a[223] = static_cast<char>(r.nearestWeekday);
    put(a, 224, r.dealtWithDate);
    put(a, 232, version);
    if (size > 240) std::memcpy(a.data() + 240, r.url, sizeof r.url);
    if (size > 496) {
        std::memcpy(a.data() + 496, r.fileName, sizeof r.fileName);
        std::memcpy(a.data() + 752, r.email, sizeof r.email);
        a[853] = static_cast<char>(r.forceDealWith);
        a[854] = static_cast<char>(r.pendingDealWith);
        a[855] = static_cast<char>(r.reserved1);
        a[856] = static_cast<char>(r.hide);
        a[857] = static_cast<char>(r.reserved2);
        put(a, 858, r.id);
    }
    a.resize(size);
    return a;
}

std::string currentRecord(Reminder r, double version) {
    r.fileVersion = version;
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// Three records in the layout a file of that version uses.
std::string fileOfVersion(double version, std::size_t recordSize) {
    std::string bytes;
    for (std::uint16_t id : {1500, 65535, 1200}) {
        const Reminder r = fullRecord(id);
        bytes += recordSize == sizeof(Reminder) ? currentRecord(r, version)
                                                : alignedRecord(r, version, recordSize);
    }
    return bytes;
}

struct LayoutCase {
    double version;
    std::size_t recordSize;
    int period;  // of a record stored with period 8
    bool nearestWeekday, url, fileName, email, forceDealWith, hide;
    bool renumbered;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "version " << c.version;
}

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, EachVersionIsReadWithItsRecordSizeAndConversions) {
    const LayoutCase c = GetParam();
    TempFolder folder;
    const fs::path file = folder / "reminders.dat";
    writeBytes(file, fileOfVersion(c.version, c.recordSize));
    EXPECT_DOUBLE_EQ(probeVersion(file), c.version);

    ReminderTable table;
    const ReadOutcome outcome = readReminders(table, file);
    ASSERT_TRUE(outcome.accepted);
    EXPECT_FALSE(outcome.truncated);
    ASSERT_EQ(table.numReminders(), 3);
    const Reminder& r = table[1];
    EXPECT_EQ(fieldText(r.name), "Dentist");
    EXPECT_EQ(r.date, 45000.25);
    EXPECT_EQ(r.noticeDays, 12);
    EXPECT_EQ(r.enabled, 1);
    EXPECT_EQ(r.alarm, 1);
    EXPECT_EQ(r.dealtWithDate, 44990.0);
    EXPECT_EQ(r.period, c.period);
    EXPECT_EQ(r.nearestWeekday, c.nearestWeekday);
    EXPECT_EQ(fieldText(r.url), c.url ? "www.example.com" : "");
    EXPECT_EQ(fieldText(r.fileName), c.fileName ? "letter.txt" : "");
    EXPECT_EQ(fieldText(r.email), c.email ? "me@example.com" : "");
    EXPECT_EQ(r.forceDealWith, c.forceDealWith);
    EXPECT_EQ(r.pendingDealWith, c.forceDealWith);
    EXPECT_EQ(r.reserved1, c.forceDealWith);
    EXPECT_EQ(r.hide, c.hide);
    for (std::uint8_t b : r.reserved3) ASSERT_EQ(b, 0);
    if (c.renumbered) {
        EXPECT_EQ(table[1].id, 1);
        EXPECT_EQ(table[3].id, 3);
        EXPECT_EQ(table.maxId(), 1000);
    } else {
        EXPECT_EQ(table[1].id, 1500);
        EXPECT_EQ(table[2].id, 65535);
        EXPECT_EQ(table.maxId(), 1500);  // 65535 is not an identifier in use
    }
}

// The stored double nearest a threshold counts as older for 1.71, 2.23, 2.505
// and 2.715, and as not older for 1.52, 2.39 and 2.99.
INSTANTIATE_TEST_SUITE_P(Versions, Layouts,
                         ::testing::Values(
                             //        version size  period near   url    file   email  force  hide renumbered
                             LayoutCase{1.0, 320, 10, false, false, false, false, false, false, true},
                             LayoutCase{1.5, 320, 10, false, false, false, false, false, false, true},
                             LayoutCase{1.52, 320, 8, false, false, false, false, false, false, true},
                             LayoutCase{1.71, 320, 8, false, false, false, false, false, false, true},
                             LayoutCase{1.72, 320, 8, true, false, false, false, false, false, true},
                             LayoutCase{2.23, 320, 8, true, false, false, false, false, false, true},
                             LayoutCase{2.24, 932, 8, true, true, true, true, false, false, true},
                             LayoutCase{2.3, 576, 8, true, true, false, false, false, false, true},
                             LayoutCase{2.39, 932, 8, true, true, true, true, true, false, true},
                             LayoutCase{2.505, 932, 8, true, true, true, true, true, false, true},
                             LayoutCase{2.51, 932, 8, true, true, true, true, true, true, true},
                             LayoutCase{2.715, 932, 8, true, true, true, true, true, true, true},
                             LayoutCase{2.72, 932, 8, true, true, true, true, true, true, false},
                             LayoutCase{2.99, 925, 8, true, true, true, true, true, true, false},
                             LayoutCase{3.36, 925, 8, true, true, true, true, true, true, false},
                             LayoutCase{20.0, 925, 8, true, true, true, true, true, true, false}));

TEST(DataFile, ThresholdsCompareWithTheExactDecimalValue) {
    EXPECT_LT(compareVersion(1.71, 171, 2), 0);
    EXPECT_LT(compareVersion(2.23, 223, 2), 0);
    EXPECT_LT(compareVersion(2.505, 2505, 3), 0);
    EXPECT_LT(compareVersion(2.715, 2715, 3), 0);
    EXPECT_GT(compareVersion(1.52, 152, 2), 0);
    EXPECT_GT(compareVersion(2.39, 239, 2), 0);
    EXPECT_GT(compareVersion(2.99, 299, 2), 0);
    EXPECT_EQ(compareVersion(2.5, 25, 1), 0);
    EXPECT_LT(compareVersion(-1.0, 1, 0), 0);
}

TEST(DataFile, VersionComparisonIsExactAtItsEdges) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double version;
        long long numerator;
        int decimals;
        int expected;
    };
    const Case cases[] = {
        {2.5, 25, 1, 0},  // thresholds that a double holds exactly are equal, not just near
        {std::nextafter(2.5, 0.0), 25, 1, -1},
        {std::nextafter(2.5, 3.0), 25, 1, 1},
        {3.0, 3, 0, 0},
        {0.5, 5, 1, 0},
        {std::ldexp(1.0, 60), 1LL << 60, 0, 0},  // whole versions with no bits below the point
        {std::ldexp(1.0, 60), (1LL << 60) + 1, 0, -1},
        {std::ldexp(1.0, 60) + 256.0, (1LL << 60) + 1, 0, 1},
        {9.223372036854775807e18, std::numeric_limits<long long>::max(), 0, 1},  // the double is 2^63
        {1e300, 20, 0, 1},
        {1e-300, 1, 22, -1},
        {std::numeric_limits<double>::denorm_min(), 1, 22, -1},
        {1e-22, 1, 22, 1},  // the double nearest 10^-22 lies above it
        {1e-22, 1, 21, -1},
        {0.0, 0, 0, 0},
        {-0.0, 1, 0, -1},
        {-2.5, -25, 1, 0},
        {-2.23, -223, 2, 1},  // mirrors 2.23 below its threshold
        {-1.0, 1, 0, -1},
        {inf, std::numeric_limits<long long>::max(), 0, 1},
        {-inf, std::numeric_limits<long long>::min(), 0, -1},
        {std::numeric_limits<double>::quiet_NaN(), 1, 0, -1},
    };
    for (const Case& c : cases) {
        const int got = compareVersion(c.version, c.numerator, c.decimals);
        EXPECT_EQ((got > 0) - (got < 0), c.expected)
            << c.version << " against " << c.numerator << " / 10^" << c.decimals;
    }
}

// Where long double carries at least 64 bits, the threshold rounded once to it is an exact
// stand-in for comparisons with doubles: every version from 1 to 20 in steps of 0.001, with
// its two neighbours, against every threshold of that grid near it.
TEST(DataFile, VersionComparisonAgreesWithExtendedPrecision) {
    if (std::numeric_limits<long double>::digits < 64) GTEST_SKIP() << "long double is a double here";
    for (long long n = 1000; n <= 20000; ++n) {
        const double nearest = static_cast<double>(n) / 1000.0;
        for (const double version : {std::nextafter(nearest, 0.0), nearest, std::nextafter(nearest, 30.0)}) {
            for (long long t = n - 1; t <= n + 1; ++t) {
                for (const auto& [numerator, decimals] : {std::pair{t, 3}, std::pair{t * 10, 4}}) {
                    const long double threshold =
                        static_cast<long double>(numerator) / (decimals == 3 ? 1000.0L : 10000.0L);
                    const long double v = version;
                    const int expected = v < threshold ? -1 : v > threshold ? 1 : 0;
                    const int got = compareVersion(version, numerator, decimals);
                    ASSERT_EQ((got > 0) - (got < 0), expected) << version << " against " << numerator;
                }
            }
        }
    }
}

TEST(DataFile, PeriodsBeyondTheLastKindBecomeOnceOnly) {
    TempFolder folder;
    Reminder r = fullRecord(1500);
    r.period = static_cast<std::uint8_t>(periodKinds.size());  // one beyond the last kind
    writeBytes(folder / "reminders.dat", currentRecord(r, 3.36));
    ReminderTable table;
    ASSERT_TRUE(readReminders(table, folder / "reminders.dat").accepted);
    EXPECT_EQ(table[1].period, 0);

    // Before 1.52 kinds above 7 moved up by two, which can push one past the last kind.
    r.period = 27;
    writeBytes(folder / "old.dat", alignedRecord(r, 1.5, 320));
    ASSERT_TRUE(readReminders(table, folder / "old.dat").accepted);
    EXPECT_EQ(table[1].period, 0);
}

TEST(DataFile, RejectedVersionsLeaveTheTableAsItWas) {
    TempFolder folder;
    const fs::path file = folder / "reminders.dat";
    ReminderTable table;
    table.append(sampleReminder());
    table.append(sampleReminder());
    for (double version : {25.0, 0.5, 100.5}) {
        SCOPED_TRACE(version);
        writeBytes(file, currentRecord(fullRecord(1), version) + currentRecord(fullRecord(2), version));
        EXPECT_FALSE(readReminders(table, file).accepted);
        EXPECT_EQ(table.numReminders(), 2);
    }
    EXPECT_EQ(probeVersion(folder / "missing.dat"), -1.0);
    EXPECT_FALSE(readReminders(table, folder / "missing.dat").accepted);
    writeBytes(file, std::string(319, '\x01'));  // shorter than any record
    EXPECT_EQ(probeVersion(file), -1.0);
}

TEST(DataFile, ATrailingPartialRecordIsIgnored) {
    TempFolder folder;
    const fs::path file = folder / "reminders.dat";
    writeBytes(file, currentRecord(fullRecord(1001), 3.36) + currentRecord(fullRecord(1002), 3.36) +
                         std::string(500, '\x33'));
    ReminderTable table;
    ASSERT_TRUE(readReminders(table, file).accepted);
    EXPECT_EQ(table.numReminders(), 2);
    EXPECT_EQ(table[2].id, 1002);
}

// What the reader tells of a file it could not take whole, and the words an import uses for it.
TEST(DataFile, ATornOrOversizedFileIsToldApartFromAWholeOne) {
    TempFolder folder;
    const fs::path file = folder / "reminders.dat";
    const std::string two = fileOfVersion(3.36, 925).substr(0, 2 * 925);
    const std::string one = two.substr(0, 925);
    std::string many;
    for (int k = 0; k < maxReminders + 1; ++k) many += one;
    const struct {
        std::string bytes;
        bool torn, truncated;
        std::uintmax_t fileRecords;
        const char* text;
    } cases[] = {
        {two, false, false, 2, ""},
        {two + std::string(400, '\x33'), true, false, 2,
         "The file ends inside a record: 2 whole reminders can be read."},
        {one + std::string(924, '\x33'), true, false, 1,
         "The file ends inside a record: 1 whole reminder can be read."},
        {fileOfVersion(2.0, 320) + std::string(100, '\x01'), true, false, 3,
         "The file ends inside a record: 3 whole reminders can be read."},
        {many, false, true, 2001, "The file holds 2001 reminders; only the first 2000 can be kept."},
        {many + "x", true, true, 2001, "The file holds 2001 reminders; only the first 2000 can be kept."},
    };
    for (const auto& c : cases) {
        writeBytes(file, c.bytes);
        ReminderTable table;
        const ReadOutcome outcome = readReminders(table, file);
        ASSERT_TRUE(outcome.accepted) << c.text;
        EXPECT_EQ(outcome.torn, c.torn) << c.bytes.size();
        EXPECT_EQ(outcome.truncated, c.truncated) << c.bytes.size();
        EXPECT_EQ(outcome.fileRecords, c.fileRecords) << c.bytes.size();
        EXPECT_EQ(partialReadText(outcome, table.numReminders()), c.text);
    }
}

// A pipe would block the reader for ever, a folder throw from deep in the stream.
TEST(DataFile, APipeOrAFolderNamedAsTheDataFileIsRefusedAtOnce) {
    TempFolder folder;
    fs::create_directory(folder / "folder");
#ifdef _WIN32
    for (const char* name : {"folder"}) {  // Windows has no named pipes in the file system
#else
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    for (const char* name : {"pipe", "folder"}) {
#endif
        ReminderTable table;
        table.append(fullRecord(7));
        EXPECT_EQ(probeVersion(folder / name), -1.0) << name;
        EXPECT_FALSE(readReminders(table, folder / name).accepted) << name;
        EXPECT_EQ(table.numReminders(), 1) << name;
    }
}

TEST(DataFile, AFileOfMoreThan2000RecordsLoadsTheFirst2000) {
    TempFolder folder;
    const fs::path file = folder / "reminders.dat";
    std::string bytes;
    for (int k = 1; k <= maxReminders + 5; ++k)
        bytes += currentRecord(fullRecord(static_cast<std::uint16_t>(1000 + k)), 3.36);
    writeBytes(file, bytes);
    ReminderTable table;
    const ReadOutcome outcome = readReminders(table, file);
    ASSERT_TRUE(outcome.accepted);
    EXPECT_TRUE(outcome.truncated);
    EXPECT_EQ(table.numReminders(), maxReminders);
    EXPECT_EQ(table[maxReminders].id, 1000 + maxReminders);
    EXPECT_EQ(table.maxId(), 1000 + maxReminders);  // ids past the table do not count

    ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, file, files, dialogs));
    EXPECT_EQ(readFile(file).size(), maxReminders * sizeof(Reminder));
}

// A file of the current layout is read into the table's slots directly, the others through their
// bytes: both must give the table of the records written, also at the ends of the table and of a
// cut-off file.
TEST(DataFile, TheFileReadIntoTheTableGivesTheRecordsWritten) {
    const struct {
        int records;
        std::size_t piece;  // bytes of one more record, cut off
        double version;
    } cases[] = {
        {1, 0, 3.36},
        {3, 400, 3.36},
        {maxReminders, 0, 3.36},
        {maxReminders - 1, 924, 3.36},
        {maxReminders, 600, 3.36},
        {maxReminders + 1, 0, 3.36},
        {3, 0, 2.99},
        {4, 10, 2.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.records << " records and " << c.piece << " bytes");
        TempFolder folder;
        const fs::path file = folder / "reminders.dat";
        // Versions before 2.99 store the aligned layout.
        const auto recordOf = [&c](const Reminder& r) {
            return c.version < 2.99 ? alignedRecord(r, c.version, 932) : currentRecord(r, c.version);
        };
        std::string bytes;
        ReminderTable expected;
        for (int k = 1; k <= c.records; ++k) {
            Reminder r = fullRecord(static_cast<std::uint16_t>(1000 + k));
            r.period = static_cast<std::uint8_t>(k % 40);
            bytes += recordOf(r);
            // Kinds past the last one become once only; every record carries the file's version;
            // files before 2.715 number their records by place.
            if (r.period > maxPeriod) r.period = static_cast<std::uint8_t>(Period::OnceOnly);
            r.fileVersion = c.version;
            if (c.version < 2.715) r.id = static_cast<std::uint16_t>(k);
            expected.append(r);
        }
        expected.raiseMaxId();
        bytes += recordOf(fullRecord(7)).substr(0, c.piece);
        writeBytes(file, bytes);

        ReminderTable table;
        const ReadOutcome outcome = readReminders(table, file);
        EXPECT_DOUBLE_EQ(outcome.version, probeVersion(file));
        EXPECT_TRUE(outcome.accepted);
        EXPECT_EQ(outcome.truncated, c.records > maxReminders);
        ASSERT_EQ(table.numReminders(), expected.numReminders());
        EXPECT_EQ(table.maxId(), expected.maxId());
        // Every slot, the unused ones behind the records too.
        EXPECT_EQ(std::memcmp(&table[1], &expected[1], maxReminders * sizeof(Reminder)), 0);
    }
    ReminderTable table;
    const ReadOutcome missing = readReminders(table, "/nonexistent/reminders.dat");
    EXPECT_FALSE(missing.accepted);
    EXPECT_EQ(missing.version, -1.0);
}

TEST(DataFile, WritingStoresTheCurrentVersionInRecordOne) {
    TempFolder folder;
    const fs::path file = folder / "reminders.dat";
    ReminderTable table;
    table.append(fullRecord(1001));
    table.append(fullRecord(1002));
    table[1].fileVersion = 2.24;
    table[2].fileVersion = 2.24;
    ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, file, files, dialogs));
    EXPECT_EQ(table[1].fileVersion, 3.36);
    EXPECT_EQ(table[2].fileVersion, 2.24);  // only record 1 carries the version
    const std::string bytes = readFile(file);
    ASSERT_EQ(bytes.size(), 2 * sizeof(Reminder));
    EXPECT_EQ(std::memcmp(bytes.data(), &table[1], sizeof(Reminder)), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + sizeof(Reminder), &table[2], sizeof(Reminder)), 0);
    EXPECT_EQ(probeVersion(file), 3.36);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(fs::exists(folder / "reminders.dat.saving"));
}

TEST(DataFile, AnEmptyTableWritesAnEmptyFileThatProbesAsDamaged) {
    TempFolder folder;
    const fs::path file = folder / "reminders.dat";
    writeBytes(file, currentRecord(fullRecord(1), 3.36));
    ReminderTable table;
    ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, file, files, dialogs));
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_EQ(probeVersion(file), -1.0);
}

TEST(DataFile, AFailedWriteKeepsTheOldFileAndWarns) {
    TempFolder folder;
    const fs::path file = folder / "reminders.dat";
    const std::string old = currentRecord(fullRecord(1), 3.36);
    writeBytes(file, old);
    fs::create_directory(folder / "reminders.dat.saving");  // the temporary file cannot be created
    ReminderTable table;
    table.append(sampleReminder());
    ScriptedDialogs dialogs;
    DurableFileReplacer files;
    EXPECT_FALSE(writeFile(table, file, files, dialogs));
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].starts_with("Cannot save " + pathText(file) + ": ")) << dialogs.texts()[0];
#ifndef _WIN32  // Windows words its causes its own way
    EXPECT_EQ(dialogs.texts()[0], "Cannot save " + file.string() + ": is a directory.");
#endif
    EXPECT_EQ(readFile(file), old);

    // A folder that does not exist fails the same way.
    EXPECT_FALSE(writeFile(table, folder / "missing" / "reminders.dat", files, dialogs));
    EXPECT_EQ(dialogs.texts().size(), 2u);
}

}  // namespace
}  // namespace quillory
