#pragma once

// Rules of the reading lesson: preparing a question from its problem entry, grading an answer,
// the hint and the question caption. The screen ReadingDrill shows what these return.

#include "shell/sharedstate.h"

#include <QString>

#include <optional>

// The message shown for a question whose position and length do not fit its sentence.
inline const QString unusable_question_text = QStringLiteral("この問題は使えません。");
inline const QString unusable_question_title = QStringLiteral("問題の変更");

// What preparing one question yields. The reading and the display sentence are set only as far
// as the preparation got: a position below 1 or a negative length gives neither, a word that runs
// past the end of the sentence gives only the reading.
struct PreparedQuestion {
    std::optional<QString> reading;        // the expected reading, cut out of the sentence
    std::optional<QString> shown_sentence; // the sentence with the kanji in place of the reading
    bool usable = false;                   // false: the question is not well-formed
};

// Prepares a question from its sentence (word in kana), its kanji, and the position (from 1) and
// length of the kana word.
PreparedQuestion prepare_question(const QString &sentence, const QString &kanji,
                                  qint16 word_position, qint16 word_length);

// Prepares entry n of the problem set in place: answers_for_writing(n) and shown_sentences(n) take
// what the preparation got as far as, the rest keep their previous values. Returns whether the
// question is well-formed; when not, the caller shows unusable_question_text.
bool prepare_entry(SharedState &state, int n);

// The answer is right only when it is the same sequence of characters as the reading: no
// trimming, no folding of case, width or kana type.
bool reading_is_right(const QString &answer, const QString &reading);

// The hint: the first character of the reading, nothing when the reading is empty.
QString hint_text(const QString &reading);

// The caption of question question_index + 1 once the lesson has moved on to it ("だい2もん"); the
// first question shows the initial caption first_question_caption.
QString reading_question_caption(qint16 question_index);
inline const QString first_question_caption = QStringLiteral("だい１もん");
inline const QString redo_caption = QStringLiteral("なおし");
