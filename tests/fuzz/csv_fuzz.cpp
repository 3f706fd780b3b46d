// The CSV export from arbitrary records and notes files: always a well-formed file of one header
// and one line per reminder, eight quoted fields each, the texts coming back as stored.
#include <string>
#include <vector>

#include "engine/record/simplelocale.h"
#include "engine/store/csvexport.h"
#include "engine/store/notes.h"
#include "fuzz/fuzzinput.h"

using namespace quillory;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Quoted fields with doubled quotes, separated by commas, every line ended by CR LF.
bool parseCsv(std::string_view text, Rows& rows) {
    std::size_t k = 0;
    while (k < text.size()) {
        std::vector<std::string> row;
        for (;;) {
            if (k >= text.size() || text[k] != '"') return false;
            std::string field;
            for (++k;; ++k) {
                if (k >= text.size()) return false;
                if (text[k] != '"') {
                    field += text[k];
                } else if (k + 1 < text.size() && text[k + 1] == '"') {
                    field += '"';
                    ++k;
                } else {
                    break;
                }
            }
            ++k;  // the closing quote
            row.push_back(field);
            if (k < text.size() && text[k] == ',') {
                ++k;
                continue;
            }
            if (text.substr(k, 2) != "\r\n") return false;
            k += 2;
            break;
        }
        rows.push_back(row);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    static const char* const localeNames[] = {"en-GB", "en-US", "de-DE"};
    const SimpleLocale locale = *namedLocale(localeNames[in.ConsumeIntegralInRange(0, 2)]);
    static ReminderTable table;
    fuzzing::fillTable(table, in, 10);
    const std::filesystem::path dataFile = fuzzing::scratchFolder() / "csv" / "reminders.dat";
    std::filesystem::remove_all(notesFolder(dataFile));
    std::filesystem::create_directories(notesFolder(dataFile));
    for (int i = 1; i <= table.numReminders(); ++i)
        if (in.ConsumeBool())
            fuzzing::writeBytes(notesPath(dataFile, table[i].id), in.ConsumeRandomLengthString(300));

    Rows rows;
    fuzzing::expect(parseCsv(reminderCsv(table, locale, dataFile), rows), "the CSV text is well formed");
    fuzzing::expect(rows.size() == static_cast<std::size_t>(table.numReminders()) + 1, "a line per reminder");
    for (std::size_t k = 0; k < rows.size(); ++k) {
        fuzzing::expect(rows[k].size() == 8, "eight fields on every line");
        if (k == 0) continue;
        const Reminder& r = table[static_cast<int>(k)];
        fuzzing::expect(rows[k][0] == fieldText(r.name), "the name as stored");
        fuzzing::expect(rows[k][3] == std::to_string(r.noticeDays), "the days of notice");
        fuzzing::expect(rows[k][4] == fieldText(r.url) && rows[k][5] == fieldText(r.fileName) &&
                            rows[k][6] == fieldText(r.email),
                        "the links as stored");
        fuzzing::expect(rows[k][7].find_first_of("\r\n") == std::string::npos, "notes on one line");
    }
    return 0;
}
