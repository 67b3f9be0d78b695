// The results location file's reader on arbitrary bytes: an accepted file names a folder, and a
// server's port is 1 to 65535. What it reads, the writer either refuses or writes so that it
// reads back the same.

#include "fuzzinput.h"
#include "shell/resultslocation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::optional<ResultsLocation> location = parse_results_location(input_bytes(data, size));
    if (!location)
        return 0;
    FUZZ_CHECK(!location->folder.isEmpty());
    if (location->server.in_use)
        FUZZ_CHECK(location->server.port >= 1 && location->server.port <= 65535);
    else
        FUZZ_CHECK(location->server == HistoryServer{});

    const TextRecordWriter writer = format_results_location(*location);
    if (const std::optional<QByteArray> bytes = writer.bytes())
        FUZZ_CHECK(parse_results_location(*bytes) == location);
    else
        FUZZ_CHECK(!writer.unstorable().isEmpty());
    return 0;
}
