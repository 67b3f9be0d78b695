// The answer history's benchmark: with 100,000 answers stored, how long recording one answer
// takes (one transaction, synced to the disk, as a drill does it after each check) and how long
// にがてな漢字 takes to open (the history opened, the learner's answers of the last 30 days
// counted, the rule applied, the table filled and shown). Run by scripts/bench-history.

#include "history/lessonlog.h"
#include "problems/problemfile.h"
#include "programfolder.h"
#include "results/weakkanjidialog.h"
#include "shell/layout.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int stored_answers = 100000;
constexpr int recordings = 200;
constexpr int openings = 50;
const QString measured_learner = QStringLiteral("さくら");

struct Question {
    QString file;
    QString sentence;
    QString answer;
    qint16 position;
    qint16 length;
};

// The questions of the starter library, as the pupils meet them.
QList<Question> starter_questions() {
    QList<Question> questions;
    QDirIterator files(QStringLiteral(FUDEMARU_DATA_FOLDER), {QStringLiteral("*.ka6")},
                       QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        ProblemSet set;
        if (!load_problem_file(set, path, AnswerTable::Writing))
            continue;
        for (int i = 0; i <= set.last_index; ++i)
            questions.append({QFileInfo(path).fileName(), set.sentences[i],
                              set.answers_for_writing[i], set.word_positions[i],
                              set.word_lengths[i]});
    }
    return questions;
}

