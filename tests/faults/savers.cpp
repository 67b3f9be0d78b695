/*
 * Builds the table of writers that the save loop and the fault tests run. Each entry wraps one of
 * the program's store functions so that it writes its file into the folder it is given, with
 * version 0 or 1 choosing between two contents. Writers that need a Context build a fresh
 * SharedState, FakeServices and FakeNavigator on each call, so nothing carries over from one save
 * to the next. The erased book and new learner's book writers ignore the version, so their output
 * is the same for both.
 */
#include "savers.h"

#include "fakenavigator.h"
#include "fakeservices.h"
#include "problems/problemfile.h"
#include "results/classreport.h"
#include "results/gradebook.h"
#include "results/learnerlist.h"
#include "shell/secretfile.h"
#include "shell/settings.h"

namespace {

WriteResult save_settings(const QDir &folder, int version) {
    SharedState state;
    FakeServices services;
    FakeNavigator navigator;
    const Context context{state, services, navigator, folder};
    // Version 0 passes the marker path, the default font and both flags false; version 1 changes
    // every one of the four items, so each item of the record differs between the versions.
    return version == 0
               ? store_settings_file(context, app_path_marker, default_font_name, false, false)
               : store_settings_file(context, QStringLiteral("/srv/かんじ/六年二組"),
                                     QStringLiteral("IPAGothic"), true, true);
}

WriteResult save_problem_file(const QDir &folder, int version) {
    ProblemSet problems;
    // Set to 9 to match the ten entries filled in below.
    problems.last_index = 9;
    for (int i = 0; i < 10; ++i) {
        // The text carries both the index and the version, so each entry differs between versions;
        // for example i = 3 in version 1 gives "3ばんめのもんだい1".
        problems.sentences[i] = QStringLiteral("%1ばんめのもんだい%2").arg(i).arg(version);
        problems.answers_for_writing[i] =
            version == 0 ? QStringLiteral("川") : QStringLiteral("森林");
        // Positions are 1 or 2 and lengths 2 or 3, so the numeric items change with the version
        // too.
        problems.word_positions[i] = qint16(1 + version);
        problems.word_lengths[i] = qint16(2 + version);
    }
    return store_problem_file(problems, folder.filePath(QStringLiteral("mine.ka6")));
}

// Large enough (a hundred records, some kilobytes) that a torn write would show.
WriteResult save_grade_book_records(const QDir &folder, int version) {
    GradeBook book;
    // Version 1 writes 37 records fewer than version 0, so the two files differ in size as well as
    // content and a cut-off new file cannot pass for the old one.
    for (int i = 0; i < max_saved_records - version * 37; ++i)
        book.records.append({QStringLiteral("なまえ%1-%2").arg(i).arg(version),
                             QStringLiteral("26/04/02"), QStringLiteral("６年"),
                             QStringLiteral("よむ,test%1").arg(i), QStringLiteral("80点")});
    return *save_grade_book(folder.filePath(shared_book_file), book);
}

// The version is unused: both versions run erase_grade_book on the same file.
WriteResult save_erased_book(const QDir &folder, int) {
    return erase_grade_book(folder.filePath(QStringLiteral("k6たろう.dat")));
}

// The version is unused: both versions run create_learner_book on the same file.
WriteResult save_new_learner_book(const QDir &folder, int) {
    return create_learner_book(folder.filePath(QStringLiteral("k6はなこ.dat")));
}

WriteResult save_learner_names(const QDir &folder, int version) {
    QStringList names;
    // Version 0 writes 40 names and version 1 writes 51, each name tagged with its version.
    for (int i = 0; i < 40 + version * 11; ++i)
        names.append(QStringLiteral("がくしゅうしゃ%1の%2").arg(i).arg(version));
    return write_learner_list(folder.filePath(learner_list_file), names);
}

WriteResult save_results_location(const QDir &folder, int version) {
    SharedState state;
    FakeServices services;
    FakeNavigator navigator;
    const Context context{state, services, navigator, folder};
    // Version 0 stores a default-constructed location; version 1 a folder plus a filled-in server
    // part with port 6543.
    return version == 0 ? store_results_location(context, {})
                        : store_results_location(
                              context, {QStringLiteral("/srv/せいせき/六年"),
                                        {true, QStringLiteral("db.school"), 6543,
                                         QStringLiteral("fudemaru"), QStringLiteral("せんせい")}});
}

// Some kilobytes, so that a torn write would show.
WriteResult save_class_report(const QDir &folder, int version) {
    QList<LearnerReport> reports;
    // Version 0 writes 12 learners and version 1 writes 17.
    for (int learner = 0; learner < 12 + version * 5; ++learner) {
        LearnerReport report;
        // Learner 0 has an empty name, so the report also covers a learner without one.
        report.learner = learner == 0 ? QString() : QStringLiteral("がくしゅうしゃ%1").arg(learner);
        for (int i = 0; i < 5; ++i)
            report.book.records.append({report.learner, QStringLiteral("26/04/%1").arg(10 + i),
                                        QStringLiteral("６年"),
                                        QStringLiteral("よむ,test%1").arg(i),
                                        QStringLiteral("%1点").arg(10 * (i + version))});
        report.weak.append(
            {QStringLiteral("川"), 2 + version, QDateTime(QDate(2026, 4, 20), QTime(9, version))});
        reports.append(report);
    }
    // The report is written through write_file_whole to class_report_file in the folder, beside
    // the other files.
    return write_file_whole(folder.filePath(class_report_file), class_report_csv(reports));
}

WriteResult save_password(const QDir &folder, int version) {
    // write_secret_file takes the folder and the secret's name rather than a file path, so
    // folder.path() is passed.
    return write_secret_file(folder.path(), database_password_secret,
                             version == 0 ? QStringLiteral("hajime-no-aikotoba")
                                          : QStringLiteral("あたらしい合言葉 2"));
}

} // namespace

const QList<Saver> &all_savers() {
    // Built once, on the first call; each file column names the file its writer produces, so a
    // test can list or check exactly that file. The save loop runs the writers in this order.
    static const QList<Saver> savers{
        {QStringLiteral("settings"), settings_file_name, save_settings},
        {QStringLiteral("problem file"), QStringLiteral("mine.ka6"), save_problem_file},
        {QStringLiteral("grade book"), shared_book_file, save_grade_book_records},
        {QStringLiteral("erased grade book"), QStringLiteral("k6たろう.dat"), save_erased_book},
        {QStringLiteral("new learner's book"), QStringLiteral("k6はなこ.dat"),
         save_new_learner_book},
        {QStringLiteral("learner list"), learner_list_file, save_learner_names},
        {QStringLiteral("results location"), results_location_file_name, save_results_location},
        {QStringLiteral("class report"), class_report_file, save_class_report},
        {QStringLiteral("database password"), database_password_secret, save_password},
    };
    return savers;
}
