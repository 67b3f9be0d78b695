// The settings file's reader on arbitrary bytes. What it reads, the writer either refuses or
// writes so that it reads back the same.

#include "fuzzinput.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::optional<SettingsRecord> record = parse_settings_file(input_bytes(data, size));
    if (!record)
        return 0;
    const TextRecordWriter writer = format_settings_file(*record);
    if (const std::optional<QByteArray> bytes = writer.bytes())
        FUZZ_CHECK(parse_settings_file(*bytes) == record);
    else
        FUZZ_CHECK(!writer.unstorable().isEmpty());
    return 0;
}
