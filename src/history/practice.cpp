/*
 * Works on the shared state for the lesson just run and for the practice lessons built from it. A
 * practice lesson keeps a problem file for each entry in practice_files and its size in
 * last_index. A normal lesson has ten questions from the one file named in its description.
 * Building a practice lesson rewrites the entries from 0 upward and clears the missed flags.
 */
#include "practice.h"

namespace {

// A lesson description is "よむ," or "かく," and the problem file's name without ".ka6".
constexpr qsizetype drill_prefix_length = 3;
const QString problem_suffix = QStringLiteral(".ka6");

} // namespace

int lesson_question_count(const SharedState &state) {
    if (!state.practice_lesson)
        return 10;
    // A practice lesson with last_index 3 asks four questions; a value outside the range is
    // clamped to 1–10.
    return qBound(1, int(state.last_index) + 1, 10);
}

QString question_file(const SharedState &state, int entry) {
    if (state.practice_lesson)
        return state.practice_files[entry];
    // Drops "よむ," or "かく," from the description, so "よむ,abc" gives "abc.ka6".
    return state.lesson_description.mid(drill_prefix_length) + problem_suffix;
}

int missed_count(const SharedState &state) {
    int count = 0;
    for (int entry = 0; entry < lesson_question_count(state); ++entry)
        count += state.missed[entry] ? 1 : 0;
    return count;
}

void keep_missed_questions(SharedState &state) {
    const int count = lesson_question_count(state);
    // Entries are moved down in place, so they are read from a copy. question_file must also still
    // see the old lesson's kind and description.
    SharedState before = state;
    int kept = 0;
    for (int entry = 0; entry < count; ++entry) {
        if (!before.missed[entry])
            continue;
        state.sentences[kept] = before.sentences[entry];
        state.answers_for_writing[kept] = before.answers_for_writing[entry];
        state.answers_for_reading[kept] = before.answers_for_reading[entry];
        state.word_positions[kept] = before.word_positions[entry];
        state.word_lengths[kept] = before.word_lengths[entry];
        state.shown_sentences[kept] = before.shown_sentences[entry];
        state.practice_files[kept] = question_file(before, entry);
        ++kept;
    }
    // With nothing missed, the lesson is left as it was instead of becoming an empty practice
    // lesson.
    if (kept == 0)
        return;
    state.last_index = qint16(kept - 1);
    state.practice_lesson = true;
    state.missed.fill(false);
}

void set_up_weak_kanji_lesson(SharedState &state, const QList<MissedQuestion> &questions) {
    // Questions past the tenth are dropped. Entries past count keep what they held, but they lie
    // beyond last_index.
    const int count = int(qMin<qsizetype>(questions.size(), 10));
    if (count == 0)
        return;
    for (int entry = 0; entry < count; ++entry) {
        const MissedQuestion &question = questions[entry];
        state.sentences[entry] = question.sentence;
        // Both drills find the kanji where they look for it; the reading drill then puts the
        // reading into answers_for_writing itself.
        state.answers_for_writing[entry] = question.answer;
        state.answers_for_reading[entry] = question.answer;
        state.word_positions[entry] = question.word_position;
        state.word_lengths[entry] = question.word_length;
        state.practice_files[entry] = question.problem_file;
    }
    state.last_index = qint16(count - 1);
    state.practice_lesson = true;
    state.missed.fill(false);
    state.lesson_description = weak_kanji_lesson_description(state.writing_mode);
}

QString weak_kanji_lesson_description(bool writing_mode) {
    return (writing_mode ? QStringLiteral("かく,") : QStringLiteral("よむ,")) +
           QStringLiteral("にがてな漢字");
}

bool take_waiting_lesson(SharedState &state) {
    const bool waiting = state.lesson_waiting;
    state.lesson_waiting = false;
    return waiting;
}
