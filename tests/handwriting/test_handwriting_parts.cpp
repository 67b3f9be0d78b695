/*
 * Checks four pieces of the handwriting checker one at a time, without the judge: reading stroke
 * data from text, the cheapest assignment of rows to columns, the sentence made from a verdict,
 * and the matching of written strokes to a model kanji's strokes. Each `_data` slot fills a table
 * of named rows, and the slot of the same name runs once per row, fetching columns with QFETCH and
 * comparing results with QTEST. No state is shared between the slots.
 */
#include "handwriting/assignment.h"
#include "handwriting/strokedata.h"
#include "handwriting/strokematch.h"
#include "handwriting/verdictsentence.h"

#include <QTest>

class TestHandwritingParts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stroke_data_data();
    void stroke_data();
    void assignment_data();
    void assignment();
    void sentence_data();
    void sentence();
    void missing_stroke_data();
    void missing_stroke();
};

void TestHandwritingParts::stroke_data_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("kanji");
    QTest::addColumn<QList<QLineF>>("strokes");

    // Each stroke is eight hex digits, two each for x1, y1, x2 and y2, read as a fraction of 256:
    // 10 gives 0.0625, 80 gives 0.5, F0 gives 0.9375 and FF gives 255/256, as the expected lines
    // show; the # line does not stop the reading.
    QTest::newRow("two kanji and a comment")
        << QByteArray("# from kanjidraw\n十 1080F0800080FF00\n一 00FF80FF\n") << true << "十"
        << QList<QLineF>{QLineF(0.0625, 0.5, 0.9375, 0.5), QLineF(0.5, 0, 0.5, 255 / 256.0)};
    QTest::newRow("lower-case hex, no final line end")
        << QByteArray("一 00ff80ff") << true << "一"
        << QList<QLineF>{QLineF(0, 255 / 256.0, 0.5, 255 / 256.0)};
    // A text with any faulty line is refused as a whole, not read in part, so the other columns
    // stay empty.
    QTest::newRow("a stroke short of a digit")
        << QByteArray("一 00FF80F\n") << false << "" << QList<QLineF>{};
    QTest::newRow("not hex") << QByteArray("一 00FF80GF\n") << false << "" << QList<QLineF>{};
    QTest::newRow("a sign where a digit belongs")
        << QByteArray("一 +0FF80FF\n") << false << "" << QList<QLineF>{};
    QTest::newRow("no strokes") << QByteArray("一\n") << false << "" << QList<QLineF>{};
    QTest::newRow("only comments") << QByteArray("# nothing\n\n") << false << "" << QList<QLineF>{};
}

void TestHandwritingParts::stroke_data() {
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    QFETCH(QString, kanji);
    QString error;
    const std::optional<StrokeData> data = StrokeData::parse(text, &error);
    QCOMPARE(data.has_value(), read);
    // On a refusal only the error text is checked: parse must fill it whenever it returns nothing.
    if (!read) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QVERIFY(data->has(kanji));
    QTEST(data->strokes(kanji), "strokes");
    // A kanji the text never names gives an empty list rather than a failure.
    QVERIFY(data->strokes(QStringLiteral("山")).isEmpty());
}

void TestHandwritingParts::assignment_data() {
    QTest::addColumn<QList<QList<double>>>("cost");
    QTest::addColumn<QList<int>>("columns");

    QTest::newRow("empty") << QList<QList<double>>{} << QList<int>{};
    QTest::newRow("one") << QList<QList<double>>{{3}} << QList<int>{0};
    // Taking each row's cheapest column greedily (row 0 takes column 0) costs 1 + 100; the best
    // is 2 + 2.
    QTest::newRow("greed loses") << QList<QList<double>>{{1, 2}, {2, 100}} << QList<int>{1, 0};
    // Each row's 1 lies in a different column, so this permutation costs 3 against 27 for the
    // diagonal.
    QTest::newRow("a permutation")
        << QList<QList<double>>{{9, 9, 1}, {1, 9, 9}, {9, 1, 9}} << QList<int>{2, 0, 1};
    // Rows 0 to 3 cost 1 + 2 + 2 + 0 = 5; the nearest rivals, such as giving row 1 its 0 (4 + 0 +
    // 2 + 0), cost 6.
    QTest::newRow("four, one best way")
        << QList<QList<double>>{{4, 1, 3, 9}, {2, 0, 5, 9}, {3, 2, 2, 9}, {9, 9, 9, 0}}
        << QList<int>{1, 0, 2, 3};
}

void TestHandwritingParts::assignment() {
    QFETCH(QList<QList<double>>, cost);
    QTEST(cheapest_assignment(cost), "columns");
}

