#include "platform/modules.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/caldavmodule.h"
#include "platform/icalmodule.h"

namespace quillory {

std::filesystem::path besideModulePath(const std::filesystem::path& exeFolder, const std::string& fileName) {
    return exeFolder / fileName;
}

std::filesystem::path installedModulePath(const std::filesystem::path& exeFolder,
                                          const std::string& fileName) {
    return exeFolder / QUILLORY_MODULES_FROM_BIN / fileName;
}

std::filesystem::path modulePath(const std::filesystem::path& exeFolder, const std::string& fileName) {
    const std::filesystem::path beside = besideModulePath(exeFolder, fileName);
    const std::filesystem::path installed = installedModulePath(exeFolder, fileName);
    std::error_code error;
    return std::filesystem::exists(beside, error) || !std::filesystem::exists(installed, error) ? beside
                                                                                                : installed;
}

std::filesystem::path modulePath(const std::string& fileName) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return modulePath(program.parent_path(), fileName);
}

void* moduleSymbol(const std::filesystem::path& module, const char* name) {
    // Its own symbols stay its own (RTLD_LOCAL): a module carries its own copy of the engine. It is
    // never closed, as code of a module may still run at exit (Qt Multimedia's clean-up).
    void* handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    return handle != nullptr ? dlsym(handle, name) : nullptr;
}

const IcalModule* loadIcalModule(const std::filesystem::path& module) {
    const auto entry = reinterpret_cast<IcalModuleEntry>(moduleSymbol(module, icalModuleEntry));
    return entry != nullptr ? entry(QUILLORY_VERSION) : nullptr;
}

const CalDavModule* loadCalDavModule(const std::filesystem::path& module) {
    const auto entry = reinterpret_cast<CalDavModuleEntry>(moduleSymbol(module, calDavModuleEntry));
    return entry != nullptr ? entry(QUILLORY_VERSION) : nullptr;
}

}  // namespace quillory
