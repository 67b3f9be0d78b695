/*
 * Turns one problem entry into a drill question and grades answers: prepare_question splices the
 * kanji over the kana word, prepare_entry copies whatever it produced into the shared state, and
 * the rest give the exact-match check, the hint and the caption.
 */
#include "readinglesson.h"

#include "problems/lessonrules.h"

PreparedQuestion prepare_question(const QString &sentence, const QString &kanji,
                                  qint16 word_position, qint16 word_length) {
    PreparedQuestion prepared;
    const int p = word_position;
    const int m = word_length;
    const int length = static_cast<int>(sentence.size());
    if (p < 1 || m < 0)
        return prepared;
    prepared.reading = marked_part_text(sentence, word_position, word_length);
    const int word_end = p + m - 1; // last character of the word, counted from 1
    if (word_end > length)
        return prepared;
    // For p = 3 and m = 2 in a 6-character sentence, word_end is 4, so left(2) keeps characters 1
    // and 2 and right(2) keeps characters 5 and 6 on either side of the kanji.
    prepared.shown_sentence = sentence.left(p - 1) + kanji + sentence.right(length - word_end);
    prepared.usable = true;
    return prepared;
}

bool prepare_entry(SharedState &state, int n) {
    const PreparedQuestion prepared =
        prepare_question(state.sentences[n], state.answers_for_reading[n], state.word_positions[n],
                         state.word_lengths[n]);
    if (prepared.reading)
        state.answers_for_writing[n] = *prepared.reading;
    if (prepared.shown_sentence)
        state.shown_sentences[n] = *prepared.shown_sentence;
    return prepared.usable;
}

bool reading_is_right(const QString &answer, const QString &reading) {
    return answer == reading;
}

QString hint_text(const QString &reading) {
    return reading.left(1);
}

QString reading_question_caption(qint16 question_index) {
    return QStringLiteral("だい%1もん").arg(question_index + 1);
}
