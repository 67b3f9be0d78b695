/*
 * Runs the whole handwriting judge on ink from handink.h: kanji drawn by a fixed shaky hand,
 * optionally spoiled by one mistake, are judged against an answer, and the per-kanji verdict and
 * its sentence are compared with each row. All slots but cannot_check share one judge through
 * judge(), and initTestCase stops the run if that judge cannot check. Other slots cover a kanji
 * written for another, two kanji side by side in either order, and judges built on missing or
 * broken files.
 */
#include "handink.h"
#include "handwriting/judge.h"
#include "handwriting/verdictsentence.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The judge on the stroke data the build extracts and Debian's model, opened once: opening the
// model is the slow part.
const HandwritingJudge &judge() {
    // A function-local static is built on the first call only and lives until the program ends;
    // only the stroke file named by STROKE_FILE is passed.
    static const HandwritingJudge judge(QStringLiteral(STROKE_FILE));
    return judge;
}

// A written kanji with one mistake made in it: "swap A B", "reverse N", "drop N" (strokes counted
// from 1), "empty N" (a stroke without points put in as the Nth) or "extra" (a short stroke added
// at the top right).
Ink with_mistake(Ink ink, const QString &mistake) {
    // Stroke numbers in the mistake count from 1 and become list indices by subtracting 1; an
    // empty mistake returns the ink untouched.
    const QStringList words = mistake.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return ink;
    if (words[0] == QLatin1String("swap"))
        ink.swapItemsAt(words[1].toInt() - 1, words[2].toInt() - 1);
    else if (words[0] == QLatin1String("reverse"))
        std::reverse(ink[words[1].toInt() - 1].begin(), ink[words[1].toInt() - 1].end());
    else if (words[0] == QLatin1String("drop"))
        ink.removeAt(words[1].toInt() - 1);
    else if (words[0] == QLatin1String("empty"))
        ink.insert(words[1].toInt() - 1, Stroke());
    else if (words[0] == QLatin1String("extra"))
        ink.append(handwritten({{{88, 4}, {96, 16}}}, QRectF(30, 20, 240, 240), 7));
    return ink;
}

} // namespace

class TestJudge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void one_kanji_data();
    void one_kanji();
    void another_kanji_data();
    void another_kanji();
    void two_kanji_data();
    void two_kanji();
    void cannot_check_data();
    void cannot_check();
};

void TestJudge::initTestCase() {
    // Without a usable judge every later row would fail for the same reason, so the run stops here
    // with the judge's own problem text.
    QVERIFY2(judge().can_check(), qPrintable(judge().problem()));
}

void TestJudge::one_kanji_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("mistake");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("out_of_order");
    QTest::addColumn<int>("reversed");
    QTest::addColumn<QList<int>>("missing");
    QTest::addColumn<int>("extra");
    QTest::addColumn<QString>("sentence");

    const QList<int> none;
    // In the right rows the written count equals the shape's count and every fault column is
    // empty; 0 for out_of_order and reversed means none, since stroke numbers start at 1.
    for (const QString &kanji : QStringList{"十", "口", "大", "山", "川"}) {
        const int strokes = int(shape(kanji).size());
        QTest::addRow("%s right", qPrintable(kanji))
            << kanji << "" << kanji << true << strokes << strokes << 0 << 0 << none << 0
            << "よく書けました";
    }
    QTest::newRow("a stroke without points is no stroke")
        << "口"
        << "empty 2"
        << "口" << true << 3 << 3 << 0 << 0 << none << 0 << "よく書けました";
    // out_of_order is the first written position that breaks the order: with 十 swapped the
    // vertical comes first, so 1; with 山's last two swapped, 2.
    QTest::newRow("vertical before horizontal")
        << "十"
        << "swap 1 2"
        << "十" << false << 2 << 2 << 1 << 0 << none << 0 << "１画目の書き順をたしかめよう";
    QTest::newRow("last two strokes swapped")
        << "山"
        << "swap 2 3"
        << "山" << false << 3 << 3 << 2 << 0 << none << 0 << "２画目の書き順をたしかめよう";
    QTest::newRow("bottom drawn right to left")
        << "口"
        << "reverse 3"
        << "口" << false << 3 << 3 << 0 << 3 << none << 0 << "３画目の向きが反対だよ";
    QTest::newRow("falling stroke drawn upwards")
        << "大"
        << "reverse 2"
        << "大" << false << 3 << 3 << 0 << 2 << none << 0 << "２画目の向きが反対だよ";
    // missing holds model stroke numbers from 1, and the sentence gives the expected count
    // whichever stroke is left out.
    QTest::newRow("last stroke missing") << "大"
                                         << "drop 3"
                                         << "大" << false << 3 << 2 << 0 << 0 << QList<int>{3} << 0
                                         << "画数がちがうよ（正しくは３画）";
    QTest::newRow("first stroke missing") << "川"
                                          << "drop 1"
                                          << "川" << false << 3 << 2 << 0 << 0 << QList<int>{1} << 0
                                          << "画数がちがうよ（正しくは３画）";
    // An extra stroke raises the count to 4 and extra to 1 but leaves missing empty, and gets the
    // same count sentence.
    QTest::newRow("stroke too many")
        << "山"
        << "extra"
        << "山" << false << 3 << 4 << 0 << 0 << none << 1 << "画数がちがうよ（正しくは３画）";
}

