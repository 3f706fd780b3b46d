// The Qt Multimedia player, built into the sound module that LazySoundPlayer loads
// with the first sound.
#pragma once

#include <QByteArray>
#include <QObject>
#include <filesystem>
#include <memory>

#include "desktop/ports/sound.h"

class QAudioSink;
class QIODevice;
class QSoundEffect;

namespace quillory {

// QSoundEffect for the wave file, a QAudioSink fed from memory for the tone.
// Never waits for a sound to finish (without an audio server no end is ever reported).
class QtSoundPlayer final : public QObject, public SoundPlayer {
public:
    explicit QtSoundPlayer(QObject* parent = nullptr);
    ~QtSoundPlayer() override;

    void playWave(const std::filesystem::path& file) override;
    void tone(int frequency, int milliseconds) override;

private:
    std::unique_ptr<QSoundEffect> effect_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* output_ = nullptr;  // owned by the sink
    QByteArray samples_;
    int toneFrequency_ = 0;
    int toneLength_ = 0;
};

// 16-bit signed mono samples of a sine tone with a short fade at both ends, so it does not click.
QByteArray sineTone(int frequency, int milliseconds, int sampleRate);

}  // namespace quillory
