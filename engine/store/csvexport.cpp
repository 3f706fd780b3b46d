#include "engine/store/csvexport.h"

#include <cmath>
#include <fstream>

#include "engine/language/translation.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/text.h"
#include "engine/schedule/periodtext.h"
#include "engine/store/exportimport.h"
#include "engine/store/notes.h"

namespace quillory {

namespace {

// The dates a short date format can show: 1 January 0001 to 31 December 9999.
bool formatTableDate(double date) {
    return std::isfinite(date) && date >= -693593.0 && date < 2958466.0;
}

// One field: in double quotes, with each double quote inside doubled.
void appendField(std::string& line, std::string_view text) {
    line += '"';
    for (const char ch : text) {
        if (ch == '"') line += '"';
        line += ch;
    }
    line += '"';
}

}  // namespace

std::string reminderCsv(const ReminderTable& table, const LocaleFormats& locale,
                        const std::filesystem::path& dataFilePath) {
    std::string csv =
        "\"Name\",\"Date\",\"Period\",\"Days notice\",\"URL\",\"Filename\",\"Email\",\"Notes\"\r\n";
    for (int i = 1; i <= table.numReminders(); ++i) {
        const Reminder& r = table[i];
        std::string line;
        appendField(line, fieldText(r.name));
        line += ',';
        appendField(line, formatTableDate(r.date) ? locale.shortDate(r.date) : std::string());
        line += ',';
        appendField(line, periodDescription(r, locale));
        line += ',';
        appendField(line, std::to_string(r.noticeDays));
        line += ',';
        appendField(line, fieldText(r.url));
        line += ',';
        appendField(line, fieldText(r.fileName));
        line += ',';
        appendField(line, fieldText(r.email));
        line += ",\"";
        if (const auto notes = readNotes(dataFilePath, r.id)) line += notesCsvField(*notes);
        line += "\"\r\n";
        csv += line;
    }
    return csv;
}

ExportWrite writeExportFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return ExportWrite::CannotCreate;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return file ? ExportWrite::Written : ExportWrite::WriteError;
}

void tellExportWritten(Dialogs& dialogs, const std::filesystem::path& path, ExportWrite written) {
    switch (written) {
        case ExportWrite::CannotCreate:
            dialogs.informationBox(translate("message", "Cannot create file"));
            return;
        case ExportWrite::WriteError:
            dialogs.informationBox(translate("message", "Error writing the file."));
            return;
        case ExportWrite::Written:
            dialogs.informationBox(
                fillText(translate("message", "Reminders have been exported as: \r\r%1"), {pathText(path)}));
            return;
    }
}

void exportRemindersAsCsv(const ReminderTable& table, const LocaleFormats& locale,
                          const std::filesystem::path& dataFilePath, Dialogs& dialogs) {
    if (!dialogs.warningBox(translate("message", "Warning:  A CSV file can be exported, but not imported.")))
        return;
    const std::string folder = dialogs.browseForFolder(
        translate("dialog", "Export reminders (as comma-separated file) to folder:"), {}, false);
    if (folder.empty()) return;
    const std::filesystem::path path = joinPath(utf8Path(folder), "exported reminders.csv");
    if (!confirmOverwrite(dialogs, path)) return;
    tellExportWritten(dialogs, path, writeExportFile(path, reminderCsv(table, locale, dataFilePath)));
}

}  // namespace quillory
