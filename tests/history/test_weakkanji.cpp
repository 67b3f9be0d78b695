/*
 * Checks the weak-kanji rules against a fixed day, 2026-04-20. Text helpers build answer tallies
 * from short strings and print the resulting weak list. kanji_of is checked for the kanji it takes
 * out of an answer. weak_kanji is checked for which kanji stay weak and in what order, and
 * last_missed_is_the_latest_miss checks the miss totals and timestamps it reports. questions_for
 * is checked for how it turns weak kanji and missed questions into a lesson.
 */
#include "history/weakkanji.h"

#include <QRegularExpression>
#include <QTest>

class TestWeakKanji : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kanji_of_data();
    void kanji_of();
    void rule_data();
    void rule();
    void last_missed_is_the_latest_miss();
    void questions_for_data();
    void questions_for();
};

static const QDate today(2026, 4, 20);

// "answer day right count" tallies separated by ";": day counts from today (0, -1, ...), right
// is o or x. Each tally's latest answer is at 10:00 of its day.
static QList<AnswerTally> tallies(const QString &rows) {
    QList<AnswerTally> result;
    for (const QString &part : rows.split(u';', Qt::SkipEmptyParts)) {
        const QStringList item = part.split(u' ', Qt::SkipEmptyParts);
        // The second field is a day offset, so "-3" gives 2026-04-17; the fourth field is the
        // count, and the fifth the latest time built from the same day.
        const QDate day = today.addDays(item[1].toInt());
        result.append(
            {item[0], day, item[2] == u"o"_qs, item[3].toInt(), QDateTime(day, QTime(10, 0))});
    }
    return result;
}

// The weak kanji as "kanji:misses" separated by spaces, in the list's order.
static QString listed(const QList<WeakKanji> &weak) {
    // Joining the entries into one string lets each rule row compare both membership and order in
    // a single QTEST.
    QStringList parts;
    for (const WeakKanji &entry : weak)
        parts.append(entry.kanji + u':' + QString::number(entry.misses));
    return parts.join(u' ');
}

void TestWeakKanji::kanji_of_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("kanji");
    QTest::newRow("one kanji") << "山" << QStringList{"山"};
    QTest::newRow("two kanji in order") << "階段" << QStringList{"階", "段"};
    // The result keeps first-seen order and holds each kanji once, so 階段 gives 階 then 段.
    QTest::newRow("a kanji twice counts once") << "人人" << QStringList{"人"};
    // Only the Han character is kept: kana and the repeat mark 々 fall out, so お茶々 yields just 茶.
    QTest::newRow("kana and the repeat mark are no kanji") << "お茶々" << QStringList{"茶"};
    // 𠮟 is one character of two UTF-16 units and must come back whole, not as two halves.
    QTest::newRow("outside the basic plane") << "𠮟る" << QStringList{"𠮟"};
    QTest::newRow("nothing") << "" << QStringList{};
}

void TestWeakKanji::kanji_of() {
    QFETCH(QString, answer);
    QTEST(::kanji_of(answer), "kanji");
}

void TestWeakKanji::rule_data() {
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("weak");
    QTest::newRow("no answers") << ""
                                << "";
    QTest::newRow("only right answers") << "山 -1 o 3"
                                        << "";
    QTest::newRow("one miss today") << "山 0 x 1"
                                    << "山:1";
    // A miss on day -2 and one right day after it (-1) is not enough to clear the kanji.
    QTest::newRow("right on one later day stays") << "山 -2 x 1; 山 -1 o 1"
                                                  << "山:1";
    QTest::newRow("right on two later days drops off") << "山 -3 x 1; 山 -2 o 1; 山 0 o 1"
                                                       << "";
    // Right answers are counted by distinct day, so a count of 2 on day -1 is still one right day.
    QTest::newRow("two rights on one later day count as one day") << "山 -3 x 1; 山 -1 o 2"
                                                                  << "山:1";
    QTest::newRow("right on the day of the miss does not count")
        << "山 -2 x 1; 山 -2 o 1; 山 -1 o 1"
        << "山:1";
    // Misses on -5 and -1 give 2 misses in total; the rights on -4 and -3 come before the newer
    // miss, so only today's right counts, and one right day keeps 山 weak.
    QTest::newRow("a new miss starts the count of right days again")
        << "山 -5 x 1; 山 -4 o 1; 山 -3 o 1; 山 -1 x 1; 山 0 o 1"
        << "山:2";
    // lately_since(today) is 2026-03-22, which is offset -29: 川 on -29 is inside the window, while
    // 山 on -30 is outside it.
    QTest::newRow("the first day of lately counts, the day before not") << "山 -30 x 3; 川 -29 x 1"
                                                                        << "川:1";
    QTest::newRow("rights before lately do not drop a kanji")
        << "山 -31 o 1; 山 -30 o 1; 山 -29 x 1"
        << "山:1";
    // One miss of 階段 with a count of 2 adds 2 to each of its kanji; the tie on misses and latest
    // miss then puts 段 before 階.
    QTest::newRow("a miss of two kanji counts for both") << "階段 -1 x 2"
                                                         << "段:2 階:2";
    // 上階 right on -2 and 階 right on -1 are two right days for 階 after its miss on -3, so 階 drops
    // and only 段 remains.
    QTest::newRow("a right answer in another question counts")
        << "階段 -3 x 1; 上階 -2 o 1; 階 -1 o 1"
        << "段:1";
    // 川 has 2 misses and leads; 山 and 海 have one each, and 山 missed later on -1, so it comes
    // before 海.
    QTest::newRow("most misses first, then the latest miss") << "海 -2 x 1; 川 -3 x 2; 山 -1 x 1"
                                                             << "川:2 山:1 海:1";
    // 山 gets 1 from 山 and 2 from 山道, making 3; 道 gets only the 2.
    QTest::newRow("misses of several answers add up") << "山 -3 x 1; 山道 -2 x 2"
                                                      << "山:3 道:2";
}

