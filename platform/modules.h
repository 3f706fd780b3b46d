// The modules: shared objects the programs load only when a command first needs them, so that a run
// that never needs one does not pay for mapping the libraries behind it. Linux only: the Windows build
// has neither the window program nor the iCalendar part, so nothing there loads a module.
#pragma once

#include <filesystem>
#include <string>

namespace quillory {

// The module filename beside the program file in exeFolder (a build, or a copy on a removable drive),
// else the one installed for the program (lib/<multiarch>/quillory, reached from the installed bin folder);
// the first when neither exists.
std::filesystem::path modulePath(const std::filesystem::path& exeFolder, const std::string& fileName);

// Where a module is looked for, in that order: beside the program, then where it is installed.
std::filesystem::path besideModulePath(const std::filesystem::path& exeFolder, const std::string& fileName);
std::filesystem::path installedModulePath(const std::filesystem::path& exeFolder,
                                          const std::string& fileName);

// The same for the running program.
std::filesystem::path modulePath(const std::string& fileName);

// The address of the module's exported symbol name, the module loaded first; null when it cannot be
// loaded or has no such symbol. A module, once loaded, stays loaded until the program ends.
void* moduleSymbol(const std::filesystem::path& module, const char* name);

}  // namespace quillory
