// The answer history on arbitrary bytes as its SQLite file: opened through the program's own
// history code, then every query the program runs on it, as the screens run them: the weak kanji
// of the shared book and of a learner, the questions of a practice lesson for them and what that
// lesson asks, every answer, then an answer recorded and a learner forgotten. A file that is no
// usable history is refused with the database's words; whatever a file holds, the lists keep the
// rules the screens count on.

#include "fuzzinput.h"
#include "history/answerhistory.h"
#include "history/practice.h"
#include "problems/lessonrules.h"
#include "reading/readinglesson.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstring>

// glibc's own allocator, beside the one the address sanitizer puts in place of malloc.
extern "C" void *__libc_malloc(size_t size);
extern "C" void *__libc_realloc(void *pointer, size_t size);
extern "C" void __libc_free(void *pointer);

namespace {

// SQLite's heap, kept apart from the sanitizer's. SQLite is not instrumented, so the sanitizer's
// bookkeeping of its many small allocations (stack traces, quarantine) found nothing and took most
// of each run: SQLite prepares every statement again on every run. The program's own code and Qt
// still allocate through the sanitizer. Each block starts with its size, which SQLite asks for.
constexpr size_t header = 16;

// The block's first bytes hold its size; SQLite gets what follows them.
void *sized(void *block, int size) {
    if (!block)
        return nullptr;
    const size_t stored = size_t(size);
    std::memcpy(block, &stored, sizeof stored);
    return static_cast<char *>(block) + header;
}

void *sqlite_malloc(int size) {
    return sized(__libc_malloc(size_t(size) + header), size);
}

void sqlite_free(void *pointer) {
    if (pointer)
        __libc_free(static_cast<char *>(pointer) - header);
}

void *sqlite_realloc(void *pointer, int size) {
    if (!pointer)
        return sqlite_malloc(size);
    return sized(__libc_realloc(static_cast<char *>(pointer) - header, size_t(size) + header),
                 size);
}

int sqlite_size(void *pointer) {
    size_t stored = 0;
    std::memcpy(&stored, static_cast<char *>(pointer) - header, sizeof stored);
    return int(stored);
}

int sqlite_roundup(int size) {
    return (size + 7) & ~7;
}
int sqlite_init(void *) {
    return SQLITE_OK;
}
void sqlite_shutdown(void *) {}

void give_sqlite_its_own_heap() {
    static const sqlite3_mem_methods methods = {sqlite_malloc,   sqlite_free,    sqlite_realloc,
                                                sqlite_size,     sqlite_roundup, sqlite_init,
                                                sqlite_shutdown, nullptr};
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK) {
        std::fprintf(stderr, "fuzz_history: SQLite refused its allocator\n");
        std::abort();
    }
}

const QDate today(2026, 4, 30);

QTemporaryDir &folder() {
    static QTemporaryDir dir(scratch_folder_template(QStringLiteral("fuzz-history")));
    return dir;
}

// What a practice lesson of these questions asks: each entry's file, the reading it expects and
// the marked part as both drills show it.
void ask_lesson(const QList<MissedQuestion> &questions, bool writing) {
    SharedState state;
    state.writing_mode = writing;
    set_up_weak_kanji_lesson(state, questions);
    if (questions.isEmpty())
        return;
    FUZZ_CHECK(state.practice_lesson);
    const int count = lesson_question_count(state);
    FUZZ_CHECK(count == qMin<qsizetype>(questions.size(), 10));
    for (int entry = 0; entry < count; ++entry) {
        FUZZ_CHECK(question_file(state, entry) == questions[entry].problem_file);
        prepare_entry(state, entry);
        marked_part_text(state.sentences[entry], state.word_positions[entry],
                         state.word_lengths[entry]);
        marked_part_left(0, 16, state.word_positions[entry]);
    }
}

void read_as_the_screens_do(AnswerHistory &history, const QString &learner) {
    const QDate since = lately_since(today);
    QList<WeakKanji> weak;
    if (const std::optional<QList<AnswerTally>> tallies = history.tallies(learner, since)) {
        weak = weak_kanji(*tallies, today);
        for (const WeakKanji &entry : std::as_const(weak)) {
            FUZZ_CHECK(kanji_of(entry.kanji) == QStringList{entry.kanji});
            FUZZ_CHECK(entry.misses > 0);
        }
    } else {
        FUZZ_CHECK(!history.last_error().isEmpty());
    }
    if (const std::optional<QList<MissedQuestion>> missed =
            history.missed_questions(learner, since)) {
        const QList<MissedQuestion> questions = questions_for(weak, *missed);
        FUZZ_CHECK(questions.size() <= weak_lesson_size);
        for (const MissedQuestion &question : questions)
            FUZZ_CHECK(missed->contains(question));
        ask_lesson(questions, false);
        // Any missed question may come into a lesson: try the first ten as the writing drill.
        ask_lesson(missed->mid(0, 10), true);
    } else {
        FUZZ_CHECK(!history.last_error().isEmpty());
    }
    if (!history.answers(learner))
        FUZZ_CHECK(!history.last_error().isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    give_sqlite_its_own_heap();
    // Qt finds its SQL drivers through the application's library paths.
    static QCoreApplication application(*argc, *argv);
    if (!folder().isValid()) {
        std::fprintf(stderr, "fuzz_history: no temporary folder\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString path = QDir(folder().path()).filePath(history_file_name);
    for (const QString &suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(path + suffix);
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    }

    HistorySettings settings;
    settings.database = path;
    QString problem;
    std::unique_ptr<AnswerHistory> history = open_answer_history(settings, &problem);
    if (!history) {
        FUZZ_CHECK(!problem.isEmpty());
        return 0;
    }
    for (const QString &learner : {QString(), QStringLiteral("さくら")})
        read_as_the_screens_do(*history, learner);

    AnswerRecord answer;
    answer.learner = QStringLiteral("さくら");
    answer.answered_at = QDateTime(today, QTime(9, 30));
    answer.problem_file = QStringLiteral("６年の漢字01.ka6");
    answer.sentence = QStringLiteral("やまにのぼる");
    answer.answer = QStringLiteral("山");
    answer.word_position = 1;
    answer.word_length = 2;
    answer.typed = QStringLiteral("かわ");
    answer.mark = QStringLiteral("×");
    if (!history->record(answer))
        FUZZ_CHECK(!history->last_error().isEmpty());
    if (!history->forget_learner(answer.learner))
        FUZZ_CHECK(!history->last_error().isEmpty());
    return 0;
}
