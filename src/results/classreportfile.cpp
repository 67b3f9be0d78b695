/*
 * Gathers and saves the class report. After the save dialog it reads the learner list and builds
 * one LearnerReport for the shared book and for each listed learner, from their grade book and
 * their recent answer tallies. It then writes the CSV in one piece and tells the teacher the
 * outcome.
 */
#include "classreportfile.h"

#include "classreport.h"
#include "history/answerhistory.h"
#include "learnerlist.h"

#include <QDir>

void save_class_report(Context &context, const QString &title) {
    const QString path = context.services.save_file_name(
        QDir::homePath(), {{QStringLiteral("CSVファイル"), QStringLiteral("*.csv")}},
        QStringLiteral("csv"));
    // With no path chosen, nothing is read or written.
    if (path.isEmpty())
        return;
    const LearnerListRead learners = read_learner_list(context.results_file(learner_list_file));
    // The shared book first, then every learner in the list's order.
    QStringList names = {QString()};
    names.append(learners.names);
    std::unique_ptr<AnswerHistory> history = open_history_for(context);
    const QDate today = context.services.today();
    QList<LearnerReport> reports;
    for (const QString &name : names) {
        LearnerReport report;
        report.learner = name;
        const bool personal = !name.isEmpty();
        // A name that does not fit as a file name is reported as unreadable without opening any
        // file; the shared book, with its empty name, always tries its file.
        report.book_read = !personal || learner_file_name_fits(name);
        if (report.book_read) {
            const GradeBookRead read =
                read_grade_book(context.results_file(grade_file_name(personal, name)));
            report.book_read = read.status != GradeBookRead::Status::Unreadable;
            report.book = read.book;
        }
        // Without an open history the weak kanji stay empty; a failed tally is reported, and the
        // learner's lines are still written.
        if (history) {
            const std::optional<QList<AnswerTally>> tallies =
                history->tallies(name, lately_since(today));
            if (tallies)
                report.weak = weak_kanji(*tallies, today);
            else
                tell_history_trouble(context, history->last_error());
        }
        reports.append(report);
    }
    const WriteResult written = write_file_whole(path, class_report_csv(reports));
    if (!written.ok()) {
        context.services.message(
            QStringLiteral("ファイルに保存できませんでした。\r") + written.detail, title);
        return;
    }
    QString note;
    // The save still succeeds with an unreadable list; the note explains why the report holds only
    // the shared book.
    if (learners.status == LearnerListRead::Status::Unreadable)
        note = QStringLiteral("\r学習者のリスト「%1」が読めないので、みんなのせいせきだけです。")
                   .arg(learner_list_file);
    context.services.message(QStringLiteral("みんなのせいせきを「%1」に保存しました。")
                                     .arg(QDir::toNativeSeparators(path)) +
                                 note,
                             title);
}
