#include "platform/icalmodule.h"

#include "cli/cli.h"
#include "engine/record/text.h"
#include "platform/caldavmodule.h"
#include "platform/modules.h"

namespace quillory::cli {

namespace {

// The module fileName loaded by load, or null after one line on stderr saying which commands are
// missing (what) and where it was looked for.
template <typename Module>
const Module* loadedModule(Context& context, const char* fileName, const char* what,
                           const Module* (*load)(const std::filesystem::path&)) {
    const std::filesystem::path file = modulePath(context.exeFolder, fileName);
    const Module* module = load(file);
    if (module == nullptr) {
        // Where neither copy exists, both places were looked in.
        const std::filesystem::path installed = installedModulePath(context.exeFolder, fileName);
        std::error_code error;
        const bool both = file != installed && !std::filesystem::exists(file, error);
        context.err << "quillory-cli: " << what << " are not available: cannot load " << pathText(file)
                    << (both ? " or " + pathText(installed.lexically_normal()) : std::string()) << "\n";
    }
    return module;
}

}  // namespace

const IcalModule* icalModule(Context& context) {
    return loadedModule(context, icalModuleFile, "the iCalendar commands", loadIcalModule);
}

const CalDavModule* calDavModule(Context& context) {
    return loadedModule(context, calDavModuleFile, "the calendar server commands", loadCalDavModule);
}

}  // namespace quillory::cli
