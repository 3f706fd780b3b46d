// The helpers the commands share: the data file loaded, dates read and written, the files written
// and their exit statuses.
#include "cli/cli.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "engine/language/translation.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/store/csvexport.h"
#include "engine/store/datafile.h"
#include "engine/store/fileplace.h"

namespace quillory::cli {

bool loadTable(Context& context, ReadOutcome* read) {
    // A folder, a pipe or a link to a drive not mounted is named as what it is; nothing is read or written.
    if (const std::string problem = unreadablePlace(context.dataFile); !problem.empty()) {
        context.err << "quillory-cli: "
                    << fillText(translate("quillory-cli", "cannot reach the data file %1: %2"),
                                {pathText(context.dataFile), problem})
                    << "\n";
        return false;
    }
    const ReadOutcome outcome = readReminders(context.table, context.dataFile);
    if (read) *read = outcome;
    if (!outcome.accepted) {
        std::error_code error;
        if (!std::filesystem::exists(context.dataFile, error)) {
            context.err << "quillory-cli: "
                        << fillText(translate("quillory-cli", "%1: no such data file"),
                                    {pathText(context.dataFile)})
                        << "\n";
            return false;
        }
        context.err << "quillory-cli: "
                    << fillText(translate(
                                    "quillory-cli",
                                    "%1: not a Quillory data file (its version is missing or not supported)"),
                                {pathText(context.dataFile)})
                    << "\n";
        return false;
    }
    if (outcome.truncated)
        context.err << "quillory-cli: "
                    << countText("quillory-cli", "only the first %1 reminder was loaded",
                                 "only the first %1 reminders were loaded", maxReminders)
                    << "\n";
    return true;
}

bool parseDate(const std::string& text, int& dayNum) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return false;
    dayNum = dayNumber(y, m, d);
    return true;
}

std::string isoDate(double date) {
    return quillory::isoDate(wholeDay(date));
}

std::string cannotCreateText(const std::string& out) {
    return fillText(translate("quillory-cli", "cannot create %1"), {out});
}

int pageStatus(Context& context, const PageWrite& written, const std::string& out,
               const std::string& cannotCreate) {
    switch (written.status) {
        case PageStatus::Written:
            return 0;
        case PageStatus::CannotCreate:
            context.err << cannotCreate << "\n";
            return 3;
        case PageStatus::WriteError:
            context.err << "quillory-cli: " << fillText(translate("quillory-cli", "error writing %1"), {out})
                        << "\n";
            return 3;
    }
    return 3;
}

int writeOutFile(Context& context, const std::string& out, std::string_view bytes) {
    switch (writeExportFile(utf8Path(out), bytes)) {
        case ExportWrite::CannotCreate:
            context.err << "quillory-cli: " << cannotCreateText(out) << "\n";
            return 3;
        case ExportWrite::WriteError:
            context.err << "quillory-cli: " << fillText(translate("quillory-cli", "error writing %1"), {out})
                        << "\n";
            return 3;
        case ExportWrite::Written:
            break;
    }
    return 0;
}

}  // namespace quillory::cli
