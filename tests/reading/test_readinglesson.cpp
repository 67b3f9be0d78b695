/*
 * Checks the reading-lesson helpers through table-driven Qt tests. prepare_entry turns one entry
 * of a SharedState into the reading to type and the sentence to show. reading_is_right compares
 * strictly, and two helpers give the hint and the caption. Each data function lays out rows that
 * its test function fetches. prepares_a_question also snapshots the whole state before the call,
 * so it can prove that only entry n was written.
 */
#include "reading/readinglesson.h"

#include <QTest>

class TestReadingLesson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void prepares_a_question_data();
    void prepares_a_question();
    void compares_exactly_data();
    void compares_exactly();
    void hint_and_caption();
};

namespace {
const QString old_reading = QStringLiteral("まえのよみ");
const QString old_sentence = QStringLiteral("まえのぶん");
} // namespace

void TestReadingLesson::prepares_a_question_data() {
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("kanji");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("answers_for_writing"); // what entry n holds afterwards
    QTest::addColumn<QString>("shown_sentences");

    // Positions are 1-based and count QString characters. Here p = 1 and m = 2 take かわ as the
    // reading and put 川 in its place in the shown sentence.
    QTest::newRow("word at the start") << "かわであそぶ"
                                       << "川" << 1 << 2 << true << "かわ"
                                       << "川であそぶ";
    QTest::newRow("word in the middle") << "ひろいうみへいく"
                                        << "海" << 4 << 2 << true << "うみ"
                                        << "ひろい海へいく";
    QTest::newRow("word at the end") << "あおいそら"
                                     << "空" << 4 << 2 << true << "そら"
                                     << "あおい空";
    // Small kana count as characters of their own, so the three-character reading きょう needs m = 3.
    QTest::newRow("small kana in the reading") << "きょうははれ"
                                               << "今日" << 1 << 3 << true << "きょう"
                                               << "今日ははれ";
    // With m = 0 the reading is empty and the kanji goes in before character p. As the next row
    // shows, p may be L + 1, one past the last character.
    QTest::newRow("m = 0 inserts before p") << "あいう"
                                            << "字" << 2 << 0 << true << ""
                                            << "あ字いう";
    QTest::newRow("m = 0, p = L + 1 appends") << "あいう"
                                              << "字" << 4 << 0 << true << ""
                                              << "あいう字";
    // Unusable rows come in two kinds. If p < 1 or m < 0, entry n is left untouched. If the word
    // starts in range but runs past the end, the reading it could cut is still written and the old
    // shown sentence is kept.
    QTest::newRow("p = 0 changes nothing")
        << "かわであそぶ"
        << "川" << 0 << 2 << false << old_reading << old_sentence;
    QTest::newRow("negative m changes nothing")
        << "かわであそぶ"
        << "川" << 1 << -1 << false << old_reading << old_sentence;
    // Here L = 4, p = 4 and m = 2, so the word would end at 5 = L + 1. Only え is left for the
    // reading, and the entry is refused.
    QTest::newRow("p + m - 1 = L + 1 keeps the reading to the end")
        << "あいうえ"
        << "字" << 4 << 2 << false << "え" << old_sentence;
    QTest::newRow("p = L + 1, m = 1 gives an empty reading")
        << "あいうえ"
        << "字" << 5 << 1 << false << "" << old_sentence;
    QTest::newRow("p past the end with m = 0") << "あい"
                                               << "字" << 4 << 0 << false << "" << old_sentence;
    // An empty entry has p = 0, so it falls in the untouched case.
    QTest::newRow("entry no file filled") << ""
                                          << "" << 0 << 0 << false << old_reading << old_sentence;
}

void TestReadingLesson::prepares_a_question() {
    QFETCH(QString, sentence);
    QFETCH(QString, kanji);
    QFETCH(int, position);
    QFETCH(int, length);
    SharedState state;
    // Any index below 10 works; 7 leaves neighbours on both sides to check.
    const int n = 7;
    state.sentences[n] = sentence;
    state.answers_for_reading[n] = kanji;
    state.word_positions[n] = qint16(position);
    state.word_lengths[n] = qint16(length);
    // Known markers in every entry let the test tell written entries from untouched ones.
    state.answers_for_writing.fill(old_reading);
    state.shown_sentences.fill(old_sentence);
    // Copied before the call so that everything except entry n can be compared afterwards.
    const SharedState before = state;

    QTEST(prepare_entry(state, n), "usable");
    QTEST(state.answers_for_writing[n], "answers_for_writing");
    QTEST(state.shown_sentences[n], "shown_sentences");
    // Nothing else moves: the other entries and the problem itself stay as they were.
    for (int i = 0; i < 10; ++i) {
        if (i == n)
            continue;
        QCOMPARE(state.answers_for_writing[i], before.answers_for_writing[i]);
        QCOMPARE(state.shown_sentences[i], before.shown_sentences[i]);
    }
    QCOMPARE(state.sentences, before.sentences);
    QCOMPARE(state.answers_for_reading, before.answers_for_reading);
}

void TestReadingLesson::compares_exactly_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<bool>("right");
    QTest::newRow("same kana") << "かわ"
                               << "かわ" << true;
    QTest::newRow("small kana") << "きょう"
                                << "きょう" << true;
    QTest::newRow("empty for an empty reading") << ""
                                                << "" << true;
    // Answers are compared as they are. There is no trimming of ASCII or ideographic spaces, and
    // no folding of katakana, half-width forms or small kana.
    QTest::newRow("trailing space") << "かわ "
                                    << "かわ" << false;
    QTest::newRow("trailing ideographic space") << "かわ　"
                                                << "かわ" << false;
    QTest::newRow("leading space") << " かわ"
                                   << "かわ" << false;
    QTest::newRow("katakana") << "カワ"
                              << "かわ" << false;
    QTest::newRow("half-width katakana") << "ｶﾜ"
                                         << "かわ" << false;
    QTest::newRow("large for small kana") << "きよう"
                                          << "きょう" << false;
    // An empty reading accepts only an empty answer, and an empty answer never matches a reading
    // that has kana.
    QTest::newRow("anything for an empty reading") << "か"
                                                   << "" << false;
    QTest::newRow("nothing for a reading") << ""
                                           << "かわ" << false;
}

void TestReadingLesson::compares_exactly() {
    QFETCH(QString, answer);
    QFETCH(QString, reading);
    QTEST(reading_is_right(answer, reading), "right");
}

void TestReadingLesson::hint_and_caption() {
    // The hint is the reading's first character, and an empty reading gives an empty hint.
    QCOMPARE(hint_text(QStringLiteral("きょう")), QStringLiteral("き"));
    QCOMPARE(hint_text(QString()), QString());
    // The caption numbers questions from the zero-based index plus one.
    QCOMPARE(reading_question_caption(1), QStringLiteral("だい2もん"));
    QCOMPARE(reading_question_caption(9), QStringLiteral("だい10もん"));
}

QTEST_GUILESS_MAIN(TestReadingLesson)
#include "test_readinglesson.moc"