// Stores the answers in one transaction of a connection of its own: the fixture, not the
// measurement. Each learner misses about one answer in seven, some questions far more often.
bool fill(const QString &file, const QList<Question> &questions, const QStringList &learners,
          int days) {
    bool ok = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        database.setDatabaseName(file);
        if (!database.open() || !database.transaction())
            return false;
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral(
            "INSERT INTO answers (learner, answered_at, answered_on, drill, practice,"
            " problem_file, sentence, answer, word_position, word_length, typed, mark, correct,"
            " handwriting_verdict) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, NULL)"));
        QRandomGenerator random(20260402);
        const QDateTime start(QDate::currentDate().addDays(-days + 1), QTime(8, 0));
        const qint64 span = qint64(days) * 24 * 3600;
        ok = true;
        for (int i = 0; i < stored_answers && ok; ++i) {
            const QString &learner = learners[i % learners.size()];
            const Question &question = questions[random.bounded(int(questions.size()))];
            const int hardness = int(question.answer.front().unicode() % 7);
            const bool right = random.bounded(100) >= 5 + 4 * hardness;
            const QDateTime at = start.addSecs(span * i / stored_answers);
            const bool writing = random.bounded(2) == 1;
            insert.addBindValue(learner);
            insert.addBindValue(at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
            insert.addBindValue(at.date().toString(QStringLiteral("yyyy-MM-dd")));
            insert.addBindValue(writing ? QStringLiteral("writing") : QStringLiteral("reading"));
            insert.addBindValue(question.file);
            insert.addBindValue(question.sentence);
            insert.addBindValue(question.answer);
            insert.addBindValue(int(question.position));
            insert.addBindValue(int(question.length));
            insert.addBindValue(writing ? QVariant(QMetaType(QMetaType::QString))
                                        : QVariant(QStringLiteral("よみ")));
            insert.addBindValue(right ? QStringLiteral("○") : QStringLiteral("×"));
            insert.addBindValue(right ? 1 : 0);
            ok = insert.exec();
        }
        if (!ok)
            std::fprintf(stderr, "fill: %s\n", qPrintable(insert.lastError().text()));
        ok = ok && database.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

// Milliseconds of wall-clock time and of the thread's processor time: on a busy machine the
// second is the fairer figure of the work, the first what the pupil waits (a sync included).
double thread_milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Times {
    QList<double> wall;
    QList<double> processor;

    static double at(QList<double> list, double fraction) {
        std::sort(list.begin(), list.end());
        return list[qMin(list.size() - 1, qsizetype(fraction * double(list.size())))];
    }
    double median() const { return at(wall, 0.5); }
    // Times one run of work.
    template <class Work> void measure(Work work) {
        QElapsedTimer timer;
        const double start = thread_milliseconds();
        timer.start();
        work();
        wall.append(double(timer.nsecsElapsed()) / 1e6);
        processor.append(thread_milliseconds() - start);
    }
    void print(const char *what) const {
        std::printf("  %-32s median %6.2f ms  90%% %6.2f ms  (processor: median %6.2f ms)\n", what,
                    at(wall, 0.5), at(wall, 0.9), at(processor, 0.5));
    }
};

int answers_lately(AnswerHistory &history, const QDate &today) {
    int count = 0;
    const QList<AnswerRecord> answers =
        history.answers(measured_learner).value_or(QList<AnswerRecord>{});
    for (const AnswerRecord &answer : answers)
        count += answer.answered_at.date() >= lately_since(today) ? 1 : 0;
    return count;
}

// One case: the answers stored, then the measurements. Returns whether both medians stay under
// 16 ms.
bool run_case(const char *title, const QStringList &learners, int days,
              const QList<Question> &questions) {
    ProgramFolder folder;
    folder.state.grade_book_in_use = true;
    folder.state.personal_grade_book = true;
    folder.state.learner_name = measured_learner;
    folder.services.date = QDate::currentDate();
    QString problem;
    {
        std::unique_ptr<AnswerHistory> history =
            open_answer_history(history_settings(folder.context), &problem);
        if (!history) {
            std::fprintf(stderr, "the history did not open: %s\n", qPrintable(problem));
            return false;
        }
    }
    if (!fill(folder.path(history_file_name), questions, learners, days))
        return false;
    {
        std::unique_ptr<AnswerHistory> history =
            open_answer_history(history_settings(folder.context), &problem);
        const qsizetype own = history->answers(measured_learner)->size();
        std::printf("%s\n  %d answers over %d days in %lld books; %s has %lld, %d of them in the "
                    "last %d days\n",
                    title, stored_answers, days, qlonglong(learners.size()),
                    qPrintable(measured_learner), qlonglong(own),
                    answers_lately(*history, folder.services.date), lately_days);
    }

    // Recording: a reading lesson's checks one after the other, through the drill's log.
    SharedState &state = folder.state;
    state.lesson_description = QStringLiteral("よむ,６年の漢字01");
    for (int i = 0; i < 10; ++i) {
        state.sentences[i] = questions[i].sentence;
        state.answers_for_reading[i] = questions[i].answer;
        state.word_positions[i] = questions[i].position;
        state.word_lengths[i] = questions[i].length;
    }
    Times recording;
    {
        LessonLog log(folder.context);
        for (int i = 0; i < recordings; ++i)
            recording.measure(
                [&] { log.reading_checked(i % 10, QStringLiteral("こたえ"), i % 3 != 0); });
    }

    // Opening にがてな漢字: made, shown and painted, as the grade book's button does it.
    Times opening;
    int listed = 0;
    for (int i = 0; i < openings; ++i) {
        WeakKanjiDialog *dialog = nullptr;
        opening.measure([&] {
            dialog = new WeakKanjiDialog(folder.context);
            dialog->show();
            QCoreApplication::processEvents();
        });
        listed = dialog->weak_table->rowCount();
        delete dialog;
    }
    // Where the time of an opening goes.
    Times opening_history, counting, rule;
    for (int i = 0; i < openings; ++i) {
        std::unique_ptr<AnswerHistory> opened;
        QList<AnswerTally> tallies;
        opening_history.measure(
            [&] { opened = open_answer_history(history_settings(folder.context), &problem); });
        counting.measure([&] {
            tallies = *opened->tallies(measured_learner, lately_since(folder.services.date));
        });
        rule.measure([&] { weak_kanji(tallies, folder.services.date); });
    }
    if (!folder.services.messages.isEmpty()) {
        std::fprintf(stderr, "the program said: %s\n",
                     qPrintable(folder.services.messages.first().text));
        return false;
    }
    recording.print("recording an answer");
    opening.print("opening にがてな漢字");
    opening_history.print("  of it, opening the history");
    counting.print("  counting the answers");
    rule.print("  the rule");
    std::printf("  (%d weak kanji listed)\n\n", listed);
    return recording.median() < 16.0 && opening.median() < 16.0;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    substitute_font_faces();
    const QList<Question> questions = starter_questions();
    if (questions.size() < 10) {
        std::fprintf(stderr, "the starter problem sets were not found\n");
        return 2;
    }
    {
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "version");
        probe.setDatabaseName(QStringLiteral(":memory:"));
        probe.open();
        QSqlQuery version(probe);
        version.exec(QStringLiteral("SELECT sqlite_version()"));
        version.next();
        std::printf("SQLite %s, Qt %s, %lld questions of the starter library\n\n",
                    qPrintable(version.value(0).toString()), qVersion(),
                    qlonglong(questions.size()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("version"));

    QStringList class_of_forty = {QStringLiteral(""), measured_learner}; // "": the shared book
    for (int i = 3; i <= 40; ++i)
        class_of_forty.append(QStringLiteral("がくしゅうしゃ%1").arg(i));
    bool fast =
        run_case("A class: the shared book and 39 learners", class_of_forty, 200, questions);
    fast = run_case("One learner: a hundred answers a day", {measured_learner}, 1000, questions) &&
           fast;
    // Far beyond a pupil's pace: fifty lessons a day. Shown for where the time grows, not held to
    // the limit.
    run_case("Stress: one learner, five hundred answers a day", {measured_learner}, 200, questions);
    std::printf("%s\n", fast ? "Every median of the first two cases is under 16 ms."
                             : "A median of the first two cases is 16 ms or more.");
    return fast ? 0 : 1;
}
