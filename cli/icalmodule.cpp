#include "platform/icalmodule.h"

#include "cli/cli.h"
#include "engine/record/text.h"
#include "platform/modules.h"

namespace quillory::cli {

const IcalModule* icalModule(Context& context) {
    const std::filesystem::path file = modulePath(context.exeFolder, icalModuleFile);
    const IcalModule* module = loadIcalModule(file);
    if (module == nullptr)
        context.err << "quillory-cli: the iCalendar commands are not available: cannot load "
                    << pathText(file) << "\n";
    return module;
}

}  // namespace quillory::cli
