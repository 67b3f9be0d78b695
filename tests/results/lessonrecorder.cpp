// One machine of a computer room, as the multi-machine test runs several of them at once: it
// records lessons through the program's own rules into the results location that its program
// folder's kirokusettei.dat names (the locked append of gradebookchange, the learner list's
// locked add, and the answer history, with the password from the user's private store), and says
// on its output what became of each record.
//
//   lesson_recorder record PROGRAM_FOLDER LEARNER TAG LESSONS
//       waits for the file "go" in the results folder, so that all machines start together, adds
//       the learner TAG to the list, then records LESSONS lessons "よむ,TAG-n" of ten answers each
//       into LEARNER's book, the shared book and the answer history; prints
//       "<book> TAG-n <outcome> <milliseconds it took>" for each book and
//       "history TAG-n <answers stored>" for the history.
//   lesson_recorder hold FOLDER FILE
//       takes FILE's lock, prints "held" and waits to be killed.

#include "history/answerhistory.h"
#include "results/gradebook.h"
#include "results/gradebookchange.h"
#include "results/learnerlistchange.h"
#include "shell/filelock.h"
#include "shell/secretfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <tuple>

namespace {

constexpr int questions = 10;

void say(const QString &line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

QString outcome(BookChange::Status status) {
    switch (status) {
    case BookChange::Status::Saved:
        return QStringLiteral("saved");
    case BookChange::Status::Full:
        return QStringLiteral("full");
    case BookChange::Status::Unchanged:
        return QStringLiteral("unchanged");
    case BookChange::Status::Unreadable:
        return QStringLiteral("unreadable");
    case BookChange::Status::Busy:
        return QStringLiteral("busy");
    case BookChange::Status::Failed:
        return QStringLiteral("failed");
    }
    return {};
}

// As the grade book screen does when the user answers はい to every question of a busy lock.
BookChange append_until_not_busy(const QString &path, const GradeRecord &record) {
    for (;;) {
        const BookChange change = append_lesson(path, record);
        if (change.status != BookChange::Status::Busy)
            return change;
        say(QStringLiteral("busy %1").arg(record.lesson));
    }
}

// The ten answers of a lesson, as a reading drill records them: every third one missed.
int record_answers(AnswerHistory &history, const QString &learner, const QString &lesson) {
    int stored = 0;
    for (int question = 1; question <= questions; ++question) {
        AnswerRecord answer;
        answer.learner = learner;
        answer.answered_at = QDateTime::currentDateTime();
        answer.problem_file = lesson;
        answer.sentence = QStringLiteral("もんだい%1をよむ").arg(question);
        answer.answer = QStringLiteral("問題");
        answer.word_position = 1;
        answer.word_length = 4;
        answer.right = question % 3 != 0;
        answer.typed = answer.right ? QStringLiteral("もんだい") : QStringLiteral("もんだ");
        answer.mark = answer.right ? QStringLiteral("○") : QStringLiteral("×");
        stored += history.record(answer) ? 1 : 0;
    }
    return stored;
}

int record(const QDir &program_folder, const QString &learner, const QString &tag, int lessons) {
    const ResultsLocation location =
        read_results_location(program_folder.filePath(results_location_file_name))
            .value_or(ResultsLocation{});
    const QDir folder(location.folder == app_path_marker ? program_folder.path() : location.folder);
    QString problem;
    const std::unique_ptr<AnswerHistory> history = open_answer_history(
        history_settings(
            program_folder, location.server,
            read_secret_file(user_secret_folder(), database_password_secret).value_or(QString())),
        &problem);
    if (!history) {
        say(QStringLiteral("no history: ") + problem);
        return 1;
    }

    while (!folder.exists(QStringLiteral("go")))
        QThread::msleep(2);
    for (;;) {
        const ListChange added = add_learner_to_list(folder, tag);
        if (added.status == ListChange::Status::Busy)
            continue;
        say(QStringLiteral("list %1 %2").arg(tag).arg(int(added.status)));
        break;
    }
    const QString own_book = folder.filePath(grade_file_name(true, learner));
    const QString shared_book = folder.filePath(grade_file_name(false, {}));
    for (int n = 1; n <= lessons; ++n) {
        const QString lesson = QStringLiteral("%1-%2").arg(tag).arg(n);
        const QString described = QStringLiteral("よむ,") + lesson;
        const QDate today = QDate::currentDate();
        say(QStringLiteral("history %1 %2")
                .arg(lesson)
                .arg(record_answers(*history, learner, lesson)));
        const GradeRecord own =
            lesson_record(learner, today, QStringLiteral("６年"), described, n % 11);
        const GradeRecord shared =
            lesson_record({}, today, QStringLiteral("６年"), described, n % 11);
        for (const auto &[book, path, entry] :
             {std::tuple{QStringLiteral("learner"), own_book, own},
              std::tuple{QStringLiteral("shared"), shared_book, shared}}) {
            QElapsedTimer took;
            took.start();
            const BookChange change = append_until_not_busy(path, entry);
            say(QStringLiteral("%1 %2 %3 %4")
                    .arg(book, lesson, outcome(change.status))
                    .arg(took.elapsed()));
        }
    }
    return 0;
}

int hold(const QString &file) {
    FileLock lock(file);
    if (lock.acquire() != FileLock::Status::Locked)
        return 1;
    say(QStringLiteral("held"));
    for (;;)
        QThread::sleep(60);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 6 && arguments[1] == u"record")
        return record(QDir(arguments[2]), arguments[3], arguments[4], arguments[5].toInt());
    if (arguments.size() == 4 && arguments[1] == u"hold")
        return hold(QDir(arguments[2]).filePath(arguments[3]));
    std::fputs("usage: lesson_recorder record PROGRAM_FOLDER LEARNER TAG LESSONS\n"
               "       lesson_recorder hold FOLDER FILE\n",
               stderr);
    return 2;
}
