// Sounds: a wave file played in the background, and a generated tone. Both
// return at once; with no audio device they are silent.
#pragma once

#include <filesystem>

namespace quillory {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing the wave file; a missing or unplayable file gives silence, nothing else.
    virtual void playWave(const std::filesystem::path& file) = 0;
    // Starts a sine tone of the frequency for the length; a tone still sounding is cut off.
    virtual void tone(int frequency, int milliseconds) = 0;
};

}  // namespace quillory