void TestHandwritingParts::sentence_data() {
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("sentence");

    KanjiVerdict right;
    right.kanji = QStringLiteral("階");
    right.right = right.shape_right = true;
    right.strokes_expected = right.strokes_written = 12;

    // Each wrong case starts from the right twelve-stroke verdict and changes only what its row
    // tests, so the sentence chosen shows which fault outranks which.
    KanjiVerdict looks_like = right;
    looks_like.kanji = QStringLiteral("拡");
    looks_like.right = looks_like.shape_right = false;
    looks_like.looks_like = QStringLiteral("広");
    looks_like.strokes_written = 5;

    KanjiVerdict count = right;
    count.right = false;
    count.strokes_written = 11;
    count.missing = {4};

    KanjiVerdict order = right;
    order.right = false;
    order.first_out_of_order = 3;
    order.first_reversed = 5;

    KanjiVerdict direction = right;
    direction.right = false;
    direction.first_reversed = 10;

    // Twelve written for twelve expected, yet one stroke missing and one extra: the count matches,
    // so the sentence asks about the shape instead.
    KanjiVerdict shape = right;
    shape.right = shape.shape_right = false;
    shape.missing = {2};
    shape.extra = 1;

    const auto of = [](QList<KanjiVerdict> kanji) { return Verdict{true, QString(), kanji}; };
    // An unchecked verdict gives an empty sentence even though its list holds a right kanji.
    QTest::newRow("not checked") << Verdict{false, "no model", {right}} << "";
    QTest::newRow("right") << of({right}) << "よく書けました";
    QTest::newRow("looks like another kanji")
        << of({looks_like}) << "「拡」ではなく「広」に見えるよ";
    QTest::newRow("two-digit count") << of({count}) << "画数がちがうよ（正しくは１２画）";
    QTest::newRow("order before direction") << of({order}) << "３画目の書き順をたしかめよう";
    QTest::newRow("direction") << of({direction}) << "１０画目の向きが反対だよ";
    QTest::newRow("right count, wrong strokes") << of({shape}) << "形をたしかめよう";
    // With two kanji, each wrong one's sentence is prefixed with the kanji in brackets and the
    // sentences are joined by a line break; the looks-like sentence already names its kanji and
    // gets no prefix, and a right kanji adds nothing.
    QTest::newRow("two kanji, first wrong")
        << of({direction, right}) << "「階」の１０画目の向きが反対だよ";
    QTest::newRow("two kanji, second looks like another")
        << of({right, looks_like}) << "「拡」ではなく「広」に見えるよ";
    QTest::newRow("two kanji, both wrong")
        << of({count, direction})
        << "「階」の画数がちがうよ（正しくは１２画）\n「階」の１０画目の向きが反対だよ";
    QTest::newRow("two kanji, both right") << of({right, right}) << "よく書けました";
}

void TestHandwritingParts::sentence() {
    QFETCH(Verdict, verdict);
    QTEST(verdict_sentence(verdict), "sentence");
}

// A kanji of four strokes: a short horizontal, a vertical, a twin of the first just below it and a
// long horizontal at the foot. The writing leaves one out.
void TestHandwritingParts::missing_stroke_data() {
    QTest::addColumn<QList<QLineF>>("written");
    QTest::addColumn<QList<int>>("missing");
    QTest::addColumn<QList<int>>("model_for");
    // The horizontal written lies nearer the first stroke's place, but taking it for the first
    // would put the writing out of order; taken for its twin, all is in order.
    QTest::newRow("twin, in writing order")
        << QList<QLineF>{{50, 0, 50, 100}, {20, 36, 80, 36}, {0, 100, 100, 100}} << QList<int>{0}
        << QList<int>{1, 2, 3};
    // Both horizontals lie exactly on their model places, so only the vertical, index 1, is left
    // over.
    QTest::newRow("no twin: the vertical")
        << QList<QLineF>{{20, 30, 80, 30}, {20, 45, 80, 45}, {0, 100, 100, 100}} << QList<int>{1}
        << QList<int>{0, 2, 3};
    // Read in order, the foot written first would have to stand for a stroke far from it: the
    // places win and the order is reported wrong.
    QTest::newRow("foot first: out of order")
        << QList<QLineF>{{0, 100, 100, 100}, {50, 0, 50, 100}, {20, 45, 80, 45}} << QList<int>{0}
        << QList<int>{3, 1, 2};
}

void TestHandwritingParts::missing_stroke() {
    QFETCH(QList<QLineF>, written);
    // In writing order: 0 is the short horizontal at y 30, 1 the vertical, 2 its twin at y 45 and
    // 3 the foot; indices count from 0.
    const QList<QLineF> model{
        {20, 30, 80, 30}, {50, 0, 50, 100}, {20, 45, 80, 45}, {0, 100, 100, 100}};
    const StrokeMatch match = match_strokes(written, model);
    // model_for gives, for each written stroke in writing order, the model stroke it was taken
    // for; in the foot-first row {3, 1, 2} does not rise, which is what marks the order as wrong.
    QTEST(match.missing(), "missing");
    QTEST(match.model_for, "model_for");
}

QTEST_GUILESS_MAIN(TestHandwritingParts)
#include "test_handwriting_parts.moc"
