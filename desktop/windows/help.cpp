#include "desktop/windows/help.h"

#include "desktop/ports/openaction.h"
#include "engine/check/links.h"
#include "engine/settings/programfiles.h"

namespace quillory {

std::filesystem::path helpPagePath(const std::filesystem::path& exeFolder) {
    return programFile(exeFolder, "reminder help.html");
}

void openHelpPage(const std::filesystem::path& exeFolder, OpenAction& opener) {
    opener.open(OpenRequest{OpenKind::Document, helpPagePath(exeFolder).string(), exeFolder});
}

}  // namespace quillory
