// The stroke-data reader on arbitrary bytes: it accepts or refuses with a reason, and every stroke
// it accepts lies in the unit box.

#include "fuzzinput.h"
#include "handwriting/strokedata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QString error;
    const std::optional<StrokeData> strokes = StrokeData::parse(input_bytes(data, size), &error);
    if (!strokes) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    const QByteArray text = input_bytes(data, size);
    for (const QString &line : QString::fromUtf8(text).split(u'\n')) {
        const QString kanji = line.trimmed().section(u' ', 0, 0);
        for (const QLineF &stroke : strokes->strokes(kanji)) {
            for (const QPointF end : {stroke.p1(), stroke.p2()})
                FUZZ_CHECK(end.x() >= 0 && end.x() < 1 && end.y() >= 0 && end.y() < 1);
        }
    }
    return 0;
}
