#include "platform/icalmodule.h"

#include "cli/cli.h"
#include "engine/record/text.h"
#include "platform/modules.h"

namespace quillory::cli {

const IcalModule* icalmodule(Context& context) {
    const std::filesystem::path file = modulepath(context.exefolder, icalmodulefile);
    const IcalModule* module = loadicalmodule(file);
    if (module == nullptr)
        context.err << "quillory-cli: the iCalendar commands are not available: cannot load "
                    << pathtext(file) << "\n";
    return module;
}

}  // namespace quillory::cli
