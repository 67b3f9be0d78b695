// The problem-file reader on arbitrary bytes: a refused file leaves the set as it was, an accepted
// one has a count of 0 to 9, and what it reads the writer either refuses or writes so that it
// reads back the same.

#include "fuzzinput.h"
#include "problems/problemfile.h"

namespace {

bool same_entries(const ProblemSet &a, const ProblemSet &b) {
    if (a.last_index != b.last_index)
        return false;
    for (int i = 0; i <= a.last_index; ++i) {
        if (a.sentences[i] != b.sentences[i] ||
            a.answers_for_writing[i] != b.answers_for_writing[i] ||
            a.word_positions[i] != b.word_positions[i] || a.word_lengths[i] != b.word_lengths[i])
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    ProblemSet problems;
    problems.sentences.fill(QStringLiteral("before"));
    const ProblemSet before = problems;
    const AnswerTable table = size % 2 ? AnswerTable::Reading : AnswerTable::Writing;
    if (!parse_problem_file(problems, input_bytes(data, size), table)) {
        FUZZ_CHECK(problems == before);
        return 0;
    }
    FUZZ_CHECK(problems.last_index >= 0 && problems.last_index <= 9);
    if (table == AnswerTable::Reading)
        problems.answers_for_writing = problems.answers_for_reading;

    const TextRecordWriter writer = format_problem_file(problems);
    if (const std::optional<QByteArray> bytes = writer.bytes()) {
        ProblemSet back;
        FUZZ_CHECK(parse_problem_file(back, *bytes, AnswerTable::Writing));
        FUZZ_CHECK(same_entries(back, problems));
    } else {
        FUZZ_CHECK(!writer.unstorable().isEmpty());
    }
    return 0;
}
