/*
 * Checks the class results view. class_summary reads every learner's book named in the results
 * folder's learner list, plus the shared book. ClassViewDialog shows that summary as a tree, the
 * grade book screen opens it, and it saves a CSV report. lay_out_class builds one folder with a
 * readable, an unreadable and a missing book, and each test reads that folder through a different
 * path. ProgramFolder supplies the context, fake services and navigator that the screens use.
 */
#include "history/answerhistory.h"
#include "programfolder.h"
#include "results/classviewdialog.h"
#include "results/gradebookdialog.h"
#include "results/learnerlistchange.h"
#include "shell/layout.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

class TestClassView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void score_points_data();
    void score_points();
    void summary_of_every_book();
    void unreadable_list_leaves_the_shared_book();
    void shows_the_class_of_the_results_folder();
    void opened_from_the_grade_book();
    void report_of_the_whole_class();
};

// Day n is zero-padded to two digits and the content names set n, so each record is unique and
// easy to find in the tree and the report.
static GradeRecord record(int n, const QString &name, const QString &score) {
    return {name, u"26/04/%1"_qs.arg(n, 2, 10, QChar(u'0')), u"６年"_qs, u"よむ,set%1"_qs.arg(n),
            score};
}

// A book of the given scores, oldest first.
static void write_book(const QDir &folder, const QString &file, const QString &name,
                       const QStringList &scores) {
    GradeBook book;
    for (qsizetype i = 0; i < scores.size(); ++i)
        book.records.append(record(int(i) + 1, name, scores[i]));
    // A failing QVERIFY here returns only from this helper; the calling test goes on.
    QVERIFY(save_grade_book(folder.filePath(file), book)->ok());
}

// さくら with seven lessons, たろう whose book is broken, じろう without a book yet, and the
// shared book with two lessons.
static void lay_out_class(const QDir &folder) {
    for (const QString &name : {u"さくら"_qs, u"たろう"_qs, u"じろう"_qs})
        QCOMPARE(add_learner_to_list(folder, name).status, ListChange::Status::Saved);
    write_book(
        folder, u"k6さくら.dat"_qs, u"さくら"_qs,
        {u"10点"_qs, u"20点"_qs, u"30点"_qs, u"40点"_qs, u"50点"_qs, u"60点"_qs, u"95点"_qs});
    QFile broken(folder.filePath(u"k6たろう.dat"_qs));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Bytes that do not read as a grade book make たろう unreadable rather than missing.
    broken.write("2\r\n\"\x82\"\r\n");
    broken.close();
    QVERIFY(QFile::remove(folder.filePath(u"k6じろう.dat"_qs)));
    // The shared book has no name, and its second score, ?, is not a points value.
    write_book(folder, u"kanji26.dat"_qs, {}, {u"100点"_qs, u"?"_qs});
}

void TestClassView::initTestCase() {
    // A fixed style keeps widget metrics from depending on the platform's default, as the exact
    // size check below needs.
    QApplication::setStyle(u"Fusion"_qs);
    substitute_font_faces();
}

void TestClassView::score_points_data() {
    QTest::addColumn<QString>("score");
    QTest::addColumn<int>("points"); // -1: not a score
    QTest::newRow("zero") << "0点" << 0;
    QTest::newRow("full marks") << "100点" << 100;
    // Only digits followed by 点 count. A missing or lone mark, words, or a minus sign give no
    // points.
    QTest::newRow("no mark") << "80" << -1;
    QTest::newRow("mark alone") << "点" << -1;
    QTest::newRow("words") << "よい点" << -1;
    QTest::newRow("negative") << "-10点" << -1;
}

void TestClassView::score_points() {
    QFETCH(QString, score);
    QFETCH(int, points);
    QCOMPARE(::score_points(score), points < 0 ? std::nullopt : std::optional<int>(points));
}

