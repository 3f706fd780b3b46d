// The help page "reminder help.html" in the program's folder (or the installed
// share/quillory), opened by the "&Help" button, its menu item and F1 in the main window.
#pragma once

#include <filesystem>

namespace quillory {

class OpenAction;

std::filesystem::path helppagepath(const std::filesystem::path& exefolder);

// Hands the help page to the open action, with exefolder as working folder. Whether
// it exists is not checked: whatever the desktop does with a missing file is all
// the user sees.
void openhelppage(const std::filesystem::path& exefolder, OpenAction& opener);

}  // namespace quillory