void TestWeakKanji::rule() {
    QFETCH(QString, answers);
    QTEST(listed(weak_kanji(tallies(answers), today)), "weak");
}

void TestWeakKanji::last_missed_is_the_latest_miss() {
    // The tally on -1 is moved from 10:00 to 14:30 so the test can tell the latest miss's exact
    // time from the default tally time.
    QList<AnswerTally> answers = tallies("山 -3 x 2; 山 -1 x 1; 山 0 o 1");
    answers[1].latest = QDateTime(today.addDays(-1), QTime(14, 30));
    const QList<WeakKanji> weak = weak_kanji(answers, today);
    QCOMPARE(weak.size(), 1);
    // The misses are 2 + 1 = 3, and the single right day today does not clear the kanji.
    QCOMPARE(weak[0].misses, 3);
    QCOMPARE(weak[0].last_missed, QDateTime(today.addDays(-1), QTime(14, 30)));
    QCOMPARE(lately_since(today), QDate(2026, 3, 22));
}

void TestWeakKanji::questions_for_data() {
    QTest::addColumn<QStringList>("weak");
    // Answers of the missed questions, oldest miss first.
    QTest::addColumn<QStringList>("missed");
    QTest::addColumn<QStringList>("lesson");
    // Rounds go through the weak kanji in list order, taking each kanji's latest unused miss: 山2,
    // then 川1, then 山1.
    QTest::newRow("one question a kanji, the latest miss first, round after round")
        << QStringList{"山", "川"} << QStringList{"山1", "山2", "川1"}
        << QStringList{"山2", "川1", "山1"};
    QTest::newRow("a kanji no longer weak brings no question")
        << QStringList{"山"} << QStringList{"海1", "山1"} << QStringList{"山1"};
    QTest::newRow("a question of two weak kanji is taken once")
        << QStringList{"階", "段"} << QStringList{"階段1"} << QStringList{"階段1"};
    // Twelve misses of one kanji are cut to ten, newest first, so 山2 and 山1 are left out.
    QTest::newRow("at most ten") << QStringList{"山"}
                                 << QStringList{"山1", "山2", "山3", "山4",  "山5",  "山6",
                                                "山7", "山8", "山9", "山10", "山11", "山12"}
                                 << QStringList{"山12", "山11", "山10", "山9", "山8",
                                                "山7",  "山6",  "山5",  "山4", "山3"};
    QTest::newRow("nothing missed") << QStringList{"山"} << QStringList{} << QStringList{};
}

void TestWeakKanji::questions_for() {
    QFETCH(QStringList, weak);
    QFETCH(QStringList, missed);
    QList<WeakKanji> weak_list;
    for (const QString &kanji : weak)
        weak_list.append({kanji, 1, QDateTime(today, QTime(9, 0))});
    // A question's answer is its kanji; the sentence tells the questions apart.
    QList<MissedQuestion> missed_list;
    for (qsizetype i = 0; i < missed.size(); ++i) {
        // The answer is the text before the first digit, so "階段1" gives 階段 and "山12" gives 山.
        const QString answer = missed[i].left(missed[i].indexOf(QRegularExpression(u"\\d"_qs)));
        // Each question's time is one minute after the one before, so a later index means a later
        // miss.
        missed_list.append({u"test.ka6"_qs, missed[i], answer, 1, 2,
                            QDateTime(today, QTime(8, 0)).addSecs(60 * i)});
    }
    QStringList lesson;
    for (const MissedQuestion &question : ::questions_for(weak_list, missed_list))
        lesson.append(question.sentence);
    QTEST(lesson, "lesson");
}

QTEST_GUILESS_MAIN(TestWeakKanji)
#include "test_weakkanji.moc"
