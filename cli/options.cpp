#include <string>

#include "cli/cli.h"
#include "engine/language/translation.h"

namespace quillory::cli {

CLI::Validator dayOfDate() {
    return CLI::Validator(
        [](std::string& text) {
            int day = 0;
            if (!parseDate(text, day)) return std::string(translate("quillory-cli", "not a date YYYY-MM-DD"));
            text = std::to_string(day);
            return std::string();
        },
        "");
}

CLI::Validator dayOfMonth() {
    return CLI::Validator(
        [](std::string& text) {
            int day = 0;
            if (text.size() != 7 || !parseDate(text + "-01", day))
                return std::string(translate("quillory-cli", "not a month YYYY-MM"));
            text = std::to_string(day);
            return std::string();
        },
        "");
}

// The parser would put its own words and the option's name before a validator's message;
// a usage error thrown here passes through it unchanged.
CLI::Validator refusedWith(CLI::Validator check, std::function<std::string(const std::string&)> refusal) {
    return CLI::Validator(
        [check, refusal](std::string& text) {
            const std::string given = text;
            if (!check(text).empty()) throw UsageError(refusal(given));
            return std::string();
        },
        "");
}

CLI::Validator refusedWith(CLI::Validator check, const std::string& refusal) {
    return refusedWith(std::move(check), [refusal](const std::string&) { return refusal; });
}

std::string usageMessage(const CLI::App& tool, const CLI::ParseError& error) {
    const std::vector<CLI::App*> chosen = tool.get_subcommands();
    if (dynamic_cast<const CLI::RequiredError*>(&error) && !chosen.empty()) {
        // "report needs --out FILE": the first option of the command that is missing
        for (const CLI::Option* option : chosen.front()->get_options()) {
            if (!option->get_required() || option->count() > 0) continue;
            std::string type = option->get_type_name();
            type = type.substr(0, type.find(':'));
            const bool positional = option->get_lnames().empty() && option->get_snames().empty();
            const std::string what = positional ? type : option->get_name() + " " + type;
            // Translators: %1 is a command of quillory-cli, %2 what it lacks ("--out FILE").
            return fillText(translate("quillory-cli", "%1 needs %2"), {chosen.front()->get_name(), what});
        }
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) && chosen.empty()) {
        const std::vector<std::string> rest = tool.remaining();
        if (!rest.empty() && rest.front().rfind('-', 0) != 0)
            return fillText(translate("quillory-cli", "unknown command %1"), {rest.front()});
    }
    return error.what();
}

}  // namespace quillory::cli
