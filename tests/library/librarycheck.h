#pragma once

// The rules every set of the starter library keeps: a problem file of ten questions in code page
// 932, each a short sentence whose hiragana word reads as its answer of one or two school kanji,
// at least one of them of the sixth year.

#include "kanjidic.h"

#include <QList>
#include <QString>
#include <QStringList>

struct LibraryQuestion {
    QString sentence;
    QString answer;
    int position = 0; // first character of the word, counted from 1
    int length = 0;   // characters of the word
};

// The longest sentence a question may have, in characters.
inline constexpr int longest_sentence = 10;

// The characters position to position + length - 1 of the sentence; empty when they do not lie
// inside it.
QString question_word(const LibraryQuestion &question);

// Whether word reads as answer: one kanji by one of its readings; two kanji by a reading of each,
// joined with the usual sound changes: the second part's first kana voiced (か to が, は to ば, and
// to ぱ after ん or っ), and a final つ, ち, く or き of the first part turned into a small っ.
bool reading_fits(const Kanjidic &kanjidic, const QString &answer, const QString &word);

// What is wrong with one question; empty when nothing is.
QStringList question_faults(const Kanjidic &kanjidic, const LibraryQuestion &question);

// What is wrong with one problem file of the library, read with the program's own reader; each
// fault names the file and the question. The questions read go to questions when given.
QStringList set_faults(const Kanjidic &kanjidic, const QString &path,
                       QList<LibraryQuestion> *questions = nullptr);
