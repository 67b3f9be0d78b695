/*
 * Tests the library checks with KANJIDIC2 loaded once by initTestCase; every other test
 * dereferences kanjidic_ and relies on Qt skipping the test functions when initTestCase fails. The
 * tests cover dictionary grades and readings, a table of the reading rule, that every shipped .ka6
 * set passes set_faults, and that the sets' answers cover every grade-6 kanji. broken_copies_fail
 * alters one copy of the first shipped set per row and expects a matching fault.
 */
#include "kanjidic.h"
#include "librarycheck.h"
#include "programfolder.h"
#include "shell/textrecord.h"

#include <QDir>
#include <QSet>
#include <QTest>

#include <optional>

class TestLibrary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dictionary_gives_grades_and_readings();
    void reading_rule_data();
    void reading_rule();
    void shipped_sets_are_valid();
    void shipped_sets_cover_the_sixth_year();
    void broken_copies_fail_data();
    void broken_copies_fail();

private:
    // Empty until initTestCase loads it.
    std::optional<Kanjidic> kanjidic_;
};

// The problem files of the library as the build ships them.
static QStringList shipped_sets() {
    const QDir data(QStringLiteral(FUDEMARU_DATA_FOLDER));
    QStringList paths;
    // Name order makes the first set the same on every run, which broken_copies_fail depends on.
    for (const QString &name : data.entryList({QStringLiteral("*.ka6")}, QDir::Files, QDir::Name))
        paths << data.filePath(name);
    return paths;
}

void TestLibrary::initTestCase() {
    QString error;
    kanjidic_ = Kanjidic::load(QStringLiteral(KANJIDIC2_FILE), &error);
    QVERIFY2(kanjidic_, qPrintable(error + QStringLiteral(" (install kanjidic-xml)")));
}

void TestLibrary::dictionary_gives_grades_and_readings() {
    const Kanjidic &kanjidic = *kanjidic_;
    QCOMPARE(kanjidic.of_grade(6).size(), 191);
    QCOMPARE(kanjidic.grade(QStringLiteral("川")), 1);
    QCOMPARE(kanjidic.grade(QStringLiteral("忘")), 6);
    QCOMPARE(kanjidic.grade(QStringLiteral("慢")), 8);
    // A kana is not in the dictionary, so it reports grade 0.
    QCOMPARE(kanjidic.grade(QStringLiteral("あ")), 0);
    // On readings in hiragana, kun readings without okurigana or the hyphens of affixes.
    QCOMPARE(kanjidic.readings(QStringLiteral("忘")),
             (QStringList{QStringLiteral("ぼう"), QStringLiteral("わす")}));
    QVERIFY(kanjidic.readings(QStringLiteral("沿")).contains(QStringLiteral("ぞ")));
    QCOMPARE(kun_stem(QStringLiteral("-ぞ.い")), QStringLiteral("ぞ"));
    QCOMPARE(kun_stem(QStringLiteral("わ.が-")), QStringLiteral("わ"));
    QCOMPARE(to_hiragana(QStringLiteral("ジョウ")), QStringLiteral("じょう"));
}

void TestLibrary::reading_rule_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("fits");
    const auto row = [](const char *name, const char *answer, const char *word, bool fits) {
        QTest::newRow(name) << QString::fromUtf8(answer) << QString::fromUtf8(word) << fits;
    };
    row("kun stem", "忘", "わす", true);
    row("kun with okurigana", "忘", "わすれ", false);
    row("on", "胃", "い", true);
    row("not a reading", "机", "まど", false);
    row("two on readings", "宇宙", "うちゅう", true);
    row("kun and kun", "若者", "わかもの", true);
    row("voiced second part", "米俵", "こめだわら", true);
    row("voiced second kun", "窓口", "まどぐち", true);
    row("small tsu for tsu", "鉄鋼", "てっこう", true);
    row("small tsu for ku", "学校", "がっこう", true);
    row("p after small tsu", "立派", "りっぱ", true);
    row("p after n", "満腹", "まんぷく", true);
    // くう ends in う, not ん or っ, so ふく cannot become ぷく.
    row("p without n or small tsu", "空腹", "くうぷく", false);
    row("h kept", "空腹", "くうふく", true);
    // A small っ only replaces a final つ; it is never added after one.
    row("small tsu mid-word only", "鉄鋼", "てつっこう", false);
    // The reading rule has no case for ん followed by an o-row kana, so てんのう does not fit.
    row("liaison not counted", "天皇", "てんのう", false);
    // The first kanji's reading must come first in the word.
    row("parts swapped", "砂糖", "とうさ", false);
    // The word must be used up: after さ, the empty remainder is not a reading of 糖.
    row("reading of one kanji only", "砂糖", "さ", false);
}

void TestLibrary::reading_rule() {
    QFETCH(QString, answer);
    QFETCH(QString, word);
    QFETCH(bool, fits);
    QCOMPARE(reading_fits(*kanjidic_, answer, word), fits);
}

