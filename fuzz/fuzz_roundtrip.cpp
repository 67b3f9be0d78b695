// Every writer on contents drawn from the input: whatever a writer writes, its reader reads back
// equal (texts as code page 932 stores them); whatever it refuses, it names the character why. An
// answer recorded in the answer history reads back equal, field by field.

#include "fuzzinput.h"
#include "history/answerhistory.h"
#include "problems/problemfile.h"
#include "results/gradebook.h"
#include "results/learnerlist.h"
#include "shell/settings.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

// The form a text takes once written and read back, which the checks below expect in place of the
// original.
QString stored(const QString &text) {
    return cp932::to_storable(text);
}

void settings(FuzzedDataProvider &input) {
    // The folder takes up to 40 characters and the font name up to 12. Both flags reach the file
    // unchanged, so the expected record changes only its texts.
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
    // With last_index from 0 to 9, the loop fills 1 to 10 entries, the range the reader accepts.
    problems.last_index = input.ConsumeIntegralInRange<qint16>(0, 9);
    for (int i = 0; i <= problems.last_index; ++i) {
        problems.sentences[i] = fuzzed_text(input);
        problems.answers_for_writing[i] = fuzzed_text(input, 4);
        // Word positions and lengths take any 16-bit value, negatives included, and must read back
        // unchanged.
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
    // The writer stores answers_for_writing, so it is read back into the Writing table.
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
    // One past max_saved_records, so the writer's refusal of an oversized book is reached as well
    // as its acceptance.
    const int count = input.ConsumeIntegralInRange<int>(0, max_saved_records + 1);
    for (int i = 0; i < count; ++i)
        book.records.append({fuzzed_text(input), fuzzed_text(input, 8), fuzzed_text(input, 3),
                             fuzzed_text(input), fuzzed_text(input, 4)});
    const std::optional<TextRecordWriter> writer = format_grade_book(book);
    if (!writer) {
        // Refusing a whole book is kept for one over the limit; a book within it may only fail on
        // a character it cannot store.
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
    // Up to 20 names, each up to 12 characters, including any the list's format would need to
    // quote or cannot store.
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

void results_location(FuzzedDataProvider &input) {
    ResultsLocation location;
    location.folder = fuzzed_text(input, 40);
    // Host, database and user come from the input too, and the port may be any int.
    location.server = {input.ConsumeBool(), fuzzed_text(input), input.ConsumeIntegral<int>(),
                       fuzzed_text(input), fuzzed_text(input)};
    // Half the time the port is from -1 to 65536, one past each end of 1 to 65535, so both edges
    // come up often.
    if (input.ConsumeBool())
        location.server.port = input.ConsumeIntegralInRange<int>(-1, 65536);
    const TextRecordWriter writer = format_results_location(location);
    const std::optional<QByteArray> bytes = writer.bytes();
    if (!bytes) {
        FUZZ_CHECK(!writer.unstorable().isEmpty());
        return;
    }
    // With no server in use the reader gives back a default server whatever the writer was handed,
    // so only the folder is compared then. With one in use, a written port must read back
    // unchanged.
    ResultsLocation expected{stored(location.folder), {}};
    if (location.server.in_use)
        expected.server = {true, stored(location.server.host), location.server.port,
                           stored(location.server.database), stored(location.server.user)};
    FUZZ_CHECK(parse_results_location(*bytes) == expected);
}

// One history for the whole run, in a folder of its own.
AnswerHistory &history() {
    // Both statics are made on the first call only, so every run of the history target shares one
    // database file.
    static QTemporaryDir folder(scratch_folder_template(QStringLiteral("fuzz-roundtrip")));
    static std::unique_ptr<AnswerHistory> opened = [] {
        HistorySettings settings;
        settings.database = QDir(folder.path()).filePath(history_file_name);
        QString problem;
        std::unique_ptr<AnswerHistory> history = open_answer_history(settings, &problem);
        if (!history)
            std::fprintf(stderr, "fuzz_roundtrip: no history: %s\n", qPrintable(problem));
        // A history that will not open ends the whole fuzzing run, after the database's words are
        // printed.
        FUZZ_CHECK(history);
        return history;
    }();
    return *opened;
}

// A text as the program has it to record: well-formed Unicode, since every one comes from a file
// in code page 932, the kana keyboard, an input method or the program itself. SQLite would change
// the rest: a lone surrogate, and the non-characters U+FFFE and U+FFFF, which it reads back as
// U+FFFD.
QString history_text(FuzzedDataProvider &input, int max_length = 12) {
    // The UTF-8 round trip leaves no lone surrogate. The loop then swaps the two units at or above
    // U+FFFE, the only ones there, for U+FFFD.
    QString text = QString::fromUtf8(fuzzed_text(input, max_length).toUtf8());
    for (QChar &c : text) {
        if (c.unicode() >= 0xFFFE)
            c = QChar::ReplacementCharacter;
    }
    return text;
}

std::optional<QString> maybe_text(FuzzedDataProvider &input, int max_length) {
    // Half the time the optional field is left empty, so absent values are stored and compared
    // too.
    if (!input.ConsumeBool())
        return std::nullopt;
    return history_text(input, max_length);
}

void history_record(FuzzedDataProvider &input) {
    AnswerRecord answer;
    answer.learner = history_text(input);
    // A time of this century, as the clock gives it.
    answer.answered_at =
        QDateTime(QDate(input.ConsumeIntegralInRange(2000, 2099),
                        input.ConsumeIntegralInRange(1, 12), input.ConsumeIntegralInRange(1, 28)),
                  QTime(input.ConsumeIntegralInRange(0, 23), input.ConsumeIntegralInRange(0, 59),
                        input.ConsumeIntegralInRange(0, 59), input.ConsumeIntegralInRange(0, 999)));
    answer.drill = input.ConsumeBool() ? DrillKind::Writing : DrillKind::Reading;
    answer.practice = input.ConsumeBool();
    answer.problem_file = history_text(input);
    answer.sentence = history_text(input);
    answer.answer = history_text(input, 4);
    answer.word_position = input.ConsumeIntegral<qint16>();
    answer.word_length = input.ConsumeIntegral<qint16>();
    answer.typed = maybe_text(input, 12);
    answer.mark = history_text(input, 2);
    answer.right = input.ConsumeBool();
    answer.handwriting_verdict = maybe_text(input, 40);

    AnswerHistory &answers = history();
    // The history outlives the run. Forgetting the learner before and after leaves no earlier
    // answer of theirs, so the list read back can equal a single answer. Forgetting must also
    // succeed for a learner with nothing recorded.
    FUZZ_CHECK(answers.forget_learner(answer.learner));
    FUZZ_CHECK(answers.record(answer));
    // Comparing whole records checks every field, the optional ones and the time to the
    // millisecond included.
    FUZZ_CHECK(answers.answers(answer.learner) == QList<AnswerRecord>{answer});
    FUZZ_CHECK(answers.forget_learner(answer.learner));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    // Qt finds its SQL drivers through the application's library paths.
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider input(data, size);
    // The first value drawn picks the writer, and the rest of the input supplies its contents.
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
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
    case 4:
        results_location(input);
        break;
    case 5:
        history_record(input);
        break;
    }
    return 0;
}
