/*
 * Unit tests for the pure rules behind the problem editor: reading a typed field as a number,
 * deleting an entry by shifting later entries down, keeping typed fields into an entry, clearing a
 * set, building the numbered labels, and finding the first character a save must refuse. Most
 * tests come in pairs: a _data slot declares columns and rows, and the slot of the same name
 * fetches one row per run. The delete, keep and refusal tests start from lettered(), a full set
 * whose entries all differ, so any entry that moves or is emptied shows up in the comparison.
 */
#include "problems/editorrules.h"

#include <QTest>

class TestEditorRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void field_number_data();
    void field_number();
    void delete_problem_data();
    void delete_problem();
    void keep_fields_outside_the_tables_changes_nothing();
    void clear_problems_leaves_the_reading_answers();
    void labels();
    void save_refusal_data();
    void save_refusal();
};

// The rows show field_number reading a leading run of digits after optional spaces and one minus
// sign, full-width digits included, and giving 0 when no digit leads: "4x5" gives 4, while "-" and
// "a" give 0.
void TestEditorRules::field_number_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("digit") << "7" << 7;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("letter") << "a" << 0;
    QTest::newRow("kana") << "い" << 0;
    QTest::newRow("full-width digit") << "３" << 3;
    QTest::newRow("two digits, as a loaded file may hold") << "10" << 10;
    QTest::newRow("digits then others") << "4x5" << 4;
    QTest::newRow("leading spaces") << "  6" << 6;
    QTest::newRow("negative") << "-2" << -2;
    QTest::newRow("sign alone") << "-" << 0;
}

void TestEditorRules::field_number() {
    QFETCH(QString, text);
    QFETCH(int, number);
    // The :: qualifier is needed because this slot has the same name as the free function;
    // unqualified, the call would resolve to the member.
    QCOMPARE(::field_number(text), number);
}

