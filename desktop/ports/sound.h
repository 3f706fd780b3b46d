// Sounds: a wave file played in the background, and a generated tone. Both
// return at once; with no audio device they are silent.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/ports/sound.h"

namespace quillory {

// The Qt Multimedia player lives in a module of its own, so that a run that plays nothing (a check
// with nothing due, most of the time) neither loads Qt Multimedia nor opens the audio system. The
// module is loaded, and its player made, when the first sound is played; without it all is silent.
class LazySoundPlayer final : public SoundPlayer {
public:
    explicit LazySoundPlayer(std::filesystem::path module = soundModulePath());
    ~LazySoundPlayer() override;

    void playWave(const std::filesystem::path& file) override;
    void tone(int frequency, int milliseconds) override;

    // Whether the module has been loaded and its player made.
    bool loaded() const { return player_ != nullptr; }

    // The module beside the program file, else the one installed for it (lib/<multiarch>/quillory).
    static std::filesystem::path soundModulePath();

private:
    SoundPlayer* player();

    std::filesystem::path module_;
    std::unique_ptr<SoundPlayer> player_;
    bool tried_ = false;  // a module that failed to load is not tried again
};

// The module's one entry point: a new player for LazySoundPlayer to own.
inline constexpr const char* soundModuleFactory = "quillory_newsoundplayer";
using SoundModuleFactory = SoundPlayer* (*)();

}  // namespace quillory
