#pragma once

// What a drill keeps of its lesson: which questions earned their points (so that the score
// screen can offer the missed ones again) and, while the grade book is in use, every checked
// answer in the answer history. Both drills own one.

#include "answerhistory.h"

#include <array>
#include <memory>
#include <optional>

class LessonLog {
public:
    explicit LessonLog(Context &context);
    ~LessonLog();
    LessonLog(const LessonLog &) = delete;
    LessonLog &operator=(const LessonLog &) = delete;

    // Opens the history, once, when the grade book is in use; a history that cannot be used is
    // told once, and the lesson goes on without it. The drills call it right after their first
    // paint: opening the database makes its journal files, or reaches a server, which held up
    // their opening by milliseconds. An answer recorded first opens it itself.
    void open_history();

    // The handwriting check's words on the writing drill's question of that entry, stored when
    // the pupil grades it.
    void set_handwriting_verdict(int entry, const QString &verdict);

    // A reading answer checked: what was entered, and whether it was right.
    void reading_checked(int entry, const QString &typed, bool right);
    // A writing answer graded by the pupil: ○ or ×, and whether it earned its points (○ without
    // looking at the model).
    void writing_graded(int entry, bool marked_right, bool earned);

    // The lesson has ended: every entry of it that earned nothing is missed in the shared state.
    void finish();

private:
    void record(DrillKind drill, int entry, const QString &mark, bool right,
                const std::optional<QString> &typed);

    Context &context_;
    std::unique_ptr<AnswerHistory> history_;
    bool history_opened_ = false;
    std::array<bool, 10> earned_{};
    int verdict_entry_ = -1;
    QString verdict_;
};
