#include "desktop/ports/qtsoundplayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace quillory {

namespace {
constexpr int sampleRate = 44100;
}

QByteArray sineTone(int frequency, int milliseconds, int rate) {
    const int count = rate * milliseconds / 1000;
    const int fade = rate / 200;  // 5 ms
    QByteArray bytes(count * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<std::int16_t*>(bytes.data());
    for (int k = 0; k < count; ++k) {
        double envelope = 1.0;
        if (k < fade) envelope = static_cast<double>(k) / fade;
        if (count - 1 - k < fade) envelope = static_cast<double>(count - 1 - k) / fade;
        const double value = std::sin(2.0 * std::numbers::pi * frequency * k / rate);
        out[k] = static_cast<std::int16_t>(std::lround(value * envelope * 12000.0));
    }
    return bytes;
}

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {}

QtSoundPlayer::~QtSoundPlayer() {
    if (sink_) sink_->stop();
}

void QtSoundPlayer::playWave(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return;
    if (!effect_) effect_ = std::make_unique<QSoundEffect>();
    const QUrl source = QUrl::fromLocalFile(QString::fromStdString(file.string()));
    if (effect_->source() != source) effect_->setSource(source);
    effect_->play();
}

void QtSoundPlayer::tone(int frequency, int milliseconds) {
    if (frequency != toneFrequency_ || milliseconds != toneLength_) {
        samples_ = sineTone(frequency, milliseconds, sampleRate);
        toneFrequency_ = frequency;
        toneLength_ = milliseconds;
    }
    // One sink for the player's life, fed by writing to it: restarting or replacing a sink per
    // tone loses tones and lets the audio server call back into sinks already gone.
    if (!sink_) {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return;
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) return;
        sink_ = std::make_unique<QAudioSink>(device, format);
        sink_->setBufferSize(static_cast<qsizetype>(samples_.size()) * 2);
    }
    if (output_ == nullptr || sink_->state() == QAudio::StoppedState) output_ = sink_->start();
    if (output_ == nullptr || sink_->error() != QAudio::NoError) return;
    output_->write(samples_);
}

}  // namespace quillory

extern "C" Q_DECL_EXPORT quillory::SoundPlayer* quillory_newsoundplayer() {
    return new quillory::QtSoundPlayer();
}
