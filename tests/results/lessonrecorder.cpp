// One machine of a computer room, as the multi-machine test runs several of them at once: it
// records lessons through the program's own rules (the locked append of gradebookchange, the
// learner list's locked add) into a shared results folder, and says on its output what became of
// each record.
//
//   lesson_recorder record FOLDER LEARNER TAG LESSONS
//       waits for the file "go" in FOLDER, so that all machines start together, adds the learner
//       TAG to the list, then records LESSONS lessons "よむ,TAG-n" into LEARNER's book and into
//       the shared book; prints "<book> TAG-n <outcome> <milliseconds it took>" for each.
//   lesson_recorder hold FOLDER FILE
//       takes FILE's lock, prints "held" and waits to be killed.

#include "results/gradebook.h"
#include "results/gradebookchange.h"
#include "results/learnerlistchange.h"
#include "shell/filelock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <tuple>

namespace {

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

int record(const QDir &folder, const QString &learner, const QString &tag, int lessons) {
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
        const QString lesson = QStringLiteral("よむ,%1-%2").arg(tag).arg(n);
        const QDate today = QDate::currentDate();
        const GradeRecord own =
            lesson_record(learner, today, QStringLiteral("６年"), lesson, n % 11);
        const GradeRecord shared = lesson_record({}, today, QStringLiteral("６年"), lesson, n % 11);
        for (const auto &[book, path, entry] :
             {std::tuple{QStringLiteral("learner"), own_book, own},
              std::tuple{QStringLiteral("shared"), shared_book, shared}}) {
            QElapsedTimer took;
            took.start();
            const BookChange change = append_until_not_busy(path, entry);
            say(QStringLiteral("%1 %2-%3 %4 %5")
                    .arg(book, tag)
                    .arg(n)
                    .arg(outcome(change.status))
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
    std::fputs("usage: lesson_recorder record FOLDER LEARNER TAG LESSONS\n"
               "       lesson_recorder hold FOLDER FILE\n",
               stderr);
    return 2;
}
