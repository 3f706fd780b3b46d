#include "desktop/app/help.h"

#include "desktop/ports/openaction.h"
#include "engine/check/links.h"
#include "engine/settings/programfiles.h"

namespace quillory {

std::filesystem::path helppagepath(const std::filesystem::path& exefolder) {
    return programfile(exefolder, "reminder help.html");
}

void openhelppage(const std::filesystem::path& exefolder, OpenAction& opener) {
    opener.open(OpenRequest{OpenKind::document, helppagepath(exefolder).string(), exefolder});
}

}  // namespace quillory