void TestJudge::one_kanji() {
    QFETCH(QString, written);
    QFETCH(QString, mistake);
    QFETCH(QString, answer);
    // Every row draws with the default box and seed 1, so rows differ only by their mistake.
    const Verdict verdict =
        judge().judge(with_mistake(handwritten(shape(written)), mistake), answer);
    QVERIFY(verdict.checked);
    QCOMPARE(verdict.kanji.size(), 1);
    const KanjiVerdict &kanji = verdict.kanji[0];
    QCOMPARE(kanji.kanji, answer);
    QTEST(kanji.right, "right");
    // Both are compared with the same column, so for one kanji the verdict's right() must agree
    // with the kanji's own.
    QTEST(verdict.right(), "right");
    QTEST(kanji.strokes_expected, "expected");
    QTEST(kanji.strokes_written, "count");
    QTEST(kanji.first_out_of_order, "out_of_order");
    QTEST(kanji.first_reversed, "reversed");
    QTEST(kanji.missing, "missing");
    QTEST(kanji.extra, "extra");
    QTEST(verdict_sentence(verdict), "sentence");
}

void TestJudge::another_kanji_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("same count") << "川"
                                << "山"
                                << "「山」ではなく「川」に見えるよ";
    QTest::newRow("same count, the other way") << "山"
                                               << "川"
                                               << "「川」ではなく「山」に見えるよ";
    QTest::newRow("a stroke short of the answer") << "大"
                                                  << "犬"
                                                  << "「犬」ではなく「大」に見えるよ";
    QTest::newRow("a stroke short of the answer, another") << "十"
                                                           << "大"
                                                           << "「大」ではなく「十」に見えるよ";
}

void TestJudge::another_kanji() {
    QFETCH(QString, written);
    QFETCH(QString, answer);
    // Only the written kanji needs a shape here; the answer, such as 犬, is known to the judge's
    // stroke data alone.
    const Verdict verdict = judge().judge(handwritten(shape(written)), answer);
    QVERIFY(verdict.checked);
    QVERIFY(!verdict.right());
    QVERIFY(!verdict.kanji[0].shape_right);
    QCOMPARE(verdict.kanji[0].looks_like, written);
    QTEST(verdict_sentence(verdict), "sentence");
}

void TestJudge::two_kanji_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("left_mistake");
    QTest::addColumn<QString>("right_mistake");
    QTest::addColumn<bool>("right_first");
    QTest::addColumn<QList<int>>("left_strokes");
    QTest::addColumn<QList<int>>("right_strokes");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("both right") << "山川"
                                << ""
                                << "" << false << QList<int>{0, 1, 2} << QList<int>{3, 4, 5}
                                << "よく書けました";
    QTest::newRow("the right kanji written first")
        << "山川"
        << ""
        << "" << true << QList<int>{3, 4, 5} << QList<int>{0, 1, 2} << "よく書けました";
    QTest::newRow("second kanji reversed")
        << "山川"
        << ""
        << "reverse 2" << false << QList<int>{0, 1, 2} << QList<int>{3, 4, 5}
        << "「川」の２画目の向きが反対だよ";
    QTest::newRow("first kanji short of a stroke")
        << "大口"
        << "drop 2"
        << "" << false << QList<int>{0, 1} << QList<int>{2, 3, 4}
        << "「大」の画数がちがうよ（正しくは３画）";
    QTest::newRow("both wrong")
        << "十口"
        << "swap 1 2"
        << "reverse 1" << false << QList<int>{0, 1} << QList<int>{2, 3, 4}
        << "「十」の１画目の書き順をたしかめよう\n「口」の１画目の向きが反対だよ";
}

