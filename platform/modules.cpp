#include "platform/modules.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/icalmodule.h"

namespace quillory {

std::filesystem::path modulepath(const std::filesystem::path& exefolder, const std::string& filename) {
    const std::filesystem::path beside = exefolder / filename;
    const std::filesystem::path installed = exefolder / QUILLORY_MODULES_FROM_BIN / filename;
    std::error_code error;
    return std::filesystem::exists(beside, error) || !std::filesystem::exists(installed, error) ? beside
                                                                                                : installed;
}

std::filesystem::path modulepath(const std::string& filename) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return modulepath(program.parent_path(), filename);
}

void* modulesymbol(const std::filesystem::path& module, const char* name) {
    // Its own symbols stay its own (RTLD_LOCAL): a module carries its own copy of the engine. It is
    // never closed, as code of a module may still run at exit (Qt Multimedia's clean-up).
    void* handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    return handle != nullptr ? dlsym(handle, name) : nullptr;
}

const IcalModule* loadicalmodule(const std::filesystem::path& module) {
    const auto entry = reinterpret_cast<IcalModuleEntry>(modulesymbol(module, icalmoduleentry));
    return entry != nullptr ? entry(QUILLORY_VERSION) : nullptr;
}

}  // namespace quillory
