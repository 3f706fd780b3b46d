#include "desktop/app/usage.h"

#include "engine/language/translation.h"
#include "engine/record/text.h"

namespace quillory {

std::optional<std::string> informationText(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return std::nullopt;
    // Every switch is compared without regard to case, these as -c and -m are.
    const std::string first = upperCaseAscii(arguments[0]);
    if (first == "--VERSION") return std::string("quillory " QUILLORY_VERSION "\n");
    if (first != "--HELP" && first != "-H") return std::nullopt;
    // Translators: the switches (-c, -m, --help, --version) stay as they are; keep the columns lined up
    // and the message in quotes as the check says it.
    return std::string(
        translate("quillory --help",
                  "Usage: quillory [-c [-m]]\n"
                  "A reminder program: with no switch it opens the main window.\n\n"
                  "  -c         check every reminder once, show the due ones in pop-up windows, end\n"
                  "  -c -m      as -c, and say \"No reminders to give today.\" when nothing is due\n"
                  "  --help     show this text and end\n"
                  "  --version  show the version and end\n\n"
                  "Switches are compared without regard to case; -m counts only as the second "
                  "argument.\n"
                  "See quillory(1) for the files and the environment.\n"));
}

}  // namespace quillory
