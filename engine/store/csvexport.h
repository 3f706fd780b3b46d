// The reminders as a comma-separated text file for other programs (there is no
// way back: the program reads no CSV).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillory {

class Dialogs;
class LocaleFormats;
class ReminderTable;

// The CSV text: a header line and one line per reminder in table order, each field in
// double quotes with its double quotes doubled, every line ending in CR LF. The
// notes come from the notes files beside dataFilePath.
std::string reminderCsv(const ReminderTable& table, const LocaleFormats& locale,
                        const std::filesystem::path& dataFilePath);

enum class ExportWrite { Written, CannotCreate, WriteError };
// Creates (or truncates) path and writes an export's bytes in place: the CSV and iCalendar exports
// and the files quillory-cli writes with --out.
ExportWrite writeExportFile(const std::filesystem::path& path, std::string_view bytes);
// Tells the user how the export to path went: the file it wrote, or why it did not.
void tellExportWritten(Dialogs& dialogs, const std::filesystem::path& path, ExportWrite written);

// The CSV export: "exported reminders.csv" in a folder the user picks.
void exportRemindersAsCsv(const ReminderTable& table, const LocaleFormats& locale,
                          const std::filesystem::path& dataFilePath, Dialogs& dialogs);

}  // namespace quillory
