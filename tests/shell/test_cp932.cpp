// The program converts code page 932 with tables written at build time from Qt's windows-31j
// converter, which read and wrote every file before. Checked here against that converter on every
// byte and byte pair, on random byte strings, and on every UTF-16 unit.

#include "shell/textrecord.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class TestCp932 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodes_as_the_converter_did();
    void encodes_as_the_converter_did();
    void names_the_first_character_it_cannot_hold_data();
    void names_the_first_character_it_cannot_hold();
};

namespace {

constexpr auto codec_name = "windows-31j";

std::optional<QString> converter_decode(const QByteArray &bytes) {
    QStringDecoder decoder(codec_name, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// What the program stored before: the converter's bytes, if they read back as the same text.
std::optional<QByteArray> converter_encode(const QString &text) {
    QStringEncoder encoder(codec_name, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || converter_decode(bytes) != text)
        return std::nullopt;
    return bytes;
}

} // namespace

void TestCp932::decodes_as_the_converter_did() {
    QVERIFY(QStringDecoder(codec_name).isValid());
    for (int first = 0; first < 256; ++first) {
        const QByteArray one(1, char(first));
        QCOMPARE(cp932::decode(one), converter_decode(one));
        for (int second = 0; second < 256; ++second) {
            const QByteArray two = QByteArray(1, char(first)) + char(second);
            if (cp932::decode(two) != converter_decode(two))
                QFAIL(qPrintable(QStringLiteral("bytes %1").arg(QString::fromLatin1(two.toHex()))));
        }
    }
    // Longer strings, most of them made of valid pieces so that they decode far.
    QRandomGenerator random(932);
    const QByteArray pieces[] = {"a",    "\x82\xa0", "\x8a\xbf", "\xb1",    "\x81",
                                 "\xfc", "\x80",     "\xa0",     "\xfd",    "\x00",
                                 "\x5c", "\x7e",     "\xf0\x40", "\xee\xfc"};
    for (int round = 0; round < 100000; ++round) {
        QByteArray bytes;
        const int count = random.bounded(1, 12);
        for (int i = 0; i < count; ++i) {
            if (random.bounded(4) == 0)
                bytes.append(char(random.bounded(256)));
            else
                bytes.append(pieces[random.bounded(int(std::size(pieces)))]);
        }
        if (cp932::decode(bytes) != converter_decode(bytes))
            QFAIL(qPrintable(QStringLiteral("bytes %1").arg(QString::fromLatin1(bytes.toHex()))));
    }
}

void TestCp932::encodes_as_the_converter_did() {
    int storable = 0;
    for (int unit = 0; unit < 0x10000; ++unit) {
        const QString text{QChar(char16_t(unit))};
        const std::optional<QByteArray> bytes = cp932::encode(text);
        if (bytes != converter_encode(cp932::to_storable(text)))
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(unit, 4, 16, QLatin1Char('0'))));
        QCOMPARE(cp932::first_unstorable(text).isEmpty(), bool(bytes));
        storable += bool(bytes);
    }
    // ASCII, half-width katakana, the JIS rows and the vendor rows: some eight thousand.
    QVERIFY2(storable > 7000 && storable < 10000, qPrintable(QString::number(storable)));
    // Characters outside the 16-bit plane have no bytes.
    QVERIFY(!cp932::encode(QStringLiteral("山😀")));
    QCOMPARE(cp932::encode(QStringLiteral("六年の漢字\r\n")),
             converter_encode(QStringLiteral("六年の漢字\r\n")));
}

void TestCp932::names_the_first_character_it_cannot_hold_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::newRow("all storable") << QStringLiteral("さくら〜") << QString();
    QTest::newRow("a character outside the plane")
        << QStringLiteral("山😀川") << QStringLiteral("😀");
    QTest::newRow("the first of two") << QStringLiteral("é山ñ") << QStringLiteral("é");
    QTest::newRow("a lone high surrogate at the end")
        << QStringLiteral("山") + QChar(char16_t(0xD83D)) << QString(QChar(char16_t(0xD83D)));
}

void TestCp932::names_the_first_character_it_cannot_hold() {
    QFETCH(QString, text);
    QTEST(cp932::first_unstorable(text), "first");
}

QTEST_MAIN(TestCp932)
#include "test_cp932.moc"
