#include "desktop/ports/icalcommands.h"

#include "engine/language/translation.h"
#include "engine/ports/caldavmodule.h"
#include "engine/ports/dialogs.h"
#include "engine/store/datafileaccess.h"
#include "platform/caldavmodule.h"
#include "platform/icalmodule.h"
#include "platform/modules.h"

namespace quillory {

IcalCommands::IcalCommands(std::filesystem::path module, std::filesystem::path calDavModule)
    : module_(std::move(module)), calDavModule_(std::move(calDavModule)) {}

const IcalModule* IcalCommands::module() {
    if (commands_ != nullptr) return commands_;
    if (module_.empty()) module_ = modulePath(icalModuleFile);
    commands_ = loadIcalModule(module_);
    return commands_;
}

const CalDavModule* IcalCommands::calDavModule() {
    if (client_ != nullptr) return client_;
    if (calDavModule_.empty()) calDavModule_ = modulePath(calDavModuleFile);
    client_ = loadCalDavModule(calDavModule_);
    return client_;
}

const IcalModule* IcalCommands::commands(Dialogs& dialogs) {
    const IcalModule* m = module();
    if (m == nullptr)
        dialogs.informationBox(
            translate("message",
                      "The iCalendar commands are not available: Quillory cannot load its module."),
            module_.string());
    return m;
}

std::string IcalCommands::addressProblem(const std::string& address) {
    const CalDavModule* m = calDavModule();
    return m != nullptr
               ? m->addressProblem(address)
               : fillText(translate("status bar", "Quillory cannot load %1"), {calDavModule_.string()});
}

void IcalCommands::exportReminders(const ReminderTable& table, const std::filesystem::path& dataFile,
                                   double now, std::chrono::sys_seconds stamp, Dialogs& dialogs) {
    if (const IcalModule* m = commands(dialogs)) m->exportReminders(table, dataFile, now, stamp, dialogs);
}

void IcalCommands::importFile(const DataFileAccess& data, const LocaleFormats& locale,
                              const std::function<void()>& setupFormDisplay) {
    if (const IcalModule* m = commands(data.dialogs)) m->importFile(data, locale, setupFormDisplay);
}

}  // namespace quillory
