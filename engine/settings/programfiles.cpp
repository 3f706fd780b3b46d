#include "engine/settings/programfiles.h"

#include <system_error>

#include "engine/record/text.h"

namespace quillory {

namespace fs = std::filesystem;

fs::path programFile(const fs::path& exeFolder, std::string_view name) {
    fs::path beside = joinPath(exeFolder, name);
    std::error_code error;
    if (fs::exists(beside, error)) return beside;
    // "/usr/bin/" and "/usr/bin" both mean the folder bin inside /usr.
    const fs::path folder = exeFolder.has_filename() ? exeFolder : exeFolder.parent_path();
    fs::path installed = joinPath(folder.parent_path() / "share" / "quillory", name);
    if (fs::exists(installed, error)) return installed;
    return beside;
}

}  // namespace quillory
