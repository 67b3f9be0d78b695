#pragma once

// What the library check needs from KANJIDIC2: the school grade of each kanji and its readings,
// on readings turned into hiragana and kun readings without their okurigana.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class Kanjidic {
public:
    // Reads kanjidic2.xml, or kanjidic2.xml.gz through gzip; nullopt with the reason in error.
    static std::optional<Kanjidic> load(const QString &path, QString *error);
    static std::optional<Kanjidic> from_xml(const QByteArray &xml, QString *error);

    // 1 to 6: taught in that school year; 8: secondary school; 9, 10: names only; 0: no grade or
    // not in the dictionary.
    int grade(const QString &kanji) const { return entries_.value(kanji).grade; }
    // Distinct readings in hiragana, in dictionary order.
    QStringList readings(const QString &kanji) const { return entries_.value(kanji).readings; }
    // The kanji of one grade, in dictionary order.
    QStringList of_grade(int grade) const;

private:
    struct Entry {
        int grade = 0;
        QStringList readings;
    };
    QHash<QString, Entry> entries_;
    QStringList order_;
};

// Katakana to hiragana; other characters stay.
QString to_hiragana(const QString &text);

// A kun reading as it sounds in a word: "わす.れる" gives わす, "-ぞ.い" gives ぞ.
QString kun_stem(const QString &kun);
