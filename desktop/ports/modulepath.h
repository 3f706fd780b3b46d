// Where the program finds its modules (the shared objects it loads only when a command needs them).
#pragma once

#include <filesystem>
#include <string>

namespace quillory {

// The module filename beside the program file in exefolder (a build, or a copy on a removable drive),
// else the one installed for the program (lib/quillory, reached from the installed bin folder); the
// first when neither exists.
std::filesystem::path modulepath(const std::filesystem::path& exefolder, const std::string& filename);

// The same for the running program.
std::filesystem::path modulepath(const std::string& filename);

}  // namespace quillory