void TestClassView::summary_of_every_book() {
    QTemporaryDir temp;
    const QDir folder(temp.path());
    lay_out_class(folder);
    // The 5 is how many latest lessons each summary keeps, newest first, so さくら's seven give
    // records 7 down to 3.
    const ClassSummary summary = class_summary(folder, 5);
    QVERIFY(summary.list_readable);
    QCOMPARE(summary.learners.size(), 4);

    const LearnerSummary &sakura = summary.learners[0];
    QCOMPARE(sakura.name, u"さくら"_qs);
    QVERIFY(sakura.readable);
    // Averages are rounded to the nearest whole point.
    QCOMPARE(sakura.lessons, 7);
    QCOMPARE(sakura.average, 44); // 305 / 7 = 43.57
    QCOMPARE(sakura.latest.size(), 5);
    QCOMPARE(sakura.latest.first(), record(7, u"さくら"_qs, u"95点"_qs));
    QCOMPARE(sakura.latest.last(), record(3, u"さくら"_qs, u"30点"_qs));

    // Learners keep the list's order, and the shared book comes last with an empty name.
    QCOMPARE(summary.learners[1].name, u"たろう"_qs);
    QVERIFY(!summary.learners[1].readable);
    // A learner without a book file counts as readable, with no lessons and no average.
    QCOMPARE(summary.learners[2].name, u"じろう"_qs);
    QVERIFY(summary.learners[2].readable);
    QCOMPARE(summary.learners[2].lessons, 0);
    QCOMPARE(summary.learners[2].average, std::nullopt);

    const LearnerSummary &shared = summary.learners[3];
    QVERIFY(shared.name.isEmpty());
    QCOMPARE(shared.lessons, 2);
    QCOMPARE(shared.average, 100); // a record without a score counts for nothing
    QCOMPARE(shared.latest.size(), 2);
}

void TestClassView::unreadable_list_leaves_the_shared_book() {
    QTemporaryDir temp;
    const QDir folder(temp.path());
    lay_out_class(folder);
    QFile list(folder.filePath(learner_list_file));
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write(" 1 \r\n../kanji26\r\n"); // a name leading out of the folder is never followed
    list.close();
    // Without a readable list, no learner book is opened and only the shared book is summarised.
    const ClassSummary summary = class_summary(folder, 5);
    QVERIFY(!summary.list_readable);
    QCOMPARE(summary.learners.size(), 1);
    QVERIFY(summary.learners[0].name.isEmpty());
}

void TestClassView::shows_the_class_of_the_results_folder() {
    ProgramFolder folder;
    QTemporaryDir shared;
    // The dialog reads this results folder, not the program folder.
    folder.state.results_location.folder = shared.path();
    lay_out_class(QDir(shared.path()));
    ClassViewDialog screen(folder.context);
    screen.show();
    // Opening the screen on this class raises no message.
    QVERIFY(folder.services.messages.isEmpty());
    QCOMPARE(screen.size(), QSize(640, 480));
    QVERIFY(screen.folder_label->text().contains(shared.path()));

    QTreeWidget *tree = screen.class_tree;
    // There is one top-level row per learner. The columns hold the name, lesson count, average,
    // and the latest lesson's date, content and score.
    QCOMPARE(tree->topLevelItemCount(), 4);
    const QTreeWidgetItem *sakura = tree->topLevelItem(0);
    QCOMPARE(sakura->text(0), u"さくら"_qs);
    QCOMPARE(sakura->text(1), u"7"_qs);
    QCOMPARE(sakura->text(2), u"44点"_qs);
    QCOMPARE(sakura->text(3), u"26/04/07"_qs);
    QCOMPARE(sakura->text(4), u"よむ,set7"_qs);
    QCOMPARE(sakura->text(5), u"95点"_qs);
    // The newest lesson sits in the row itself and the other four are expanded children. Child 3
    // is the fifth newest, set 3 at 30点.
    QCOMPARE(sakura->childCount(), ClassViewDialog::latest_lessons - 1);
    QVERIFY(sakura->isExpanded());
    QCOMPARE(sakura->child(3)->text(5), u"30点"_qs);
    // An unreadable book shows 読めません in place of a count. A missing book shows 0 and blank lesson
    // columns.
    QCOMPARE(tree->topLevelItem(1)->text(1), u"読めません"_qs);
    QCOMPARE(tree->topLevelItem(2)->text(1), u"0"_qs);
    QCOMPARE(tree->topLevelItem(2)->text(5), QString());
    QCOMPARE(tree->topLevelItem(3)->text(0), u"（みんなで学習する）"_qs);
    // The shared row shows its latest score as written, even though it gives no points.
    QCOMPARE(tree->topLevelItem(3)->text(5), u"?"_qs);

    QTest::mouseClick(screen.close_button, Qt::LeftButton);
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.result(), int(QDialog::Accepted));
}

