// The item reader on arbitrary bytes: the first byte chooses which kinds of item to read in
// turn. Whatever text the reader decodes, the writer's encoding stores back exactly.

#include "fuzzinput.h"
#include "shell/textrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    const uint8_t plan = data[0];
    const QByteArray bytes = input_bytes(data + 1, size - 1);

    if (const std::optional<QString> text = cp932::decode(bytes)) {
        const std::optional<QByteArray> stored = cp932::encode(*text);
        FUZZ_CHECK(stored);
        FUZZ_CHECK(cp932::decode(*stored) == *text);
    }

    std::optional<TextRecordReader> reader = TextRecordReader::from_bytes(bytes);
    if (!reader)
        return 0;
    for (int i = 0; i < 256; ++i) {
        switch ((plan >> (2 * (i % 4))) & 3) {
        case 0:
        case 3:
            reader->read_text();
            break;
        case 1:
            reader->read_integer();
            break;
        case 2:
            reader->read_boolean();
            break;
        }
    }
    return 0;
}
