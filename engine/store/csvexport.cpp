#include "engine/store/csvexport.h"

#include <cmath>
#include <fstream>

#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/text.h"
#include "engine/schedule/periodtext.h"
#include "engine/store/exportimport.h"
#include "engine/store/notes.h"

namespace quillory {

namespace {

// The dates a short date format can show: 1 January 0001 to 31 December 9999.
bool formattabledate(double date) {
    return std::isfinite(date) && date >= -693593.0 && date < 2958466.0;
}

// One field: in double quotes, with each double quote inside doubled.
void appendfield(std::string& line, std::string_view text) {
    line += '"';
    for (const char ch : text) {
        if (ch == '"') line += '"';
        line += ch;
    }
    line += '"';
}

}  // namespace

std::string remindercsv(const ReminderTable& table, const LocaleFormats& locale,
                        const std::filesystem::path& datafilepath) {
    std::string csv =
        "\"Name\",\"Date\",\"Period\",\"Days notice\",\"URL\",\"Filename\",\"Email\",\"Notes\"\r\n";
    for (int i = 1; i <= table.numreminders; ++i) {
        const treminder& r = table[i];
        std::string line;
        appendfield(line, fieldtext(r.name));
        line += ',';
        appendfield(line, formattabledate(r.date) ? locale.shortdate(r.date) : std::string());
        line += ',';
        appendfield(line, perioddescription(r, locale));
        line += ',';
        appendfield(line, std::to_string(r.noticedays));
        line += ',';
        appendfield(line, fieldtext(r.url));
        line += ',';
        appendfield(line, fieldtext(r.filename));
        line += ',';
        appendfield(line, fieldtext(r.email));
        line += ",\"";
        if (const auto notes = readnotes(datafilepath, r.id)) line += notescsvfield(*notes);
        line += "\"\r\n";
        csv += line;
    }
    return csv;
}

CsvWrite writecsvfile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return CsvWrite::cannotcreate;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return file ? CsvWrite::written : CsvWrite::writeerror;
}

void tellexportwritten(Dialogs& dialogs, const std::filesystem::path& path, CsvWrite written) {
    switch (written) {
        case CsvWrite::cannotcreate:
            dialogs.informationbox("Cannot create file");
            return;
        case CsvWrite::writeerror:
            dialogs.informationbox("Error writing the file.");
            return;
        case CsvWrite::written:
            dialogs.informationbox("Reminders have been exported as: \r\r" + pathtext(path));
            return;
    }
}

void exportremindersascsv(const ReminderTable& table, const LocaleFormats& locale,
                          const std::filesystem::path& datafilepath, Dialogs& dialogs) {
    dialogs.informationbox("Warning:  A CSV file can be exported, but not imported.");
    const std::string folder =
        dialogs.browseforfolder("Export reminders (as comma-separated file) to folder:", {}, false);
    if (folder.empty()) return;
    const std::filesystem::path path = joinpath(utf8path(folder), "exported reminders.csv");
    if (!confirmoverwrite(dialogs, path)) return;
    tellexportwritten(dialogs, path, writecsvfile(path, remindercsv(table, locale, datafilepath)));
}

}  // namespace quillory
