// The sound module: the program's sounds on PulseAudio's simple API, which PipeWire's PulseAudio
// server serves as well. The samples go to the server as they are; Qt Multimedia, which the module
// used before, brought Qt's network stack and Kerberos with it, 1.8 MiB of memory for two sounds
// of 20 kB.

#include "shell/soundoutput.h"

#include <pulse/simple.h>

#include <algorithm>

namespace {

// The most of a sound that is written: the server's buffer holds this much, and a longer sound
// would block the caller until the server had played the rest (about 20 seconds of CD sound).
constexpr qsizetype longest_sound = 4 * 1024 * 1024;
// The buffer of a stream: room for any sound up to this long without waiting on the server.
constexpr pa_usec_t buffered_usec = 2'000'000;

pa_sample_format_t format_of(WaveSound::Samples samples) {
    switch (samples) {
    case WaveSound::Samples::UnsignedByte:
        return PA_SAMPLE_U8;
    case WaveSound::Samples::Short:
        return PA_SAMPLE_S16LE;
    case WaveSound::Samples::Int:
        return PA_SAMPLE_S32LE;
    case WaveSound::Samples::Float:
        return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_INVALID;
}

// The samples' layout as PulseAudio takes it: format, rate and channels.
pa_sample_spec layout_of(const WaveSound &sound) {
    pa_sample_spec layout{};
    layout.format = format_of(sound.samples);
    layout.rate = quint32(std::max(sound.sample_rate, 0));
    layout.channels = quint8(std::clamp(sound.channels, 0, 255));
    return layout;
}

class PulseOutput : public SoundOutput {
public:
    ~PulseOutput() override { close(); }

    void stop() override {
        if (stream_)
            pa_simple_flush(stream_, nullptr);
    }

    void play(const WaveSound &sound) override {
        const pa_sample_spec layout = layout_of(sound);
        if (!pa_sample_spec_valid(&layout))
            return;
        const size_t frame = pa_frame_size(&layout);
        const qsizetype length =
            std::min(sound.data.size(), longest_sound) / qsizetype(frame) * qsizetype(frame);
        if (length == 0)
            return;
        // A stream for the first sound, anew for another format or a sound its buffer cannot hold.
        if (!stream_ || !pa_sample_spec_equal(&layout_, &layout) || size_t(length) > buffer_)
            open(layout, size_t(length));
        else
            stop();
        // No server: silence, and another try at the next sound.
        if (!stream_)
            return;
        int error = 0;
        if (pa_simple_write(stream_, sound.data.constData(), size_t(length), &error) < 0)
            close();
    }

private:
    void open(const pa_sample_spec &layout, size_t length) {
        close();
        buffer_ = std::max(length, pa_usec_to_bytes(buffered_usec, &layout));
        pa_buffer_attr attributes;
        attributes.maxlength = quint32(-1);
        attributes.tlength = quint32(buffer_);
        // Playing from the first frame: the server's default waits for a full buffer, which a
        // short sound never fills.
        attributes.prebuf = quint32(pa_frame_size(&layout));
        attributes.minreq = quint32(-1);
        attributes.fragsize = quint32(-1);
        int error = 0;
        stream_ = pa_simple_new(nullptr, "fudemaru", PA_STREAM_PLAYBACK, nullptr, "sound", &layout,
                                nullptr, &attributes, &error);
        layout_ = layout;
    }

    void close() {
        if (stream_)
            pa_simple_free(stream_);
        stream_ = nullptr;
    }

    pa_simple *stream_ = nullptr;
    pa_sample_spec layout_{};
    size_t buffer_ = 0; // bytes the stream's buffer holds
};

} // namespace

extern "C" Q_DECL_EXPORT SoundOutput *fudemaru_make_sound_output() {
    return new PulseOutput;
}