void TestClassView::opened_from_the_grade_book() {
    ProgramFolder folder;
    GradeBookDialog screen(folder.context);
    screen.show();
    QCOMPARE(screen.class_view_action->text(), u"クラスのせいせき(&C)"_qs);
    // Triggering the action asks the navigator to open the class view and wait, and the grade book
    // stays on screen.
    screen.class_view_action->trigger();
    QCOMPARE(
        folder.navigator.opened,
        (QList<FakeNavigator::Opened>{{ScreenId::ClassViewDialog, FakeNavigator::How::Waiting}}));
    QVERIFY(screen.isVisible());
}

void TestClassView::report_of_the_whole_class() {
    ProgramFolder folder;
    QTemporaryDir shared;
    folder.state.results_location.folder = shared.path();
    lay_out_class(QDir(shared.path()));
    // The program folder's own books are not the class's.
    folder.write_cp932(u"k6siyou.dat"_qs, u" 1 \r\nよそ\r\n"_qs);
    {
        QString problem;
        // A single wrong answer for さくら in the answer history gives the report a weak-kanji row
        // for her.
        std::unique_ptr<AnswerHistory> history =
            open_answer_history(history_settings(folder.context), &problem);
        QVERIFY2(history, qPrintable(problem));
        AnswerRecord miss;
        miss.learner = u"さくら"_qs;
        miss.answered_at = QDateTime(folder.services.date, QTime(10, 30));
        miss.answer = u"階段"_qs;
        miss.mark = u"×"_qs;
        QVERIFY(history->record(miss));
    }
    // The queued path answers the save dialog, so the report is written there with no user input.
    folder.services.save_names.enqueue(folder.path(u"6年1組.csv"_qs));
    ClassViewDialog screen(folder.context);
    screen.show();
    QTest::mouseClick(screen.report_button, Qt::LeftButton);

    const QByteArray csv = folder.bytes(u"6年1組.csv"_qs);
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(u"\r\n"_qs);
    // The report holds both books, a weak-kanji row for 階 from the missed 階段, and the unreadable
    // book's line. It holds nothing from the program folder's own book.
    QVERIFY(lines.contains(u"みんなで学習する,せいせき,1,,26/04/01,６年,\"よむ,set1\",100点"_qs));
    QVERIFY(lines.contains(u"さくら,せいせき,7,さくら,26/04/07,６年,\"よむ,set7\",95点"_qs));
    QVERIFY(lines.contains(u"さくら,にがてな漢字,,,,,,,階,1,2026/04/02 10:30"_qs));
    QVERIFY(lines.contains(u"たろう,せいせきが読めません"_qs));
    QVERIFY(!csv.contains(u"よそ"_qs.toUtf8()));
    // Saving ends with exactly one message, which says the file was saved.
    QCOMPARE(folder.services.messages.size(), 1);
    QCOMPARE(folder.services.messages[0].title, u"クラスのせいせき"_qs);
    QVERIFY(folder.services.messages[0].text.contains(u"保存しました"_qs));
}

QTEST_MAIN(TestClassView)
#include "test_classview.moc"
