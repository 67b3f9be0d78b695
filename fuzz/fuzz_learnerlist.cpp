// The learner-list reader on arbitrary bytes: every name it accepts makes a plain file name in the
// program folder, and what it reads the writer either refuses or writes so that it reads back the
// same.

#include "fuzzinput.h"
#include "results/gradebook.h"
#include "results/learnerlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const LearnerListRead read = parse_learner_list(input_bytes(data, size));
    FUZZ_CHECK(read.status != LearnerListRead::Status::Missing);
    if (read.status != LearnerListRead::Status::Read) {
        FUZZ_CHECK(read.names.isEmpty());
        return 0;
    }
    for (const QString &name : read.names) {
        FUZZ_CHECK(learner_file_name_fits(name));
        const QString file = grade_file_name(true, name);
        FUZZ_CHECK(!file.contains(u'/') && file != QStringLiteral("..") &&
                   file != QStringLiteral("."));
    }

    const TextRecordWriter writer = format_learner_list(read.names);
    if (const std::optional<QByteArray> bytes = writer.bytes()) {
        const LearnerListRead back = parse_learner_list(*bytes);
        FUZZ_CHECK(back.status == LearnerListRead::Status::Read);
        FUZZ_CHECK(back.names == read.names);
    } else {
        FUZZ_CHECK(!writer.unstorable().isEmpty());
    }
    return 0;
}
