// The help page "reminder help.html" in the program's folder (or the installed
// share/quillory), opened by the "&Help" button, its menu item and F1 in the main window. A
// German or French user gets "reminder help.de.html" or "reminder help.fr.html" where it is there.
#pragma once

#include <filesystem>

namespace quillory {

class OpenAction;

std::filesystem::path helpPagePath(const std::filesystem::path& exeFolder);

// Hands the help page to the open action, with exeFolder as working folder. Whether
// it exists is not checked: whatever the desktop does with a missing file is all
// the user sees.
void openHelpPage(const std::filesystem::path& exeFolder, OpenAction& opener);

}  // namespace quillory
