#include "engine/settings/datalocation.h"

#include <system_error>

#include "engine/language/translation.h"
#include "engine/ports/dialogs.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

constexpr const char* dataFileName = "reminders.dat";

bool createFolder(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directory(path, error);
    return !error && isFolder(path);
}

}  // namespace

bool isFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

std::filesystem::path chooseDataFile(const Settings& s, const ProgramLocation& location,
                                     const SpecialFolders& folders, Dialogs& dialogs) {
    if (s.specifyLocation && !s.specifiedLocation.empty() && isFolder(utf8Path(s.specifiedLocation))) {
        std::filesystem::path specified = joinPath(utf8Path(s.specifiedLocation), dataFileName);
        if (isFile(specified)) return specified;
        dialogs.informationBox(
            fillText(translate("message",
                               "Data file not found in specified location.\r\r%1\r\rUsing default location."),
                     {pathText(specified)}));
    }

    const std::filesystem::path base = s.separateUsers ? folders.userAppData() : folders.commonAppData();
    std::filesystem::path beside = joinPath(location.exeFolder, dataFileName);
    if (location.removableDrive || base.empty()) return beside;

    const std::filesystem::path maker = base / "Brenvolt";
    const std::filesystem::path folder = maker / "Quillory";
    if (isFile(folder / dataFileName)) return folder / dataFileName;
    if (!isFolder(maker)) createFolder(maker);  // a failure shows when the next level cannot be made
    if (isFolder(folder) || createFolder(folder)) return folder / dataFileName;
    return beside;
}

}  // namespace quillory
