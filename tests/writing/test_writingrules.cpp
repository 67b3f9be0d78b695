/*
 * Checks the drawing and labelling rules of the writing exercise with Qt data-driven tests: pen
 * widths per thickness choice, question and score captions, the two font sizes chosen for an
 * answer, and where each answer cell sits. Each *_data method builds named rows, and the matching
 * slot fetches one row at a time and compares the rule function's result with it.
 */
#include "writing/writingrules.h"

#include <QTest>

class TestWritingRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pen_width_data();
    void pen_width();
    void question_caption_data();
    void question_caption();
    void question_fonts_data();
    void question_fonts();
    void answer_cell_data();
    void answer_cell();
};

// The scale 1 row gives the unscaled widths, and the other rows multiply each of them by the scale
// and round.
void TestWritingRules::pen_width_data() {
    QTest::addColumn<float>("scale");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("scale 1") << 1.0f << QList<int>{3, 6, 10, 15, 20};
    // 2.34, 4.68, 7.8, 11.7, 15.6
    QTest::newRow("scale 0.78") << 0.78f << QList<int>{2, 5, 8, 12, 16};
    // 3.75, 7.5, 12.5, 18.75, 25: the halves go to the even neighbour.
    QTest::newRow("scale 1.25") << 1.25f << QList<int>{4, 8, 12, 19, 25};
}

void TestWritingRules::pen_width() {
    QFETCH(float, scale);
    QFETCH(QList<int>, widths);
    for (qint16 thickness_choice = 0; thickness_choice < 5; ++thickness_choice)
        QCOMPARE(::pen_width(thickness_choice, scale),
                 std::optional<qint16>(widths[thickness_choice]));
    // Only choices 0 to 4 have a width, so one step past either end gives no value.
    QCOMPARE(::pen_width(-1, scale), std::nullopt);
    QCOMPARE(::pen_width(5, scale), std::nullopt);
}

void TestWritingRules::question_caption_data() {
    QTest::addColumn<int>("question_index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("score_caption");
    QTest::newRow("first") << 0 << QStringLiteral("第\u30001\u3000問") << 0 << "0点";
    // The score caption is the score times ten, so 3 becomes 30点 and 10 becomes 100点.
    QTest::newRow("second") << 1 << "第 2 問" << 3 << "30点";
    QTest::newRow("tenth") << 9 << "第 10 問" << 10 << "100点";
}

void TestWritingRules::question_caption() {
    QFETCH(int, question_index);
    QFETCH(int, score);
    QTEST(::writing_question_caption(qint16(question_index)), "caption");
    QTEST(score_text(qint16(score)), "score_caption");
}

void TestWritingRules::question_fonts_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<float>("answer_size");
    QTest::addColumn<float>("model");
    QTest::newRow("one kanji") << "川" << 200.0f << 280.0f;
    // This character takes two UTF-16 units in a QString, so the row checks that it still counts
    // as one character and gets the one-character sizes.
    QTest::newRow("one kanji outside the basic plane") << "\U00020B9F" << 200.0f << 280.0f;
    QTest::newRow("two kanji") << "砂浜" << 120.0f << 180.0f;
    // An empty answer gets the same sizes as a two-character answer, not the one-character sizes.
    QTest::newRow("empty answer") << "" << 120.0f << 180.0f;
}

void TestWritingRules::question_fonts() {
    QFETCH(QString, answer);
    QFETCH(float, answer_size);
    QFETCH(float, model);
    QCOMPARE(::question_fonts(answer), (QuestionFonts{answer_size, model}));
}

void TestWritingRules::answer_cell_data() {
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("question_index");
    QTest::addColumn<QRect>("cell");
    // At scale 1 cells are 200 square, five to a row, so index i sits at column i mod 5 and row i
    // / 5.
    QTest::newRow("first") << 1.0f << 0 << QRect(0, 0, 200, 200);
    QTest::newRow("fifth, end of the top row") << 1.0f << 4 << QRect(800, 0, 200, 200);
    QTest::newRow("sixth, start of the bottom row") << 1.0f << 5 << QRect(0, 200, 200, 200);
    QTest::newRow("tenth") << 1.0f << 9 << QRect(800, 200, 200, 200);
    // 112.5 and 337.5: halves to the even neighbour.
    QTest::newRow("scale 0.5625") << 0.5625f << 8 << QRect(338, 112, 112, 112);
}

void TestWritingRules::answer_cell() {
    QFETCH(float, scale);
    QFETCH(int, question_index);
    QTEST(::answer_cell(qint16(question_index), scale), "cell");
}

// Runs the slots without a GUI application, since no test here draws anything.
QTEST_GUILESS_MAIN(TestWritingRules)
#include "test_writingrules.moc"
