// The grade-book reader on arbitrary bytes: an accepted book holds 0 to 100 records, and what it
// reads the writer either refuses or writes so that it reads back the same.

#include "fuzzinput.h"
#include "results/gradebook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const GradeBookRead read = parse_grade_book(input_bytes(data, size));
    FUZZ_CHECK(read.status != GradeBookRead::Status::Missing);
    if (read.status != GradeBookRead::Status::Read) {
        FUZZ_CHECK(read.book.records.isEmpty());
        return 0;
    }
    FUZZ_CHECK(read.book.records.size() <= max_saved_records);

    const std::optional<TextRecordWriter> writer = format_grade_book(read.book);
    FUZZ_CHECK(writer);
    if (const std::optional<QByteArray> bytes = writer->bytes()) {
        const GradeBookRead back = parse_grade_book(*bytes);
        FUZZ_CHECK(back.status == GradeBookRead::Status::Read);
        FUZZ_CHECK(back.book == read.book);
    } else {
        FUZZ_CHECK(!writer->unstorable().isEmpty());
    }
    return 0;
}
