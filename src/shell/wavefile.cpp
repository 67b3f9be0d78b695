/*
 * Reads a RIFF WAVE file held in memory into a WaveSound. After the 12-byte header, the loop walks
 * the chunks one header at a time; the "fmt " chunk sets the rate, channel count and sample kind,
 * and the first "data" chunk after it ends the walk with its whole frames. u16 and u32 read
 * little-endian fields at an offset that the caller has already checked, and samples_of maps a
 * format tag and bit depth to a sample kind.
 */
#include "wavefile.h"

#include <QtEndian>

namespace {

constexpr quint16 pcm_tag = 1;
constexpr quint16 float_tag = 3;
constexpr quint16 extensible_tag = 0xFFFE;

quint16 u16(const QByteArray &bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray &bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Only these four pairs are taken: 24-bit PCM, for example, gives nullopt.
std::optional<WaveSound::Samples> samples_of(quint16 tag, quint16 bits) {
    if (tag == pcm_tag && bits == 8)
        return WaveSound::Samples::UnsignedByte;
    if (tag == pcm_tag && bits == 16)
        return WaveSound::Samples::Short;
    if (tag == pcm_tag && bits == 32)
        return WaveSound::Samples::Int;
    if (tag == float_tag && bits == 32)
        return WaveSound::Samples::Float;
    return std::nullopt;
}

} // namespace

std::optional<WaveSound> read_wave(const QByteArray &bytes) {
    // The four bytes after "RIFF" hold the file size and are not checked.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<WaveSound> sound;
    int frame_bytes = 0;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        // The size is as declared and may run past the end of the bytes; available is capped to
        // what is really there.
        const quint32 size = u32(bytes, at + 4);
        const qsizetype body = at + 8;
        const qsizetype available = qMin<qsizetype>(size, bytes.size() - body);
        if (id == "fmt ") {
            // The fields read below sit at offsets 0, 2, 4 and 14 of the chunk body, all within
            // its first 16 bytes.
            if (available < 16)
                return std::nullopt;
            quint16 tag = u16(bytes, body);
            const quint16 channels = u16(bytes, body + 2);
            const quint32 rate = u32(bytes, body + 4);
            const quint16 bits = u16(bytes, body + 14);
            // The extensible format names the encoding in the first two bytes of its subformat.
            if (tag == extensible_tag) {
                // The subformat's tag is at offset 24, so 26 bytes are needed.
                if (available < 26)
                    return std::nullopt;
                tag = u16(bytes, body + 24);
            }
            const std::optional<WaveSound::Samples> samples = samples_of(tag, bits);
            if (!samples || channels == 0 || rate == 0 || rate > 384000)
                return std::nullopt;
            sound = WaveSound{int(rate), int(channels), *samples, {}};
            // 2 channels of 16 bits, for example, make 4 bytes per frame.
            frame_bytes = channels * bits / 8;
        } else if (id == "data") {
            if (!sound)
                return std::nullopt; // the format comes first
            // A partial last frame is dropped: 1003 available bytes with 4-byte frames keep 1000.
            sound->data = bytes.mid(body, available - available % frame_bytes);
            return sound;
        }
        // Chunks are padded to an even length.
        at = body + qsizetype(size) + (size % 2);
    }
    // The chunks ran out before a data chunk.
    return std::nullopt;
}
