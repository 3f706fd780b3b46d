#include "engine/settings/programfiles.h"

#include <system_error>

#include "engine/record/text.h"

namespace quillory {

namespace fs = std::filesystem;

fs::path programfile(const fs::path& exefolder, std::string_view name) {
    fs::path beside = joinpath(exefolder, name);
    std::error_code error;
    if (fs::exists(beside, error)) return beside;
    // "/usr/bin/" and "/usr/bin" both mean the folder bin inside /usr.
    const fs::path folder = exefolder.has_filename() ? exefolder : exefolder.parent_path();
    fs::path installed = joinpath(folder.parent_path() / "share" / "quillory", name);
    if (fs::exists(installed, error)) return installed;
    return beside;
}

}  // namespace quillory
