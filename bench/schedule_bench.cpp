// quillory-bench: how long the due-date rule and the look-ahead take. Not run by ctest:
//   build/bin/quillory-bench [--benchmark_filter=Sweep]
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/pages/lookahead.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/schedule/duerule.h"
#include "engine/schedule/occurrence.h"
#include "support/literal_occurrence.h"
#include "support/reminder_builder.h"

namespace quillory {
namespace {

const int today = dayNumber(2025, 6, 10);

Reminder reminder(int kind, int start, int notice, bool nearest) {
    Reminder r = testing::enabledReminder("bench", start, static_cast<Period>(kind), notice);
    r.nearestWeekday = nearest ? 1 : 0;
    return r;
}

// 2000 reminders of every kind, started over the last 60 years.
ReminderTable mixedTable(unsigned seed) {
    ReminderTable table;
    std::mt19937 random(seed);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int k = 0; k < maxReminders; ++k) {
        Reminder r = reminder(k % (maxPeriod + 1), between(today - 60 * 365, today), between(0, 14),
                              between(0, 3) == 0);
        r.forceDealWith = between(0, 4) == 0;
        table.append(r);
    }
    return table;
}

// One question about one reminder of each kind, started 20 years ago.
void NeedToRemind(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    ReminderTable table;
    table.append(reminder(kind, dayNumber(2005, 3, 12), 7, false));
    DueRule rule(table);
    int day = today;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rule.needToRemind(1, day).due);
        day = day == today + 6 ? today : day + 1;  // a week of days, so no answer is cached anywhere
    }
}
BENCHMARK(NeedToRemind)->DenseRange(0, maxPeriod)->ArgName("kind");

// The far ends of what the reader accepts: a start at the lowest day wholeDay keeps, asked about
// a week of days in 1800 (before day 0) and in 2025. Every question stays a few steps.
void NeedToRemindFarDates(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const int asked = state.range(1) == 0 ? dayNumber(1800, 1, 1) : today;
    ReminderTable table;
    table.append(reminder(kind, -100000000, 7, false));
    DueRule rule(table);
    int day = asked;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rule.needToRemind(1, day).due);
        day = day == asked + 6 ? asked : day + 1;
    }
}
BENCHMARK(NeedToRemindFarDates)
    ->ArgsProduct({benchmark::CreateDenseRange(0, maxPeriod, 1), {0, 1}})
    ->ArgNames({"kind", "in2025"});

// The look-ahead's shape: every day of a year, every reminder of the table, asked as a question.
void LookAheadSweep(benchmark::State& state) {
    ReminderTable table = mixedTable(1);
    DueRule rule(table);
    int due = 0;
    for (auto _ : state) {
        for (int d = 0; d <= 365; ++d) {
            for (int i = 1; i <= table.numReminders(); ++i) {
                const DueAnswer answer = rule.needToRemind(i, today + d);
                due += answer.due && answer.dueOnDay;
            }
        }
    }
    benchmark::DoNotOptimize(due);
    state.SetItemsProcessed(state.iterations() * 366 * maxReminders);
}
BENCHMARK(LookAheadSweep)->Unit(benchmark::kMillisecond);

// The occurrence of the stepping kinds alone, with jumps and step by step, for comparison.
template <Occurrence (*Work)(const Reminder&, int)>
void SteppingKinds(benchmark::State& state) {
    const ReminderTable table = mixedTable(2);
    int sum = 0;
    for (auto _ : state) {
        for (int i = 1; i <= table.numReminders(); ++i) sum += Work(table[i], today + i % 366).due;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * maxReminders);
}
BENCHMARK(SteppingKinds<occurrence>)->Name("Occurrences/jumping");
BENCHMARK(SteppingKinds<testing::literalOccurrence>)->Name("Occurrences/step_by_step");

// The look-ahead page for the same table over 366 days: the rows gathered and the page's text made,
// as "Look ahead" and quillory-cli do it before writing the file.
void LookAheadPage(benchmark::State& state) {
    ReminderTable table = mixedTable(1);
    DueRule rule(table);
    const SimpleLocale locale = *namedLocale("en-US");
    const FixedClock clock(today);
    const std::filesystem::path exeFolder = "/nonexistent";
    const PageSources sources{table, rule, locale, clock, exeFolder};
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<LookAheadEntry> entries = gatherLookAhead(sources, 366, today);
        rows = entries.size();
        benchmark::DoNotOptimize(lookAheadPage(sources, entries, 366, today));
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(LookAheadPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillory

BENCHMARK_MAIN();
