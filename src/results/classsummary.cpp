/*
 * Summarizes the class from the learner list and grade books. summary_of counts a book's records,
 * averages the scores that score_points can parse, and keeps the newest records. class_summary
 * does this for each listed learner and then for the shared book.
 */
#include "classsummary.h"

#include "learnerlist.h"

namespace {

LearnerSummary summary_of(const QString &name, const QString &path, int latest) {
    LearnerSummary summary;
    summary.name = name;
    const GradeBookRead read = read_grade_book(path);
    if (read.status == GradeBookRead::Status::Unreadable) {
        summary.readable = false;
        return summary;
    }
    const QList<GradeRecord> &records = read.book.records;
    summary.lessons = int(records.size());
    int total = 0;
    int scored = 0;
    for (const GradeRecord &record : records) {
        if (const std::optional<int> points = score_points(record.score)) {
            total += *points;
            ++scored;
        }
    }
    if (scored > 0)
        summary.average = (total + scored / 2) / scored;
    // Walks back from the last record so that the newest comes first, and stops once latest
    // records are taken.
    for (qsizetype i = records.size() - 1; i >= 0 && summary.latest.size() < latest; --i)
        summary.latest.append(records[i]);
    return summary;
}

} // namespace

std::optional<int> score_points(const QString &score) {
    if (!score.endsWith(u'点'))
        return std::nullopt;
    bool ok = false;
    const int points = score.chopped(1).toInt(&ok);
    // Negative points, a bare "点" or text like "abc点" all give nullopt.
    if (!ok || points < 0)
        return std::nullopt;
    return points;
}

ClassSummary class_summary(const QDir &results_folder, int latest) {
    ClassSummary summary;
    const LearnerListRead list = read_learner_list(results_folder.filePath(learner_list_file));
    summary.list_readable = list.status != LearnerListRead::Status::Unreadable;
    // The list's reader lets only names that are plain file names of the folder through.
    for (const QString &name : list.names)
        summary.learners.append(
            summary_of(name, results_folder.filePath(grade_file_name(true, name)), latest));
    summary.learners.append(
        summary_of({}, results_folder.filePath(grade_file_name(false, {})), latest));
    return summary;
}
