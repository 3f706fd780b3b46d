#include "platform/icalmodule.h"

#include "cli/cli.h"
#include "engine/record/text.h"
#include "platform/modules.h"

namespace quillory::cli {

const IcalModule* icalModule(Context& context) {
    const std::filesystem::path file = modulePath(context.exeFolder, icalModuleFile);
    const IcalModule* module = loadIcalModule(file);
    if (module == nullptr) {
        // Where neither copy exists, both places were looked in.
        const std::filesystem::path installed = installedModulePath(context.exeFolder, icalModuleFile);
        std::error_code error;
        const bool both = file != installed && !std::filesystem::exists(file, error);
        context.err << "quillory-cli: the iCalendar commands are not available: cannot load "
                    << pathText(file)
                    << (both ? " or " + pathText(installed.lexically_normal()) : std::string()) << "\n";
    }
    return module;
}

}  // namespace quillory::cli
