// quillory-bench: what a save of the whole table costs, now that every saved change writes the
// data file at once (durably: the temporary file, fsync, rename, fsync of the folder). Not run by
// ctest:  build/bin/quillory-bench --benchmark_filter=Save
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/ports/dialogs.h"
#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/reminder_builder.h"

namespace quillory {
namespace {

// Answers nothing: a benchmark has nobody to ask.
class SilentDialogs final : public Dialogs {
public:
    bool promptForFile(FilePrompt&) override { return false; }
    std::string pickFolder(const std::string&, const std::string&) override { return {}; }
    std::string browseForFolder(const std::string&, const std::string&, bool) override { return {}; }
    void showInformation(const std::string&, const std::string&) override {}
    bool questionYesNo(const std::string&, const std::string&) override { return false; }
    Answer questionYesNoCancel(const std::string&, const std::string&) override { return Answer::Cancel; }
};

// The editor's Save in a full list: one record changed, the table written, the month's backup
// already made. In the folder the benchmark is started from (the disk the user's data is on).
void SaveOfAFullTable(benchmark::State& state) {
    const bool changed = state.range(0) != 0;
    const std::filesystem::path folder = std::filesystem::current_path() / "quillory-save-bench";
    std::filesystem::create_directories(folder);
    const std::filesystem::path dataFile = folder / "reminders.dat";
    ReminderTable table;
    const int today = dayNumber(2025, 6, 10);
    for (int k = 0; k < maxReminders; ++k)
        table.append(testing::enabledReminder("reminder " + std::to_string(k), today - k, Period::Yearly, 3));
    SilentDialogs dialogs;
    DurableFileReplacer files;
    writeReminders(table, dataFile, today, files, dialogs);
    int k = 0;
    for (auto _ : state) {
        if (changed) table[1 + k++ % maxReminders].noticeDays ^= 1;
        benchmark::DoNotOptimize(writeReminders(table, dataFile, today, files, dialogs));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveOfAFullTable)->Arg(1)->Arg(0)->ArgName("changed")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillory
