// What the fuzz targets make from libFuzzer's bytes: records either as raw 925-byte images
// (anything a damaged data file can hold) or built field by field, so that the dates, notice
// days and texts the rule and the pages branch on come up often; and a scratch folder of
// the fuzzing process for the readers that take a file.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/record/dates.h"
#include "engine/record/reminder.h"

namespace quillory::fuzzing {

// Stops the run so that libFuzzer keeps the input: a property the code should hold did not.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

inline void expect(bool holds, const char* what) {
    if (!holds) fail(what);
}

// A date value: a day of the years people use, a day anywhere in the range wholeDay keeps,
// or any double at all (NaN, infinities, huge values).
inline double fuzzDate(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return in.ConsumeIntegralInRange(dayNumber(1890, 1, 1), dayNumber(2110, 12, 31)) +
                   in.ConsumeProbability<double>();
        case 1:
            return in.ConsumeIntegralInRange(-100000100, 100000100);
        case 2:
            return in.ConsumeIntegralInRange(-1000, 1000);  // around day 0
        default: {
            double raw = 0;
            const auto bytes = in.ConsumeBytes<std::uint8_t>(sizeof raw);
            if (!bytes.empty()) std::memcpy(&raw, bytes.data(), bytes.size());
            return raw;
        }
    }
}

template <std::size_t N>
void fuzzText(FuzzedDataProvider& in, std::uint8_t (&field)[N]) {
    if (in.ConsumeBool()) {
        // A length byte that may claim more than the field holds, and whatever bytes follow.
        const auto bytes = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, N));
        if (!bytes.empty()) std::memcpy(field, bytes.data(), bytes.size());
    } else {
        setFieldText(field, in.ConsumeRandomLengthString(N));
    }
}

inline Reminder fuzzRecord(FuzzedDataProvider& in) {
    Reminder r{};
    if (in.ConsumeIntegralInRange(0, 3) == 0) {
        const auto bytes = in.ConsumeBytes<std::uint8_t>(sizeof r);
        if (!bytes.empty()) std::memcpy(&r, bytes.data(), bytes.size());
        return r;
    }
    r.period = in.ConsumeBool() ? in.ConsumeIntegralInRange<std::uint8_t>(0, maxPeriod)
                                : in.ConsumeIntegral<std::uint8_t>();
    r.date = fuzzDate(in);
    r.noticeDays = in.ConsumeBool() ? in.ConsumeIntegralInRange(-3, 60) : in.ConsumeIntegral<std::int32_t>();
    const auto flags = in.ConsumeIntegral<std::uint8_t>();
    r.enabled = flags & 1 ? 0 : 1;  // mostly enabled, which is where the rule has work
    r.nearestWeekday = (flags >> 1) & 1;
    r.forceDealWith = (flags >> 2) & 1;
    r.pendingDealWith = (flags >> 3) & 1;
    r.hide = (flags >> 4) & 1;
    r.alarm = (flags >> 5) & 1;
    r.dealtWithDate = (flags >> 6) & 1 ? fuzzDate(in) : blankDate;
    r.id = in.ConsumeIntegral<std::uint16_t>();
    fuzzText(in, r.name);
    fuzzText(in, r.url);
    fuzzText(in, r.fileName);
    fuzzText(in, r.email);
    return r;
}

// The targets keep their tables from run to run: a table has room for 2000 records, and making
// one anew costs more than the run itself. Nothing reads past numReminders.
inline void copyTable(ReminderTable& to, const ReminderTable& from) {
    to.clear();
    for (const Reminder& r : from) to.append(r);
    to.restartIdsAfter(from.maxId());
}

// Fills table with one to count records.
inline void fillTable(ReminderTable& table, FuzzedDataProvider& in, int count) {
    table.clear();
    static const std::uint16_t firstMaxId = ReminderTable{}.maxId();
    table.restartIdsAfter(firstMaxId);
    const int n = in.ConsumeIntegralInRange(1, count);
    for (int k = 0; k < n; ++k) table.append(fuzzRecord(in));
}

// A folder of this process under the temporary folder, created on first use.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("quillory-fuzz-" + std::to_string(static_cast<long>(getpid())));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return path;
    }();
    return folder;
}

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace quillory::fuzzing
