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

void choosedatafile(ProgramState& state, const SpecialFolders& folders) {
    const Settings& s = state.settings;
    RunFlags& flags = state.flags;

    if (s.SpecifyLocation && !s.SpecifiedLocation.empty() && isfolder(s.SpecifiedLocation)) {
        flags.datafilepath = joinpath(s.SpecifiedLocation, datafilename);
        if (isfile(flags.datafilepath)) return;
        state.dialogs.informationbox("Data file not found in specified location.\r\r" +
                                     flags.datafilepath.string() + "\r\r" + "Using default location.");
    }

    const std::filesystem::path base = s.SeparateUsers ? folders.userappdata() : folders.commonappdata();
    flags.datafilepath = joinpath(flags.exefolder, datafilename);
    if (flags.removabledrive || base.empty()) return;

    const std::filesystem::path maker = base / "Brenvolt";
    const std::filesystem::path folder = maker / "Quillory";
    if (isfile(folder / datafilename)) {
        flags.datafilepath = folder / datafilename;
        return;
    }
    if (!isfolder(maker)) createfolder(maker);  // a failure shows when the next level cannot be made
    if (isfolder(folder) || createfolder(folder)) flags.datafilepath = folder / datafilename;
}

}  // namespace quillory
