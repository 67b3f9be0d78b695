/*
 * Tests the lesson rules: shuffled_order turns queued random draws into the order questions are
 * asked in, marked_part_left places the marked part of a sentence, and marked_part_text cuts it
 * out. FakeServices stands in for the random source: a test enqueues floats in randoms before the
 * call, shuffled_order takes them, and the fake counts how often it was seeded.
 */
#include "fakeservices.h"
#include "problems/lessonrules.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

class TestLessonRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void order_is_a_derangement_of_positions_1_to_9();
    void order_follows_the_draws_data();
    void order_follows_the_draws();
    void marked_part_left_data();
    void marked_part_left();
    void marked_part_text_data();
    void marked_part_text();
};

void TestLessonRules::order_is_a_derangement_of_positions_1_to_9() {
    // A fixed seed makes all 5000 lessons draw the same values on every run, so a failing lesson
    // can be repeated.
    QRandomGenerator generator(20261212);
    int first_kept = 0;
    const int lessons = 5000;
    for (int lesson = 0; lesson < lessons; ++lesson) {
        FakeServices services;
        // A ten-question lesson is given nine draws; the three-question rows below are given two.
        for (int i = 0; i < 9; ++i)
            services.randoms.enqueue(static_cast<float>(generator.generateDouble()));
        const std::array<qint16, 10> question_order = shuffled_order(services);
        // Each lesson must seed the random source exactly once.
        QCOMPARE(services.seeds, 1);
        std::array<qint16, 10> sorted = question_order;
        // Sorting a copy and comparing with 0 to 9 checks that the order is a permutation: no
        // index is lost or repeated.
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, (std::array<qint16, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // Positions 1 to 9 must never hold their own index; position 0 is left out of this check
        // on purpose, since it may keep question 0.
        for (int k = 1; k < 10; ++k)
            QVERIFY2(question_order[k] != k, qPrintable(QStringLiteral("lesson %1").arg(lesson)));
        first_kept += question_order[0] == 0;
    }
    // The first question stays first only when the last draw picks position 0: about 1 in 10.
    QVERIFY(first_kept > lessons / 20 && first_kept < lessons / 5);
}

void TestLessonRules::order_follows_the_draws_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<float>>("draws");
    QTest::addColumn<QList<int>>("expected");
    // Draws of 0 exchange each position n with 1, then position 0 stays.
    QTest::newRow("all zero") << 10 << QList<float>(9, 0.0f)
                              << QList<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    // Draws just below 1 exchange each position n with n - 1, and the last exchanges 0 and 9.
    QTest::newRow("all nearly one")
        << 10 << QList<float>(9, 0.99999994f) << QList<int>{8, 9, 1, 2, 3, 4, 5, 6, 7, 0};
    // A practice lesson of three questions shuffles only its first three entries.
    QTest::newRow("three questions, all zero")
        << 3 << QList<float>(2, 0.0f) << QList<int>{0, 2, 1, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("three questions, all nearly one")
        << 3 << QList<float>(2, 0.99999994f) << QList<int>{1, 2, 0, 3, 4, 5, 6, 7, 8, 9};
    // With one question, the single queued draw leaves every entry where it was.
    QTest::newRow("one question") << 1 << QList<float>{0.99999994f}
                                  << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
}

void TestLessonRules::order_follows_the_draws() {
    QFETCH(int, count);
    QFETCH(QList<float>, draws);
    QFETCH(QList<int>, expected);
    FakeServices services;
    for (float draw : draws)
        services.randoms.enqueue(draw);
    const std::array<qint16, 10> question_order = shuffled_order(services, count);
    QCOMPARE(QList<int>(question_order.begin(), question_order.end()), expected);
}

// Worked numbers: left 50, 64 points, position 3 gives 50 + 2 × 64 × 1.32 = 218.96, and left 100,
// 50 points, position 4 gives 100 + 3 × 66 = 298; position 1 gives left itself.
void TestLessonRules::marked_part_left_data() {
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("points");
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("expected");
    QTest::newRow("word at the start") << 100.0f << 50.0f << 1 << 100.0f;
    QTest::newRow("writing drill, character 3") << 50.0f << 64.0f << 3 << 218.96f;
    QTest::newRow("reading drill, character 4") << 100.0f << 50.0f << 4 << 298.0f;
}

void TestLessonRules::marked_part_left() {
    QFETCH(float, left);
    QFETCH(float, points);
    QFETCH(int, position);
    QFETCH(float, expected);
    QCOMPARE(::marked_part_left(left, points, qint16(position)), expected);
}

// Positions count from 1, and a part running past the end is cut at it: position 6, length 3 in a
// six-character sentence gives only the sixth character; position 0 or length 0 gives an empty
// string.
void TestLessonRules::marked_part_text_data() {
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");
    QTest::newRow("at the start") << "かわであそぶ" << 1 << 2 << "かわ";
    QTest::newRow("at the end") << "やまにのぼる" << 5 << 2 << "ぼる";
    QTest::newRow("runs past the end") << "やまにのぼる" << 6 << 3 << "る";
    QTest::newRow("starts past the end") << "やま" << 3 << 1 << "";
    QTest::newRow("position 0") << "やま" << 0 << 1 << "";
    QTest::newRow("length 0") << "やま" << 1 << 0 << "";
}

void TestLessonRules::marked_part_text() {
    QFETCH(QString, sentence);
    QFETCH(int, position);
    QFETCH(int, length);
    // QTEST fetches the "expected" column itself and compares it with the result.
    QTEST(::marked_part_text(sentence, qint16(position), qint16(length)), "expected");
}

QTEST_GUILESS_MAIN(TestLessonRules)
#include "test_lessonrules.moc"
