#include "desktop/ports/sound.h"

#include <system_error>

#include "platform/modules.h"

namespace quillory {

LazySoundPlayer::LazySoundPlayer(std::filesystem::path module) : module_(std::move(module)) {}

// The player goes first; the module stays mapped (modules are never unloaded), so Qt Multimedia's own
// clean-up at exit still finds its code.
LazySoundPlayer::~LazySoundPlayer() {
    player_.reset();
}

std::filesystem::path LazySoundPlayer::soundModulePath() {
    return modulePath("quillory-sound.so");
}

SoundPlayer* LazySoundPlayer::player() {
    if (player_ || tried_) return player_.get();
    tried_ = true;
    const auto factory = reinterpret_cast<SoundModuleFactory>(moduleSymbol(module_, soundModuleFactory));
    if (factory != nullptr) player_.reset(factory());
    return player_.get();
}

void LazySoundPlayer::playWave(const std::filesystem::path& file) {
    // A missing file is silence either way: no reason to load the module for it.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return;
    if (SoundPlayer* p = player()) p->playWave(file);
}

void LazySoundPlayer::tone(int frequency, int milliseconds) {
    if (SoundPlayer* p = player()) p->tone(frequency, milliseconds);
}

}  // namespace quillory
