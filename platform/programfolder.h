// The folder of the running program: where its pictures, help page and catalogues are found.
#pragma once

#include <filesystem>

namespace quillory {

// The running executable's folder; argv0 is used only where the system does not say.
std::filesystem::path programFolder(const char* argv0);

}  // namespace quillory
