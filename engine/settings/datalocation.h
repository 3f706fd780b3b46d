// Where the data file lives: a folder the user specified, the per-user or the
// all-users application-data folder, or the program's own folder.
#pragma once

#include <filesystem>

#include "engine/ports/folders.h"
#include "engine/settings/settings.h"

namespace quillory {

class Dialogs;

// Where the program runs from, fixed at start-up.
struct ProgramLocation {
    std::filesystem::path exeFolder;  // the fallback folder of the data file
    bool removableDrive = false;      // a program on a removable drive keeps its data beside it
};

// An existing folder (a trailing separator does not matter).
bool isFolder(const std::filesystem::path& path);
// An existing entry that is not a folder.
bool isFile(const std::filesystem::path& path);

// The data file to use, creating the Brenvolt/Quillory folders of the
// application-data folder where needed. A specified folder without a data file
// is reported through dialogs.
std::filesystem::path chooseDataFile(const Settings& settings, const ProgramLocation& location,
                                     const SpecialFolders& folders, Dialogs& dialogs);

}  // namespace quillory
