// The data-file reader over arbitrary bytes. The first byte may stamp a version where the probe
// looks for it (record 1 of the current layout, or of the older ones), so that every layout the
// probe accepts is read; the rest is the file. What is read must be a table the rest of the
// program can take, and writing it and reading it back must give the same records.
#include <cstring>
#include <limits>
#include <string>

#include "engine/ports/dialogs.h"
#include "engine/ports/filereplace.h"
#include "engine/schedule/duerule.h"
#include "engine/store/datafile.h"
#include "fuzz/fuzzinput.h"
#include "support/scripted_dialogs.h"

using namespace quillory;

namespace {

// The layouts' versions, and the edges of what is accepted.
constexpr double versions[] = {3.36, 2.99, 2.715, 2.505, 2.5,   2.39,
                               2.3,  2.23, 2.0,   1.71,  1.52,  1.0,
                               20.0, 0.99, 20.01, 100.0, 100.5, std::numeric_limits<double>::quiet_NaN()};

class PlainReplacer final : public FileReplacer {
public:
    bool replace(const std::filesystem::path& path, std::string_view bytes) override {
        fuzzing::writeBytes(path, bytes);
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const unsigned stamp = data[0];
    if (stamp < std::size(versions)) {
        const double v = versions[stamp];
        const std::size_t offset = v >= 2.99 ? 227 : 232;  // the version's place in record 1
        if (bytes.size() < offset + sizeof v) bytes.resize(offset + sizeof v);
        std::memcpy(bytes.data() + offset, &v, sizeof v);
    }
    const std::filesystem::path file = fuzzing::scratchFolder() / "reminders.dat";
    fuzzing::writeBytes(file, bytes);

    static ReminderTable table, copy, again;
    table.clear();
    const double version = probeVersion(file);
    const ReadOutcome outcome = readReminders(table, file);
    fuzzing::expect(outcome.accepted == isAcceptedVersion(version), "accepted exactly the probed versions");
    if (!outcome.accepted) {
        fuzzing::expect(table.numReminders() == 0, "a refused file leaves the table alone");
        return 0;
    }
    fuzzing::expect(table.numReminders() >= 0 && table.numReminders() <= maxReminders, "the table's bounds");
    fuzzing::expect(!outcome.truncated || table.numReminders() == maxReminders, "cut only at a full table");
    for (int i = 1; i <= table.numReminders(); ++i)
        fuzzing::expect(table[i].period <= maxPeriod, "every period is a kind of the program");

    // The rule takes every record the reader gives, in both of its modes.
    DueRule rule(table);
    fuzzing::copyTable(copy, table);
    DueRule queries(copy);
    for (int i = 1; i <= table.numReminders(); ++i) {
        rule.settle(i, dayNumber(2026, 12, 24));
        queries.needToRemind(i, table[i].date);
    }

    if (table.numReminders() == 0) return 0;
    PlainReplacer files;
    testing::ScriptedDialogs dialogs;
    fuzzing::expect(writeFile(table, file, files, dialogs), "the table is written");
    const ReadOutcome reread = readReminders(again, file);
    fuzzing::expect(reread.accepted && !reread.truncated, "the written file is read back");
    fuzzing::expect(again.numReminders() == table.numReminders(), "as many records come back");
    for (int i = 1; i <= table.numReminders(); ++i)
        fuzzing::expect(std::memcmp(&again[i], &table[i], sizeof(Reminder)) == 0,
                        "the same records come back");
    return 0;
}
