/*
 * Keeps a drill's answers as they are checked. Each one's earned flag goes into a ten-slot array
 * that finish copies into the shared missed flags. The answer also goes to the history, which is
 * opened on first need. A handwriting verdict set for an entry travels only with that entry's next
 * record.
 */
#include "lessonlog.h"

#include "practice.h"

#include <QTime>

LessonLog::LessonLog(Context &context) : context_(context) {}

void LessonLog::open_history() {
    // The flag is set before opening, so a failed or skipped open is not tried again for each
    // answer.
    if (history_opened_)
        return;
    history_opened_ = true;
    if (context_.state.grade_book_in_use)
        history_ = open_history_for(context_);
}

LessonLog::~LessonLog() = default;

void LessonLog::set_handwriting_verdict(int entry, const QString &verdict) {
    verdict_entry_ = entry;
    verdict_ = verdict;
}

void LessonLog::reading_checked(int entry, const QString &typed, bool right) {
    // entry indexes the ten-slot earned_, so it must lie from 0 to 9.
    earned_[entry] = right;
    record(DrillKind::Reading, entry, right ? QStringLiteral("○") : QStringLiteral("×"), right,
           typed);
}

void LessonLog::writing_graded(int entry, bool marked_right, bool earned) {
    earned_[entry] = earned;
    record(DrillKind::Writing, entry, marked_right ? QStringLiteral("○") : QStringLiteral("×"),
           earned, std::nullopt);
}

void LessonLog::record(DrillKind drill, int entry, const QString &mark, bool right,
                       const std::optional<QString> &typed) {
    // The verdict goes only with the entry it was set for. It is cleared either way, so a stale
    // verdict cannot attach to a later answer.
    const std::optional<QString> verdict =
        entry == verdict_entry_ ? std::optional<QString>(verdict_) : std::nullopt;
    verdict_entry_ = -1;
    open_history();
    // With no history, because the grade book is not in use or opening failed, the answer is kept
    // only in earned_.
    if (!history_)
        return;
    const SharedState &state = context_.state;
    AnswerRecord answer;
    answer.learner = history_learner(state);
    // The day as the grade book dates its records, so that the two agree.
    answer.answered_at = QDateTime(context_.services.today(), QTime::currentTime());
    answer.drill = drill;
    answer.practice = state.practice_lesson;
    answer.problem_file = question_file(state, entry);
    answer.sentence = state.sentences[entry];
    answer.answer = drill == DrillKind::Writing ? state.answers_for_writing[entry]
                                                : state.answers_for_reading[entry];
    answer.word_position = state.word_positions[entry];
    answer.word_length = state.word_lengths[entry];
    answer.typed = typed;
    answer.mark = mark;
    answer.right = right;
    answer.handwriting_verdict = verdict;
    if (!history_->record(answer)) {
        // Told once; the rest of the lesson is not recorded, so that it does not ask again.
        tell_history_trouble(context_, history_->last_error());
        history_.reset();
    }
}

void LessonLog::finish() {
    const int count = lesson_question_count(context_.state);
    // Slots past the lesson's count are cleared, so a short practice lesson leaves no missed flags
    // behind from the lesson before it.
    context_.state.missed.fill(false);
    for (int entry = 0; entry < count; ++entry)
        context_.state.missed[entry] = !earned_[entry];
}
