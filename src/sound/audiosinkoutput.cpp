// The sound module: the program's sounds on Qt Multimedia's audio output. The samples go straight
// to a QAudioSink; QSoundEffect would fetch the file through a QNetworkAccessManager and keep the
// network stack in memory for a sound of 20 kB.

#include "shell/soundoutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>

#include <memory>

namespace {

QAudioFormat format_of(const WaveSound &sound) {
    QAudioFormat format;
    format.setSampleRate(sound.sample_rate);
    format.setChannelCount(sound.channels);
    switch (sound.samples) {
    case WaveSound::Samples::UnsignedByte:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case WaveSound::Samples::Short:
        format.setSampleFormat(QAudioFormat::Int16);
        break;
    case WaveSound::Samples::Int:
        format.setSampleFormat(QAudioFormat::Int32);
        break;
    case WaveSound::Samples::Float:
        format.setSampleFormat(QAudioFormat::Float);
        break;
    }
    return format;
}

class AudioSinkOutput : public SoundOutput {
public:
    void stop() override {
        if (output_)
            output_->stop();
    }

    void play(const WaveSound &sound) override {
        stop();
        const QAudioFormat format = format_of(sound);
        // Made at the first sound, anew when a sound needs another format.
        if (!output_ || output_->format() != format)
            output_ = std::make_unique<QAudioSink>(format);
        samples_.close();
        samples_.setData(sound.data);
        samples_.open(QIODevice::ReadOnly);
        output_->start(&samples_);
    }

private:
    // The samples playing, and the output that reads them; the output goes first.
    QBuffer samples_;
    std::unique_ptr<QAudioSink> output_;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundOutput *fudemaru_make_sound_output() {
    return new AudioSinkOutput;
}