void TestJudge::two_kanji() {
    QFETCH(QString, answer);
    QFETCH(QString, left_mistake);
    QFETCH(QString, right_mistake);
    QFETCH(bool, right_first);
    // Side by side as the model answer shows them.
    const Ink left =
        with_mistake(handwritten(shape(answer.left(1)), QRectF(20, 20, 240, 240), 3), left_mistake);
    // The left box spans x 20–260 and this one x 320–550, a 60-pixel gap; seeds 3 and 4 give each
    // kanji its own shakes.
    Ink right = handwritten(shape(answer.right(1)), QRectF(320, 30, 230, 230), 4);
    right = with_mistake(right, right_mistake);
    // With right_first the right kanji's strokes take indices 0 to 2, so the judge must split the
    // ink by place, not by writing order; written lists ink indices per kanji.
    const Ink ink = right_first ? right + left : left + right;

    const Verdict verdict = judge().judge(ink, answer);
    QVERIFY(verdict.checked);
    QCOMPARE(verdict.kanji.size(), 2);
    // left(1) and right(1) are the first and last characters, one kanji each in these
    // two-character answers.
    QCOMPARE(verdict.kanji[0].kanji, answer.left(1));
    QCOMPARE(verdict.kanji[1].kanji, answer.right(1));
    QTEST(verdict.kanji[0].written, "left_strokes");
    QTEST(verdict.kanji[1].written, "right_strokes");
    QTEST(verdict_sentence(verdict), "sentence");
}

void TestJudge::cannot_check_data() {
    QTest::addColumn<QString>("stroke_file");
    QTest::addColumn<QString>("model_file");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("can_check");

    const QString strokes = QStringLiteral(STROKE_FILE);
    const QString model = ShapeReader::default_model();
    QTest::newRow("no stroke data") << "no-such-folder/kanji-strokes.txt" << model << "山" << false;
    QTest::newRow("no model") << strokes << "no-such-folder/handwriting-ja.model"
                              << "山" << false;
    QTest::newRow("broken stroke data") << "broken" << model << "山" << false;
    QTest::newRow("a model that is no model") << strokes << "broken"
                                              << "山" << false;
    // These three rows have a working judge but an answer that is not one or two kanji, so
    // can_check holds while the verdict below is still unchecked.
    QTest::newRow("kana") << strokes << model << "やま" << true;
    QTest::newRow("three kanji") << strokes << model << "山川口" << true;
    QTest::newRow("nothing") << strokes << model << "" << true;
}

void TestJudge::cannot_check() {
    QFETCH(QString, stroke_file);
    QFETCH(QString, model_file);
    QFETCH(QString, answer);
    // The folder and its broken file go away when the slot returns.
    QTemporaryDir folder;
    const QString broken = folder.filePath(QStringLiteral("broken"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Five hex digits are not a whole stroke, so the file fails as stroke data, and the rows
    // expect it to fail as a model too.
    file.write("山 12345\n");
    file.close();
    if (stroke_file == QLatin1String("broken"))
        stroke_file = broken;
    if (model_file == QLatin1String("broken"))
        model_file = broken;

    const HandwritingJudge unable(stroke_file, model_file);
    QTEST(unable.can_check(), "can_check");
    if (!unable.can_check())
        QVERIFY(!unable.problem().isEmpty());
    // right() is false for an unchecked verdict, so an answer that was not checked is never
    // counted right.
    const Verdict verdict = unable.judge(handwritten(shape(QStringLiteral("山"))), answer);
    QVERIFY(!verdict.checked);
    QVERIFY(!verdict.right());
    QVERIFY(!verdict.reason.isEmpty());
    QCOMPARE(verdict_sentence(verdict), QString());
}

QTEST_GUILESS_MAIN(TestJudge)
#include "test_judge.moc"
