// Every writer on contents drawn from the input: whatever a writer writes, its reader reads back
// equal (texts as code page 932 stores them); whatever it refuses, it names the character why.

#include "fuzzinput.h"
#include "problems/problemfile.h"
#include "results/gradebook.h"
#include "results/learnerlist.h"
#include "shell/settings.h"

namespace {

QString stored(const QString &text) {
    return cp932::to_storable(text);
}

void settings(FuzzedDataProvider &input) {
    const SettingsRecord record{fuzzed_text(input, 40), fuzzed_text(input), input.ConsumeBool(),
                                input.ConsumeBool()};
    const TextRecordWriter writer = format_settings_file(record);
    const std::optional<QByteArray> bytes = writer.bytes();
    if (!bytes) {
        FUZZ_CHECK(!writer.unstorable().isEmpty());
        return;
    }
    const SettingsRecord expected{stored(record.problem_folder), stored(record.font_name),
                                  record.font_bold, record.font_italic};
    FUZZ_CHECK(parse_settings_file(*bytes) == expected);
}

void problem_file(FuzzedDataProvider &input) {
    ProblemSet problems;
    problems.last_index = input.ConsumeIntegralInRange<qint16>(0, 9);
    for (int i = 0; i <= problems.last_index; ++i) {
        problems.sentences[i] = fuzzed_text(input);
        problems.answers_for_writing[i] = fuzzed_text(input, 4);
        problems.word_positions[i] = input.ConsumeIntegral<qint16>();
        problems.word_lengths[i] = input.ConsumeIntegral<qint16>();
    }
    const TextRecordWriter writer = format_problem_file(problems);
    const std::optional<QByteArray> bytes = writer.bytes();
    if (!bytes) {
        FUZZ_CHECK(!writer.unstorable().isEmpty());
        return;
    }
    ProblemSet back;
    FUZZ_CHECK(parse_problem_file(back, *bytes, AnswerTable::Writing));
    FUZZ_CHECK(back.last_index == problems.last_index);
    for (int i = 0; i <= problems.last_index; ++i) {
        FUZZ_CHECK(back.sentences[i] == stored(problems.sentences[i]));
        FUZZ_CHECK(back.answers_for_writing[i] == stored(problems.answers_for_writing[i]));
        FUZZ_CHECK(back.word_positions[i] == problems.word_positions[i]);
        FUZZ_CHECK(back.word_lengths[i] == problems.word_lengths[i]);
    }
}

void grade_book(FuzzedDataProvider &input) {
    GradeBook book;
    const int count = input.ConsumeIntegralInRange<int>(0, max_saved_records + 1);
    for (int i = 0; i < count; ++i)
        book.records.append({fuzzed_text(input), fuzzed_text(input, 8), fuzzed_text(input, 3),
                             fuzzed_text(input), fuzzed_text(input, 4)});
    const std::optional<TextRecordWriter> writer = format_grade_book(book);
    if (!writer) {
        FUZZ_CHECK(count > max_saved_records);
        return;
    }
    const std::optional<QByteArray> bytes = writer->bytes();
    if (!bytes) {
        FUZZ_CHECK(!writer->unstorable().isEmpty());
        return;
    }
    GradeBook expected;
    for (const GradeRecord &r : book.records)
        expected.records.append(
            {stored(r.name), stored(r.date), stored(r.year), stored(r.lesson), stored(r.score)});
    const GradeBookRead back = parse_grade_book(*bytes);
    FUZZ_CHECK(back.status == GradeBookRead::Status::Read);
    FUZZ_CHECK(back.book == expected);
}

void learner_list(FuzzedDataProvider &input) {
    QStringList names;
    const int count = input.ConsumeIntegralInRange<int>(0, 20);
    for (int i = 0; i < count; ++i)
        names.append(fuzzed_text(input));
    const TextRecordWriter writer = format_learner_list(names);
    const std::optional<QByteArray> bytes = writer.bytes();
    if (!bytes) {
        FUZZ_CHECK(!writer.unstorable().isEmpty());
        return;
    }
    QStringList expected;
    for (const QString &name : names)
        expected.append(stored(name));
    const LearnerListRead back = parse_learner_list(*bytes);
    FUZZ_CHECK(back.status == LearnerListRead::Status::Read);
    FUZZ_CHECK(back.names == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider input(data, size);
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        settings(input);
        break;
    case 1:
        problem_file(input);
        break;
    case 2:
        grade_book(input);
        break;
    case 3:
        learner_list(input);
        break;
    }
    return 0;
}
