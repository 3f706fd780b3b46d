// Where the data file lives: a folder the user specified, the per-user or the
// all-users application-data folder, or the program's own folder.
#pragma once

#include "desktop/app/programstate.h"
#include "platform/datafolders.h"

namespace quillory {

// An existing folder (a trailing separator does not matter).
bool isfolder(const std::filesystem::path& path);
// An existing entry that is not a folder.
bool isfile(const std::filesystem::path& path);

// Sets state.flags.datafilepath to the data file to use, creating the
// Brenvolt/Quillory folders of the application-data folder where needed.
void choosedatafile(ProgramState& state, const SpecialFolders& folders);

}  // namespace quillory
