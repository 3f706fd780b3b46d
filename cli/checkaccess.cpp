#include "cli/checkaccess.h"

#include <sstream>
#include <string>

#include "engine/language/translation.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/settings/datalocation.h"
#include "engine/settings/storedsettings.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "platform/terminaldialogs.h"

#ifdef _WIN32
#include "platform/win32/instancemutex.h"
#include "platform/win32/registrystore.h"
#include "platform/win32/removabledrive.h"
#else
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/inifile.h"
#include "platform/lockfile.h"
#include "platform/removabledrive.h"
#endif

namespace quillory::cli {

namespace {

// The name the program's instance lock goes by.
constexpr const char* instanceName = "abbkefhe459sf12";

#ifndef _WIN32
// The folder the program keeps its lock file in: the user's runtime folder, found as Qt finds it.
std::filesystem::path runtimeFolder() {
    if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set != nullptr && *set != '\0') return set;
    std::error_code error;
    const passwd* user = ::getpwuid(::geteuid());
    return std::filesystem::temp_directory_path(error) /
           ("runtime-" + std::string(user ? user->pw_name : ""));
}
#endif

}  // namespace

#ifdef _WIN32
struct ProgramDataFile::Lock {
    NamedMutexInstanceLock mutex{instanceName};
    bool acquire() { return mutex.acquire(); }
    std::string where() const { return translate("quillory-cli", "its instance lock"); }
};
#else
struct ProgramDataFile::Lock {
    std::filesystem::path path = runtimeFolder() / (std::string(instanceName) + ".lock");
    LockFile file{path};
    bool acquire() {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        // What the program writes into its lock, so that a reader sees who holds it.
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        return file.tryLock(std::to_string(::getpid()) + "\nquillory-cli\n" + host + "\n");
    }
    std::string where() const { return pathText(path); }
};
#endif

ProgramDataFile::ProgramDataFile(Context& context) : context_(context), lock_(std::make_unique<Lock>()) {}

ProgramDataFile::~ProgramDataFile() = default;

int ProgramDataFile::open() {
    if (!lock_->acquire()) {
        context_.err << "quillory-cli: "
                     << fillText(translate("quillory-cli",
                                           "Quillory is running and has the data file open (it "
                                           "holds %1); close it or let its check end, then try again"),
                                 {lock_->where()})
                     << "\n";
        return programRunningStatus;
    }
    // The program's last check counts only for its own data file, and only a check of that file
    // records one.
    readStoredSettings(context_.settingsStore, context_.settings, context_.placement, noScreen);
    const ProgramLocation location{context_.exeFolder, isRemovableDrive(context_.exeFolder)};
    std::error_code error;
    const std::filesystem::path own =
        chooseDataFile(context_.settings, location, context_.folders, context_.dialogs);
    ownDataFile_ = std::filesystem::equivalent(own, context_.dataFile, error) || own == context_.dataFile;
    context_.rule.setLastCheckDay(ownDataFile_ ? context_.settings.lastCheckDay : 0);

    ReadOutcome outcome;
    if (!loadTable(context_, &outcome)) return 2;
    // Writing back a table that lacks what the file holds would lose reminders.
    if (outcome.truncated || outcome.torn) {
        context_.err << "quillory-cli: "
                     << fillText(translate("quillory-cli",
                                           "%1: not every reminder could be read; start Quillory to "
                                           "look at the file (nothing was written)"),
                                 {pathText(context_.dataFile)})
                     << "\n";
        return 2;
    }
    return 0;
}

int ProgramDataFile::save(bool recordCheck) {
    DurableFileReplacer files;
    // The save reports a failure as a message; any message means the file was not written.
    std::ostringstream messages;
    TerminalDialogs dialogs(messages);
    writeReminders(context_.table, context_.dataFile, context_.clock.now(), files, dialogs);
    if (!messages.str().empty()) {
        context_.err << messages.str();
        return 3;
    }
    if (!recordCheck || !ownDataFile_) return 0;
    const int today = wholeDay(context_.clock.now());
#ifdef _WIN32
    RegistrySettingsStore store;
    if (store.createKey()) {
        store.writeInteger("LastCheckDay", today);
        return 0;
    }
#else
    if (writeIniText(context_.settingsFile, "LastCheckDay", std::to_string(today), files)) return 0;
#endif
    context_.err << "quillory-cli: "
                 << translate("quillory-cli", "cannot record the day of the check in the settings") << "\n";
    return 3;
}

}  // namespace quillory::cli
