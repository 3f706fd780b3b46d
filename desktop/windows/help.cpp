#include "desktop/windows/help.h"

#include <system_error>

#include "desktop/ports/openaction.h"
#include "engine/check/links.h"
#include "engine/language/translation.h"
#include "engine/settings/programfiles.h"

namespace quillory {

std::filesystem::path helpPagePath(const std::filesystem::path& exeFolder) {
    // Translators: the file name of the help page in your language, as the build makes it beside the
    // English one: "reminder help.LANGUAGE.html" ("reminder help.de.html").
    const std::filesystem::path own = programFile(exeFolder, translate("help", "reminder help.html"));
    std::error_code error;
    return std::filesystem::exists(own, error) ? own : programFile(exeFolder, "reminder help.html");
}

void openHelpPage(const std::filesystem::path& exeFolder, OpenAction& opener) {
    opener.open(OpenRequest{OpenKind::Document, helpPagePath(exeFolder).string(), exeFolder});
}

}  // namespace quillory
