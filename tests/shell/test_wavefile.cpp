/*
 * Builds WAVE files in memory and checks which ones read_wave turns into a WaveSound, with its
 * sample rate, channel count, sample kind and data, and which it refuses. The helpers nest: le16
 * and le32 write little-endian fields, chunk wraps a body with its id and size and pads it to an
 * even length, format and extensible build the format chunk from those fields, and wave puts the
 * RIFF header around the chunks. The last check reads the two sound files in the data folder and
 * expects each to be 22050 Hz, mono and 16-bit.
 */
#include "shell/wavefile.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

// Declared as a metatype so that Samples can be a QTest column and be fetched with QFETCH.
Q_DECLARE_METATYPE(WaveSound::Samples)

class TestWaveFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_sounds_data();
    void reads_sounds();
    void refuses_what_it_cannot_play_data();
    void refuses_what_it_cannot_play();
    void reads_the_shipped_sounds();
};

namespace {

QByteArray le16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A chunk with its id, its size as given (the body's length unless told) and its body, padded to
// an even length.
QByteArray chunk(const char *id, const QByteArray &body, qint64 size = -1) {
    QByteArray bytes = QByteArray(id) + le32(quint32(size < 0 ? body.size() : size)) + body;
    if (body.size() % 2)
        bytes.append('\0');
    return bytes;
}

QByteArray format(quint16 tag, quint16 channels, quint32 rate, quint16 bits) {
    // block is the bytes in one frame, for example 2 channels of 16 bits give 4, and the byte rate
    // is the sample rate times that.
    const quint16 block = quint16(channels * bits / 8);
    return chunk("fmt ", le16(tag) + le16(channels) + le32(rate) + le32(rate * block) +
                             le16(block) + le16(bits));
}

// The extensible format: the usual sixteen bytes, then the subformat, whose first two bytes are
// the encoding's tag.
QByteArray extensible(quint16 subformat, quint16 channels, quint32 rate, quint16 bits) {
    const quint16 block = quint16(channels * bits / 8);
    // The format tag here is fixed and the encoding's own tag goes in the subformat; the other
    // fields repeat the plain layout.
    return chunk("fmt ", le16(0xFFFE) + le16(channels) + le32(rate) + le32(rate * block) +
                             le16(block) + le16(bits) + le16(22) + le16(bits) + le32(3) +
                             le16(subformat) + QByteArray::fromHex("000000001000800000aa00389b71"));
}

QByteArray wave(const QByteArray &chunks) {
    // The RIFF size counts the four bytes of WAVE and every chunk after them, but not the eight
    // bytes of the RIFF id and size.
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// Eight bytes of samples; how many frames they make depends on each row's channels and sample
// width.
const QByteArray four_frames = QByteArray::fromHex("0100020003000400");

} // namespace

void TestWaveFile::reads_sounds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<WaveSound::Samples>("samples");
    QTest::addColumn<QByteArray>("data");
    using S = WaveSound::Samples;
    QTest::newRow("16-bit mono") << wave(format(1, 1, 22050, 16) + chunk("data", four_frames))
                                 << 22050 << 1 << S::Short << four_frames;
    // 8-bit samples come back as UnsignedByte and 32-bit PCM as Int.
    QTest::newRow("8-bit stereo") << wave(format(1, 2, 11025, 8) + chunk("data", "abcd")) << 11025
                                  << 2 << S::UnsignedByte << QByteArray("abcd");
    QTest::newRow("32-bit integers") << wave(format(1, 1, 48000, 32) + chunk("data", four_frames))
                                     << 48000 << 1 << S::Int << four_frames;
    QTest::newRow("32-bit floats") << wave(format(3, 2, 44100, 32) + chunk("data", four_frames))
                                   << 44100 << 2 << S::Float << four_frames;
    QTest::newRow("extensible PCM")
        << wave(extensible(1, 2, 44100, 16) + chunk("data", four_frames)) << 44100 << 2 << S::Short
        << four_frames;
    QTest::newRow("extensible floats")
        << wave(extensible(3, 1, 44100, 32) + chunk("data", four_frames)) << 44100 << 1 << S::Float
        << four_frames;
    // A chunk of odd length carries a pad byte that is not part of the next chunk's id.
    QTest::newRow("odd chunk before the format")
        << wave(chunk("LIST", "abc") + format(1, 1, 22050, 16) + chunk("fact", "x") +
                chunk("data", four_frames))
        << 22050 << 1 << S::Short << four_frames;
    // A file cut off in the middle of its data keeps the whole frames it still holds.
    QTest::newRow("data cut short") << wave(format(1, 2, 22050, 16) + chunk("data", "abcdef", 400))
                                    << 22050 << 2 << S::Short << QByteArray("abcd");
}

void TestWaveFile::reads_sounds() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(WaveSound::Samples, samples);
    QFETCH(QByteArray, data);
    const std::optional<WaveSound> sound = read_wave(bytes);
    QVERIFY(sound);
    QCOMPARE(sound->sample_rate, rate);
    QCOMPARE(sound->channels, channels);
    QCOMPARE(sound->samples, samples);
    QCOMPARE(sound->data, data);
}

void TestWaveFile::refuses_what_it_cannot_play_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray data = chunk("data", four_frames);
    QTest::newRow("empty") << QByteArray();
    // Only the first four bytes differ from a file the reader accepts, so the RIFF id alone makes
    // the refusal.
    QTest::newRow("not RIFF") << QByteArray("RIFX" + le32(4) + "WAVE" + format(1, 1, 8000, 16) +
                                            data);
    QTest::newRow("not WAVE") << QByteArray("RIFF" + le32(4) + "AVI " + format(1, 1, 8000, 16) +
                                            data);
    QTest::newRow("compressed") << wave(format(2, 1, 8000, 4) + data);
    QTest::newRow("24-bit PCM") << wave(format(1, 1, 8000, 24) + data);
    QTest::newRow("16-bit floats") << wave(format(3, 1, 8000, 16) + data);
    QTest::newRow("extensible compressed") << wave(extensible(2, 1, 8000, 16) + data);
    QTest::newRow("no channels") << wave(format(1, 0, 8000, 16) + data);
    QTest::newRow("no sample rate") << wave(format(1, 1, 0, 16) + data);
    // A format body of four bytes lacks the rate, block and sample width fields.
    QTest::newRow("format too short") << wave(chunk("fmt ", le16(1) + le16(1)) + data);
    // The data chunk must come after the format chunk; the same chunks in the other order are
    // refused.
    QTest::newRow("data before the format") << wave(data + format(1, 1, 8000, 16));
    QTest::newRow("no data") << wave(format(1, 1, 8000, 16));
}

void TestWaveFile::refuses_what_it_cannot_play() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!read_wave(bytes));
}

void TestWaveFile::reads_the_shipped_sounds() {
    // FUDEMARU_DATA_FOLDER is a path macro given to the build; both files must be present and
    // readable there.
    for (const char *name : {"seikai.wav", "matigai.wav"}) {
        QFile file(QStringLiteral(FUDEMARU_DATA_FOLDER "/") + QLatin1String(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::optional<WaveSound> sound = read_wave(bytes);
        QVERIFY2(sound, name);
        QCOMPARE(sound->sample_rate, 22050);
        QCOMPARE(sound->channels, 1);
        QCOMPARE(sound->samples, WaveSound::Samples::Short);
        // Everything after the 44-byte header of a plain file is sound.
        QCOMPARE(sound->data.size(), bytes.size() - 44);
    }
}

QTEST_GUILESS_MAIN(TestWaveFile)
#include "test_wavefile.moc"
