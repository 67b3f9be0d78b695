/*
 * Checks the practice rules that turn a finished lesson into the next one, working only on a
 * SharedState with no screens. Missed entries are moved, in order, to the front of the problem
 * set. Each keeps the problem file it came from, and the missed flags start clear. A weak-kanji
 * lesson is filled from a list of missed questions. The question count and each question's file
 * depend on whether the lesson is a practice. A waiting-lesson flag is consumed by the first take.
 */
#include "history/practice.h"

#include <QTest>

class TestPractice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lesson_length_and_problem_file_data();
    void lesson_length_and_problem_file();
    void keeps_the_missed_questions_in_order();
    void practice_of_a_practice_keeps_each_file();
    void nothing_missed_changes_nothing();
    void weak_kanji_lesson_for_either_drill_data();
    void weak_kanji_lesson_for_either_drill();
    void waiting_lesson_is_taken_once();
};

// A lesson of ten entries, entry i with the sentence "sN", the kanji "KN" and the reading "rN".
static SharedState ten_entries() {
    SharedState state;
    state.last_index = 9;
    state.lesson_description = u"よむ,６年の漢字03"_qs;
    for (int i = 0; i < 10; ++i) {
        state.sentences[i] = u"s%1"_qs.arg(i);
        state.answers_for_reading[i] = u"K%1"_qs.arg(i);
        state.answers_for_writing[i] = u"r%1"_qs.arg(i);
        state.shown_sentences[i] = u"shown%1"_qs.arg(i);
        state.word_positions[i] = qint16(i + 1);
        state.word_lengths[i] = qint16(i + 2);
    }
    return state;
}

void TestPractice::lesson_length_and_problem_file_data() {
    QTest::addColumn<bool>("practice");
    QTest::addColumn<int>("last_index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("file_of_entry_2");
    // A lesson of a problem file asks ten questions whatever its count line says.
    QTest::newRow("lesson of a file") << false << 9 << 10 << "６年の漢字03.ka6";
    QTest::newRow("lesson of a short file") << false << 4 << 10 << "６年の漢字03.ka6";
    QTest::newRow("practice of three") << true << 2 << 3 << "other.ka6";
    QTest::newRow("practice of one") << true << 0 << 1 << "other.ka6";
}

void TestPractice::lesson_length_and_problem_file() {
    QFETCH(bool, practice);
    QFETCH(int, last_index);
    SharedState state = ten_entries();
    state.practice_lesson = practice;
    state.last_index = qint16(last_index);
    // Set in every row. Only the practice rows read it.
    state.practice_files[2] = u"other.ka6"_qs;
    QTEST(lesson_question_count(state), "count");
    QTEST(question_file(state, 2), "file_of_entry_2");
}

void TestPractice::keeps_the_missed_questions_in_order() {
    SharedState state = ten_entries();
    for (int entry : {2, 5, 9})
        state.missed[entry] = true;
    QCOMPARE(missed_count(state), 3);
    // Entries 2, 5 and 9 move, in order, to 0, 1 and 2, and last_index becomes 2.
    keep_missed_questions(state);

    QVERIFY(state.practice_lesson);
    QCOMPARE(state.last_index, 2);
    QCOMPARE(lesson_question_count(state), 3);
    const int kept[3] = {2, 5, 9};
    for (int i = 0; i < 3; ++i) {
        const int from = kept[i];
        QCOMPARE(state.sentences[i], u"s%1"_qs.arg(from));
        QCOMPARE(state.answers_for_reading[i], u"K%1"_qs.arg(from));
        QCOMPARE(state.answers_for_writing[i], u"r%1"_qs.arg(from));
        QCOMPARE(state.word_positions[i], from + 1);
        QCOMPARE(state.word_lengths[i], from + 2);
        // The original lesson was not a practice, so each kept question's file comes from the
        // description.
        QCOMPARE(question_file(state, i), u"６年の漢字03.ka6"_qs);
    }
    QCOMPARE(missed_count(state), 0); // the new lesson has missed nothing yet
    QCOMPARE(state.lesson_description, u"よむ,６年の漢字03"_qs);
}

void TestPractice::practice_of_a_practice_keeps_each_file() {
    SharedState state = ten_entries();
    state.practice_lesson = true;
    state.last_index = 2;
    state.practice_files = {u"a.ka6"_qs, u"b.ka6"_qs, u"c.ka6"_qs};
    state.missed[1] = true;
    // Only flags up to last_index count. Entry 1 alone is kept, and it carries its own file b.ka6
    // to position 0.
    state.missed[7] = true; // beyond the lesson: stale, not asked
    keep_missed_questions(state);
    QCOMPARE(state.last_index, 0);
    QCOMPARE(state.sentences[0], u"s1"_qs);
    QCOMPARE(question_file(state, 0), u"b.ka6"_qs);
}

void TestPractice::nothing_missed_changes_nothing() {
    SharedState state = ten_entries();
    const SharedState before = state;
    keep_missed_questions(state);
    // Only the problem-set part is compared: with nothing missed, the entries stay unchanged.
    QCOMPARE(static_cast<const ProblemSet &>(state), static_cast<const ProblemSet &>(before));
    QVERIFY(!state.practice_lesson);
}

void TestPractice::weak_kanji_lesson_for_either_drill_data() {
    QTest::addColumn<bool>("writing");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("description");
    QTest::newRow("reading, three") << false << 3 << "よむ,にがてな漢字";
    QTest::newRow("writing, twelve kept to ten") << true << 12 << "かく,にがてな漢字";
}

void TestPractice::weak_kanji_lesson_for_either_drill() {
    QFETCH(bool, writing);
    QFETCH(int, questions);
    QList<MissedQuestion> missed;
    for (int i = 0; i < questions; ++i)
        missed.append({u"f%1.ka6"_qs.arg(i), u"q%1"_qs.arg(i), u"漢"_qs, qint16(i + 1), 2, {}});
    SharedState state = ten_entries();
    state.writing_mode = writing;
    // Set beforehand to show that the new lesson starts with no misses.
    state.missed[0] = true;
    set_up_weak_kanji_lesson(state, missed);

    QVERIFY(state.practice_lesson);
    // Twelve missed questions are cut to ten.
    QCOMPARE(lesson_question_count(state), qMin(questions, 10));
    QCOMPARE(missed_count(state), 0);
    for (int i = 0; i < lesson_question_count(state); ++i) {
        QCOMPARE(state.sentences[i], u"q%1"_qs.arg(i));
        // Each drill finds the kanji where it looks for it.
        QCOMPARE(writing ? state.answers_for_writing[i] : state.answers_for_reading[i], u"漢"_qs);
        QCOMPARE(state.word_positions[i], i + 1);
        QCOMPARE(question_file(state, i), u"f%1.ka6"_qs.arg(i));
    }
    QTEST(state.lesson_description, "description");
}

void TestPractice::waiting_lesson_is_taken_once() {
    SharedState state;
    // True only when a lesson was waiting, and taking it clears the flag.
    QVERIFY(!take_waiting_lesson(state));
    state.lesson_waiting = true;
    QVERIFY(take_waiting_lesson(state));
    QVERIFY(!take_waiting_lesson(state));
}

QTEST_GUILESS_MAIN(TestPractice)
#include "test_practice.moc"
