#include "readinglesson.h"

#include "problems/lessonrules.h"

PreparedQuestion prepare_question(const QString &sentences, const QString &answers_for_reading,
                                  qint16 word_positions, qint16 word_lengths) {
    PreparedQuestion prepared;
    const int p = word_positions;
    const int m = word_lengths;
    const int length = static_cast<int>(sentences.size());
    if (p < 1 || m < 0)
        return prepared;
    prepared.answers_for_writing = marked_part_text(sentences, word_positions, word_lengths);
    const int word_end = p + m - 1; // last character of the word, counted from 1
    if (word_end > length)
        return prepared;
    prepared.shown_sentences = sentences.left(p - 1) + answers_for_reading + sentences.right(length - word_end);
    prepared.usable = true;
    return prepared;
}

bool prepare_entry(SharedState &state, int n) {
    const PreparedQuestion prepared = prepare_question(state.sentences[n], state.answers_for_reading[n],
                                                       state.word_positions[n], state.word_lengths[n]);
    if (prepared.answers_for_writing)
        state.answers_for_writing[n] = *prepared.answers_for_writing;
    if (prepared.shown_sentences)
        state.shown_sentences[n] = *prepared.shown_sentences;
    return prepared.usable;
}

bool reading_is_right(const QString &answer, const QString &answers_for_writing) {
    return answer == answers_for_writing;
}

QString hint_text(const QString &answers_for_writing) {
    return answers_for_writing.left(1);
}

QString yomi_question_caption(qint16 mondai_no) {
    return QStringLiteral("だい%1もん").arg(mondai_no + 1);
}
