#include "engine/settings/datalocation.h"

#include <system_error>

#include "engine/ports/dialogs.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

constexpr const char* datafilename = "reminders.dat";

bool createfolder(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directory(path, error);
    return !error && isfolder(path);
}

}  // namespace

bool isfolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool isfile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

std::filesystem::path choosedatafile(const Settings& s, const ProgramLocation& location,
                                     const SpecialFolders& folders, Dialogs& dialogs) {
    if (s.SpecifyLocation && !s.SpecifiedLocation.empty() && isfolder(utf8path(s.SpecifiedLocation))) {
        std::filesystem::path specified = joinpath(utf8path(s.SpecifiedLocation), datafilename);
        if (isfile(specified)) return specified;
        dialogs.informationbox("Data file not found in specified location.\r\r" + pathtext(specified) +
                               "\r\r" + "Using default location.");
    }

    const std::filesystem::path base = s.SeparateUsers ? folders.userappdata() : folders.commonappdata();
    std::filesystem::path beside = joinpath(location.exefolder, datafilename);
    if (location.removabledrive || base.empty()) return beside;

    const std::filesystem::path maker = base / "Brenvolt";
    const std::filesystem::path folder = maker / "Quillory";
    if (isfile(folder / datafilename)) return folder / datafilename;
    if (!isfolder(maker)) createfolder(maker);  // a failure shows when the next level cannot be made
    if (isfolder(folder) || createfolder(folder)) return folder / datafilename;
    return beside;
}

}  // namespace quillory
