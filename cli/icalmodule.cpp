#include "platform/icalmodule.h"

#include "cli/cli.h"
#include "engine/language/translation.h"
#include "engine/record/text.h"
#include "platform/caldavmodule.h"
#include "platform/modules.h"

namespace quillory::cli {

namespace {

// The module fileName loaded by load, or null after one line on stderr saying which commands are
// missing (what) and where it was looked for.
template <typename Module>
const Module* loadedModule(Context& context, const char* fileName, CatalogueText what,
                           const Module* (*load)(const std::filesystem::path&)) {
    const std::filesystem::path file = modulePath(context.exeFolder, fileName);
    const Module* module = load(file);
    if (module == nullptr) {
        // Where neither copy exists, both places were looked in.
        const std::filesystem::path installed = installedModulePath(context.exeFolder, fileName);
        std::error_code error;
        const bool both = file != installed && !std::filesystem::exists(file, error);
        // Translators: %1 is "the iCalendar commands" or "the calendar server commands", %2 and %3 files.
        const std::string message =
            both ? fillText(translate("quillory-cli", "%1 are not available: cannot load %2 or %3"),
                            {translate(what), pathText(file), pathText(installed.lexically_normal())})
                 : fillText(translate("quillory-cli", "%1 are not available: cannot load %2"),
                            {translate(what), pathText(file)});
        context.err << "quillory-cli: " << message << "\n";
    }
    return module;
}

}  // namespace

const IcalModule* icalModule(Context& context) {
    return loadedModule(context, icalModuleFile, catalogueText("quillory-cli", "the iCalendar commands"),
                        loadIcalModule);
}

const CalDavModule* calDavModule(Context& context) {
    return loadedModule(context, calDavModuleFile,
                        catalogueText("quillory-cli", "the calendar server commands"), loadCalDavModule);
}

}  // namespace quillory::cli
