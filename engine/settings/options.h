// The options the Options dialog confirms, and how they are applied: the log-on
// entry, the presentation settings and a move to another data location.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quillory {

class SpecialFolders;
struct ProgramState;

// The name of the log-on entry.
inline constexpr std::string_view runentryname = "Quillory";

// What the user confirmed in the dialog.
struct OptionsChoice {
    bool startwithwindows = false;
    bool UseList = true;
    bool LargerList = false;
    bool BottomRight = false;
    bool DoNotDisplayOverFullscreen = true;
    bool SeparateUsers = true;
    bool SpecifyLocation = false;
    std::string SpecifiedLocation;  // UTF-8 folder path
};

// What the Options command needs besides the program's state.
struct OptionsServices {
    const SpecialFolders& folders;      // where choosedatafile looks for the data file
    std::filesystem::path programfile;  // the log-on entry starts this file with -c
    // Refills the main list after the table was replaced by the file at the new location.
    std::function<void()> setupformdisplay;
};

// Stores a confirmed choice: the log-on entry, the options, and a change of data
// location (the reminders saved to the old file, then the file at the new place
// loaded, or the reminders written there).
void applyoptions(ProgramState& state, const OptionsChoice& choice, const OptionsServices& services);

}  // namespace quillory
