// What the check and its pop-ups work with besides the program state: the
// sound player, the open action, the full-screen probe, the main window that
// owns them, and the flag that ends the last-day beeping.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "desktop/state/programstate.h"

class QWidget;

namespace quillory {

class DesktopNotifier;
class OpenAction;
class SoundPlayer;

struct CheckServices {
    CheckServices(ProgramState& s, SoundPlayer& p, OpenAction& o, std::function<bool()> fullScreen,
                  QWidget* main = nullptr)
        : state(s), sound(p), opener(o), fullScreenInFront(std::move(fullScreen)), owner(main) {}

    ProgramState& state;
    SoundPlayer& sound;
    OpenAction& opener;
    std::function<bool()> fullScreenInFront;
    QWidget* owner;  // the main window; null in tests
    // Told when the check starts and stops waiting for a full-screen program (check mode only).
    std::function<void(bool waiting)> waitingForFullScreen;
    // Where a check that finds reminders due also tells the desktop (when the option is on); may be null.
    DesktopNotifier* notifier = nullptr;
    // Set by every acknowledgement in a pop-up; the beeping runs until it is true.
    bool stopBeeping = false;
};

// Opens one link of a reminder (a record text in Windows-1252): a mail, an address, a
// document, or a program started in exeFolder.
void executeItem(CheckServices& context, std::string_view link);

// Starts playing a wave file and returns at once; a missing file gives silence.
void playAudio(CheckServices& context, const std::filesystem::path& fname);

// The bell both pop-ups ring when they come up, if the alarm option (record 1's alarm byte) is 1.
void ringBellIfWanted(CheckServices& context);

}  // namespace quillory
