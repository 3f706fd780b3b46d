#include <optional>
#include <string>

#include "cli/dueprint.h"
#include "cli/json.h"
#include "engine/check/duelist.h"
#include "engine/check/popuptexts.h"
#include "engine/language/translation.h"
#include "engine/record/text.h"
#include "platform/translations.h"

namespace quillory::cli {

namespace {

// What the pop-ups show of one due entry, in UTF-8.
struct DueLine {
    int index;
    std::string name;
    int days;
    std::string date;  // the occurrence, or for an overdue entry the one that was missed
    std::string text;
};

constexpr const char* formatFields[] = {"{name}", "{days}", "{date}", "{text}"};

// The value of field ("{name}" ...) for line.
std::string fieldValue(std::string_view field, const DueLine& line) {
    if (field == "{name}") return line.name;
    if (field == "{days}") return std::to_string(line.days);
    if (field == "{date}") return line.date;
    return line.text;
}

// The length of the field that starts format at place k, or 0 when none does.
std::size_t fieldAt(std::string_view format, std::size_t k) {
    for (const std::string_view field : formatFields)
        if (format.substr(k, field.size()) == field) return field.size();
    return 0;
}

std::string formatted(std::string_view format, const DueLine& line) {
    std::string out;
    for (std::size_t k = 0; k < format.size();) {
        if (const std::size_t n = fieldAt(format, k)) {
            out += fieldValue(format.substr(k, n), line);
            k += n;
        } else {
            out += format[k++];
        }
    }
    return out;
}

// A "{" that opens no field is a mistake in the format; a lone "}" is kept as it is.
std::string formatMistake(const std::string& command, const std::string& format) {
    for (std::size_t k = format.find('{'); k != std::string::npos; k = format.find('{', k + 1)) {
        if (fieldAt(format, k) > 0) continue;
        const std::size_t close = format.find('}', k);
        const std::string wrong =
            close == std::string::npos ? format.substr(k) : format.substr(k, close - k + 1);
        // Translators: %1 is the command (due, check), %2 what the format has in braces; the fields keep
        // their English names.
        return fillText(
            translate("quillory-cli", "%1 --format knows {name}, {days}, {date} and {text}, not %2"),
            {command, wrong});
    }
    return {};
}

// The check of check mode for the day taken as today, shown as text. Nothing is written,
// though the rule's updates of the dealt-with marks happen in memory as in a real check.
int runDue(Context& context, const DueOptions& options) {
    if (!loadTable(context)) return 2;
    DueList dueList;
    dueList.collect(context.rule, context.clock);
    printDueList(context, dueList, options);
    return 0;
}

}  // namespace

// One line per due entry in the order the pop-ups show them, or their number, or a JSON array.
void printDueList(Context& context, DueList& dueList, const DueOptions& options) {
    dueList.sortByDays(context.table);
    if (options.count) {
        context.out << dueList.count() << '\n';
        return;
    }
    // The falls-due texts of --json are the same in every language, for the scripts that read them.
    std::optional<EnglishTexts> english;
    if (options.json) english.emplace();
    Json entries = Json::array();
    for (int k = 1; k <= dueList.count(); ++k) {
        const DueEntry& entry = dueList.entry(k);
        const DueLine line{entry.item, cp1252ToUtf8(fieldText(context.table[entry.item].name)), entry.days,
                           isoDate(entry.days < 0 ? entry.lastDueDate : entry.dueDate),
                           cp1252ToUtf8(fallsDueText(entry, context.locale))};
        if (options.json) {
            Json object;
            object["index"] = line.index;
            object["name"] = line.name;
            object["days"] = line.days;
            object["date"] = line.date;
            object["text"] = line.text;
            object["forcedealwith"] = entry.forceDealWith != 0;
            object["url"] = jsonText(fieldText(entry.url));
            object["filename"] = jsonText(fieldText(entry.fileName));
            object["email"] = jsonText(fieldText(entry.email));
            entries.push_back(std::move(object));
        } else if (!options.format.empty()) {
            context.out << formatted(options.format, line) << '\n';
        } else {
            context.out << line.name << '\t' << line.days << '\t' << line.text << '\n';
        }
    }
    if (options.json) writeJsonArray(context.out, entries);
}

std::shared_ptr<DueOptions> addDueOptions(CLI::App& command) {
    auto options = std::make_shared<DueOptions>();
    CLI::Option* json = command.add_flag(
        "--json", options->json, translate("quillory-cli", "one JSON array of objects instead of the lines"));
    CLI::Option* count = command.add_flag("--count", options->count,
                                          translate("quillory-cli", "only the number of due entries"));
    command
        .add_option(
            "--format", options->format,
            translate("quillory-cli",
                      "one line per entry in this form, with the fields {name}, {days}, {date} and {text}"))
        ->type_name("TEXT")
        ->check(CLI::Validator(
            [name = command.get_name()](std::string& format) {
                if (const std::string mistake = formatMistake(name, format); !mistake.empty())
                    throw UsageError(mistake);
                return std::string();
            },
            ""))
        ->excludes(json)
        ->excludes(count);
    json->excludes(count);
    return options;
}

Run addDue(CLI::App& command) {
    auto options = addDueOptions(command);
    return [options](Context& context) { return runDue(context, *options); };
}

}  // namespace quillory::cli
