/*
 * Checks the list changes that add_learner_to_list and remove_learners_from_list make in a program
 * folder. Each change rereads the list from disk rather than trusting what a screen last showed,
 * so names added or removed elsewhere in between are respected. The returned ListChange carries
 * the status and the resulting names. For removals it also carries the learners kept back, each
 * with a reason. Adding creates an empty grade book and leaves no lock file behind. Removing
 * deletes each removed learner's book, except where a FileLock on that book is held.
 */
#include "programfolder.h"
#include "results/gradebook.h"
#include "results/learnerlistchange.h"
#include "shell/filelock.h"

#include <QTest>

class TestLearnerListChange : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void adds_to_the_list_as_it_stands_data();
    void adds_to_the_list_as_it_stands();
    void refuses_a_name_another_machine_added();
    void removes_only_the_names_given();
    void keeps_a_learner_whose_book_is_busy();
};

// Reads the list straight from disk, so what was saved can be compared with what the change
// returned.
static QStringList list_in(const ProgramFolder &folder) {
    return read_learner_list(folder.path(learner_list_file)).names;
}

void TestLearnerListChange::adds_to_the_list_as_it_stands_data() {
    QTest::addColumn<QByteArray>("list"); // "(missing)" for no file at all
    QTest::addColumn<QStringList>("after");
    QTest::newRow("no list yet") << QByteArray("(missing)") << QStringList{u"はなこ"_qs};
    QTest::newRow("after the names there") << cp932_bytes(u" 2 \r\nたろう\r\nJiro\r\n"_qs)
                                           << QStringList{u"たろう"_qs, u"Jiro"_qs, u"はなこ"_qs};
    // A list that cannot be read is replaced by one holding only the new name, rather than
    // refused.
    QTest::newRow("unreadable: made anew")
        << QByteArray(" 2 \r\n\x82\r\n") << QStringList{u"はなこ"_qs};
}

void TestLearnerListChange::adds_to_the_list_as_it_stands() {
    QFETCH(QByteArray, list);
    QFETCH(QStringList, after);
    ProgramFolder folder;
    // The file is removed first, so the missing row truly starts with no list.
    QFile::remove(folder.path(learner_list_file));
    if (list != "(missing)")
        folder.write(learner_list_file, list);
    const ListChange change = add_learner_to_list(folder.dir(), u"はなこ"_qs);
    QCOMPARE(change.status, ListChange::Status::Saved);
    QCOMPARE(change.names, after);
    QCOMPARE(list_in(folder), after);
    // A new learner gets an empty book, named k6 plus the name plus .dat, holding a zero count.
    QCOMPARE(folder.bytes(u"k6はなこ.dat"_qs), QByteArray(" 0 \r\n"));
    // The lock file beside the list must be gone once the change is saved.
    QVERIFY(!folder.exists(learner_list_file + u".lock"_qs));
}

void TestLearnerListChange::refuses_a_name_another_machine_added() {
    ProgramFolder folder;
    // The screen showed an empty list; another machine has added たろう since.
    QCOMPARE(add_learner_to_list(folder.dir(), u"たろう"_qs).status, ListChange::Status::Saved);
    const QByteArray list = folder.bytes(learner_list_file);
    const QByteArray book = folder.bytes(u"k6たろう.dat"_qs);
    // The second name is refused on its own grounds. Both refusals return the names as they now
    // stand and touch neither the list nor the existing book.
    for (const QString &typed : {u"たろう"_qs, u"k6/../x"_qs}) {
        const ListChange change = add_learner_to_list(folder.dir(), typed);
        QCOMPARE(change.status, ListChange::Status::Refused);
        QCOMPARE(change.names, QStringList{u"たろう"_qs});
        QCOMPARE(folder.bytes(learner_list_file), list);
        QCOMPARE(folder.bytes(u"k6たろう.dat"_qs), book);
    }
    // The reason for a refusal comes back as a NameProblem.
    QCOMPARE(add_learner_to_list(folder.dir(), u"たろう"_qs).problem, NameProblem::Duplicate);
    // TAROU shares nothing with the kana name, so it is saved. tarou then differs from it only in
    // case.
    QCOMPARE(add_learner_to_list(folder.dir(), u"TAROU"_qs).status, ListChange::Status::Saved);
    QCOMPARE(add_learner_to_list(folder.dir(), u"tarou"_qs).problem, NameProblem::DiffersInCase);
}

void TestLearnerListChange::removes_only_the_names_given() {
    ProgramFolder folder;
    for (const QString &name : {u"たろう"_qs, u"はなこ"_qs, u"Jiro"_qs})
        QCOMPARE(add_learner_to_list(folder.dir(), name).status, ListChange::Status::Saved);
    // The screen showed たろう, はなこ and さくら; さくら was removed elsewhere, Jiro added.
    const ListChange change =
        remove_learners_from_list(folder.dir(), {u"たろう"_qs, u"はなこ"_qs, u"さくら"_qs});
    QCOMPARE(change.status, ListChange::Status::Saved);
    QCOMPARE(change.names, QStringList{u"Jiro"_qs});
    QCOMPARE(list_in(folder), QStringList{u"Jiro"_qs});
    // Each removed learner's book file is deleted along with the name.
    QVERIFY(!folder.exists(u"k6たろう.dat"_qs) && !folder.exists(u"k6はなこ.dat"_qs));
    QVERIFY(folder.exists(u"k6Jiro.dat"_qs));
    QVERIFY(change.kept.isEmpty());
}

void TestLearnerListChange::keeps_a_learner_whose_book_is_busy() {
    ProgramFolder folder;
    for (const QString &name : {u"たろう"_qs, u"はなこ"_qs})
        QCOMPARE(add_learner_to_list(folder.dir(), name).status, ListChange::Status::Saved);
    // The lock is held on the book, as a lesson open elsewhere would hold it.
    FileLock lesson_elsewhere(folder.path(grade_file_name(true, u"はなこ"_qs)));
    QCOMPARE(lesson_elsewhere.acquire(), FileLock::Status::Locked);

    const ListChange change = remove_learners_from_list(folder.dir(), {u"たろう"_qs, u"はなこ"_qs});
    // A busy book does not fail the change. The other removal is saved, and the busy learner stays
    // on the list with its book, with a reason given in kept.
    QCOMPARE(change.status, ListChange::Status::Saved);
    QCOMPARE(change.names, QStringList{u"はなこ"_qs});
    QCOMPARE(change.kept.size(), 1);
    QCOMPARE(change.kept[0].first, u"はなこ"_qs);
    QCOMPARE(change.kept[0].second, u"ほかのコンピュータが使っています。"_qs);
    QVERIFY(folder.exists(u"k6はなこ.dat"_qs));
    QCOMPARE(list_in(folder), QStringList{u"はなこ"_qs});
}

QTEST_MAIN(TestLearnerListChange)
#include "test_learnerlistchange.moc"
