#pragma once

// The score screen at the end of every lesson: the score in large red digits over a decorative
// picture. When the grade book is in use it loads the grade book hidden, which records the
// lesson, right after its first paint (or at once, when the pupil acts first), and offers to show
// it.

#include "shell/context.h"
#include "shell/glyphwarmup.h"

#include <QMainWindow>
#include <QPointer>

class QLabel;
class QPushButton;
class GradeBookDialog;

// What the score screen draws at its opening and keeps: the drills get it ready while the pupil
// answers.
std::vector<IdleStep> score_screen_preparation();
// The captions the score screen draws at its opening on this display, in their fonts.
std::vector<Caption> score_screen_captions();

class ScoreScreen : public QMainWindow {
    Q_OBJECT

public:
    explicit ScoreScreen(Context &context, QWidget *parent = nullptr);

    // The grade book loaded hidden for this lesson, once it has recorded the lesson, while it is
    // open.
    GradeBookDialog *grade_book() const { return grade_book_; }

    QLabel *picture = nullptr;
    QLabel *your_score_label = nullptr;
    QLabel *score_label = nullptr;
    QLabel *points_label = nullptr;
    // Says so when the lesson could not be recorded in the grade book; hidden otherwise.
    QLabel *record_note_label = nullptr;
    QPushButton *grade_book_button = nullptr;
    QPushButton *again_button = nullptr;
    QPushButton *other_problems_button = nullptr;
    QPushButton *end_button = nullptr;
    QPushButton *practice_button = nullptr; // まちがえた問題だけ
    QLabel *practice_label = nullptr;       // a practice lesson: how it went

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void on_grade_book_button_clicked();
    void on_again_button_clicked();
    void on_other_problems_button_clicked();
    void on_end_button_clicked();
    void on_practice_button_clicked();

private:
    // Loads the grade book hidden, which records the lesson, unless it is done or not to be done.
    void record_lesson();
    void close_grade_book();
    void show_practice_result();

    Context &context_;
    QPointer<GradeBookDialog> grade_book_;
    bool lesson_to_record_ = false;
};