// What delete_problem leaves when it refuses: every entry where it was.
static const QList<int> unchanged_entries{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Entries "a0".."a9" with answers "k0".., positions 10+i and lengths 20+i.
static ProblemSet lettered(int last_index) {
    ProblemSet problems;
    // last_index is only stored here; all ten entries are filled whatever it is, so rows with an
    // out-of-range last_index still see full tables.
    problems.last_index = qint16(last_index);
    for (int i = 0; i < 10; ++i) {
        problems.sentences[i] = QStringLiteral("a%1").arg(i);
        problems.answers_for_writing[i] = QStringLiteral("k%1").arg(i);
        // Reading answers get their own prefix so delete_problem and clear_problems can be checked
        // to leave them in place.
        problems.answers_for_reading[i] = QStringLiteral("y%1").arg(i);
        problems.word_positions[i] = qint16(10 + i);
        problems.word_lengths[i] = qint16(20 + i);
    }
    return problems;
}

// Trace of "middle of six": with last_index 5 and index 2, old entries 3 to 5 move down one, entry
// 5 is emptied, and entries 6 to 9, past the set, stay where they were.
void TestEditorRules::delete_problem_data() {
    QTest::addColumn<int>("last_index");
    QTest::addColumn<int>("index");
    // Which old entry each of 0 to 9 holds afterwards; -1: emptied.
    QTest::addColumn<QList<int>>("holds");
    QTest::newRow("middle of six") << 5 << 2 << QList<int>{0, 1, 3, 4, 5, -1, 6, 7, 8, 9};
    QTest::newRow("first of six") << 5 << 0 << QList<int>{1, 2, 3, 4, 5, -1, 6, 7, 8, 9};
    QTest::newRow("last of six") << 5 << 5 << QList<int>{0, 1, 2, 3, 4, -1, 6, 7, 8, 9};
    QTest::newRow("middle of ten") << 9 << 4 << QList<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, -1};
    QTest::newRow("only one") << 0 << 0 << QList<int>{-1, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Outside the tables, or past the set: nothing moves and nothing is emptied.
    QTest::newRow("last index below the tables") << -1 << 0 << unchanged_entries;
    // -32768 is the smallest value a qint16 can hold, so both arguments are as far below the
    // tables as last_index can go.
    QTest::newRow("last index far below the tables") << -32768 << -32768 << unchanged_entries;
    QTest::newRow("last index past the tables") << 10 << 9 << unchanged_entries;
    QTest::newRow("index below the tables") << 5 << -1 << unchanged_entries;
    QTest::newRow("index past the set") << 5 << 6 << unchanged_entries;
}

void TestEditorRules::delete_problem() {
    QFETCH(int, last_index);
    QFETCH(int, index);
    QFETCH(QList<int>, holds);
    ProblemSet problems = lettered(last_index);
    // The expected return value is derived from the row: delete_problem should report true exactly
    // when holds differs from unchanged_entries, so a refusal needs no separate column.
    QCOMPARE(::delete_problem(problems, index), holds != unchanged_entries);
    QCOMPARE(problems.last_index, last_index); // the caller's to change
    for (int i = 0; i < 10; ++i) {
        const int old = holds[i];
        // A -1 in holds means the entry was emptied, which must read as a null QString and as zero
        // position and length.
        QCOMPARE(problems.sentences[i], old < 0 ? QString() : QStringLiteral("a%1").arg(old));
        QCOMPARE(problems.answers_for_writing[i],
                 old < 0 ? QString() : QStringLiteral("k%1").arg(old));
        QCOMPARE(problems.word_positions[i], old < 0 ? 0 : 10 + old);
        QCOMPARE(problems.word_lengths[i], old < 0 ? 0 : 20 + old);
        // Reading answers are compared with their own index, not the old one, because deleting
        // must not shift them.
        QCOMPARE(problems.answers_for_reading[i], QStringLiteral("y%1").arg(i));
    }
}

void TestEditorRules::keep_fields_outside_the_tables_changes_nothing() {
    // -1, 10 and -32768 each lie outside indices 0 to 9; for each, keep_fields must leave the set
    // equal to a fresh lettered(9).
    for (int i : {-1, 10, -32768}) {
        ProblemSet problems = lettered(9);
        keep_fields(problems, i, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("1"),
                    QStringLiteral("2"));
        // QVERIFY2 prints the index under test, since the loop alone would not say which value
        // failed.
        QVERIFY2(problems == lettered(9), qPrintable(QString::number(i)));
    }
    // The in-range case shows the cases above pass because of the range check, not because
    // keep_fields never stores anything; the typed length "2" is stored as the number 2.
    ProblemSet problems = lettered(9);
    keep_fields(problems, 9, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("1"),
                QStringLiteral("2"));
    QCOMPARE(problems.sentences[9], QStringLiteral("x"));
    QCOMPARE(problems.word_lengths[9], 2);
}

void TestEditorRules::clear_problems_leaves_the_reading_answers() {
    ProblemSet problems = lettered(9);
    clear_problems(problems);
    // The expected set is a default ProblemSet with only the reading answers copied in, so every
    // other table and last_index must return to its default value.
    ProblemSet expected;
    expected.answers_for_reading = lettered(9).answers_for_reading;
    QVERIFY(problems == expected);
}

// Index 0 is labelled as problem 1 and index 9 as problem 10, in half-width digits with spaces
// around the number.
void TestEditorRules::labels() {
    QCOMPARE(problem_label(0), QStringLiteral("第 1 問"));
    QCOMPARE(problem_label(9), QStringLiteral("第 10 問"));
    QCOMPARE(count_label(0), QStringLiteral("全部で 1 問です。"));
    QCOMPARE(count_label(9), QStringLiteral("全部で 10 問です。"));
}

// entry is an index from 0, and an empty refusal means the text may be saved; the message numbers
// the problem from 1 in full-width digits, so entry 9 appears as １０. The last row uses a character
// outside the basic plane, which the message must name whole rather than as half of a surrogate
// pair.
void TestEditorRules::save_refusal_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("in_answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("plain") << 2 << false << "かわであそぶ"
                           << "";
    QTest::newRow("wave dash is stored as its twin") << 2 << false << "あ〜い"
                                                     << "";
    QTest::newRow("full-width quote is fine") << 2 << true << "＂"
                                              << "";
    QTest::newRow("quote in a sentence") << 2 << false << "\"かわ\""
                                         << "３問目の問題文に使えない文字「\"」があります。";
    QTest::newRow("quote in an answer") << 0 << true << "川\""
                                        << "１問目の答えに使えない文字「\"」があります。";
    QTest::newRow("unstorable in the tenth sentence")
        << 9 << false << "caféにいく"
        << "１０問目の問題文に使えない文字「é」があります。";
    QTest::newRow("character outside the basic plane")
        << 4 << true << "𠮟"
        << "５問目の答えに使えない文字「𠮟」があります。";
}

void TestEditorRules::save_refusal() {
    QFETCH(int, entry);
    QFETCH(bool, in_answer);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    ProblemSet problems = lettered(9);
    (in_answer ? problems.answers_for_writing : problems.sentences)[entry] = text;
    QCOMPARE(::save_refusal(problems), refusal);
}

QTEST_GUILESS_MAIN(TestEditorRules)
#include "test_editorrules.moc"
