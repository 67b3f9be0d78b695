#pragma once

// The sound files of the program folder: uncompressed samples in a RIFF WAVE file, read into what
// an audio output takes. No widgets or audio devices here.

#include <QByteArray>

#include <optional>

struct WaveSound {
    enum class Samples { UnsignedByte, Short, Int, Float };

    int sample_rate = 0;
    int channels = 0;
    Samples samples = Samples::Short;
    QByteArray data; // whole frames of interleaved little-endian samples

    bool operator==(const WaveSound &) const = default;
};

// The sound of a WAVE file: PCM of 8, 16 or 32 bits or 32-bit floats, plain or in the extensible
// format. A data chunk cut short keeps its whole frames. nullopt for anything else: not a WAVE
// file, another encoding, or no format or data chunk.
std::optional<WaveSound> read_wave(const QByteArray &bytes);