void TestLibrary::shipped_sets_are_valid() {
    const QStringList sets = shipped_sets();
    QVERIFY(!sets.isEmpty());
    QStringList faults;
    for (const QString &path : sets)
        faults << set_faults(*kanjidic_, path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestLibrary::shipped_sets_cover_the_sixth_year() {
    QSet<QString> answered;
    for (const QString &path : shipped_sets()) {
        QList<LibraryQuestion> questions;
        set_faults(*kanjidic_, path, &questions);
        for (const LibraryQuestion &question : questions)
            for (const QChar c : question.answer)
                answered.insert(c);
    }
    const QStringList sixth = kanjidic_->of_grade(6);
    QStringList missing;
    for (const QString &kanji : sixth)
        if (!answered.contains(kanji))
            missing << kanji;
    qInfo("coverage of the sixth year: %lld of %lld",
          static_cast<long long>(sixth.size() - missing.size()),
          static_cast<long long>(sixth.size()));
    if (!missing.isEmpty())
        qInfo("not yet covered: %s", qPrintable(missing.join(QString())));
    // The kanji still missing are listed in the failure message.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QString())));
}

void TestLibrary::broken_copies_fail_data() {
    QTest::addColumn<int>("line");         // 0: the count line; 1 to 10: the records
    QTest::addColumn<QString>("text");     // the line's new text; empty drops the line
    QTest::addColumn<QString>("bytes");    // how the copy is stored: cp932, utf8, lf
    QTest::addColumn<QString>("expected"); // part of the fault; empty: no fault at all
    const auto row = [](const char *name, int line, const char *text, const char *bytes,
                        const char *expected) {
        QTest::newRow(name) << line << QString::fromUtf8(text) << QString::fromUtf8(bytes)
                            << QString::fromUtf8(expected);
    };
    // Line -1 leaves every line unchanged, so the copy must pass with no faults.
    row("untouched copy", -1, "", "cp932", "");
    row("wrong reading", 4, R"("まどの上をふく","机",1,2)", "cp932",
        "question 4 (まどの上をふく): the word まど is not a reading of 机");
    // Position 4 of 川にそって歩く is っ, one past the intended そ.
    row("position one too far", 9, R"("川にそって歩く","沿",4,1)", "cp932",
        "question 9 (川にそって歩く): the word っ is not a reading of 沿");
    // Starting at position 2 pulls the kanji 界 into the marked word.
    row("position one too early", 3, R"("世界いさんを見る","遺産",2,4)", "cp932",
        "question 3 (世界いさんを見る): the word 界いさん is not all hiragana");
    row("eleventh character", 5, R"("かんたんな問題だったよ","簡単",1,4)", "cp932",
        "question 5 (かんたんな問題だったよ): the sentence has 11 characters, at most 10 fit");
    row("kanji of secondary school", 2, R"("がまんする","我慢",1,3)", "cp932",
        "question 2 (がまんする): 慢 in the answer is not a kanji of grades 1 to 6 (grade 8)");
    row("three kanji", 10, R"("しょうぼうしょ","消防署",1,7)", "cp932",
        "question 10 (しょうぼうしょ): the answer has 3 characters, not 1 or 2");
    row("katakana word", 1, R"("イがいたい","胃",1,1)", "cp932",
        "question 1 (イがいたい): the word イ is not all hiragana");
    row("position 0", 1, R"("いがいたい","胃",0,1)", "cp932",
        "question 1 (いがいたい): position 0 and length 1 do not mark a word");
    row("word past the end", 1, R"("いがいたい","胃",5,2)", "cp932",
        "question 1 (いがいたい): position 5 and length 2 do not mark a word");
    row("no sixth-year kanji", 6, R"("かわであそぶ","川",1,2)", "cp932",
        "question 6 (かわであそぶ): the answer 川 holds no kanji of the sixth year");
    row("hard kanji in the sentence", 7, R"("腕にきずがある","傷",3,2)", "cp932",
        "question 7 (腕にきずがある): 腕 in the sentence is not a kanji of grades 1 to 5");
    row("count 8", 0, "8", "cp932", "the count is 8, not 9");
    row("nine records", 10, "", "cp932", "the problem file reader cannot read it");
    row("not code page 932", -1, "", "utf8", "is not code page 932");
    row("line feeds only", -1, "", "lf", "is not a count line and ten records ended by CR LF");
}

void TestLibrary::broken_copies_fail() {
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, bytes);
    QFETCH(QString, expected);

    ProgramFolder folder;
    const QString name = QFileInfo(shipped_sets().value(0)).fileName();
    QVERIFY(QFile::copy(shipped_sets().value(0), folder.path(name)));
    // Decodes the copied bytes and splits them into lines; index 0 is the count line.
    QStringList lines = cp932::decode(folder.bytes(name)).value().split(QStringLiteral("\r\n"));
    if (line >= 0 && text.isEmpty())
        lines.removeAt(line);
    else if (line >= 0)
        lines[line] = text;
    const QString copy = lines.join(QStringLiteral("\r\n"));
    if (bytes == QLatin1String("utf8"))
        folder.write(name, copy.toUtf8());
    else if (bytes == QLatin1String("lf"))
        folder.write(name, cp932_bytes(lines.join(QLatin1Char('\n'))));
    else
        folder.write_cp932(name, copy);

    const QStringList faults = set_faults(*kanjidic_, folder.path(name));
    if (expected.isEmpty()) {
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        return;
    }
    const QString wanted = name + QStringLiteral(": ") + expected;
    // A prefix match is enough, so a row may leave out a fault's tail, such as "of the sentence"
    // or the list of known readings.
    QVERIFY2(std::any_of(faults.begin(), faults.end(),
                         [&](const QString &fault) { return fault.startsWith(wanted); }),
             qPrintable(QStringLiteral("wanted %1\ngot %2").arg(wanted, faults.join('\n'))));
}

QTEST_GUILESS_MAIN(TestLibrary)
#include "test_library.moc"
