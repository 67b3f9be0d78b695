#pragma once

// The writing lesson: ten questions of the problem set in a shuffled order; the pupil writes the
// marked kana part in kanji on the canvas, checks it against the answer and grades himself. The
// handwriting check, unless turned off, tells him after the check what to mend in his writing and
// marks the strokes concerned, and practice shows the stroke order.

#include "canvas.h"
#include "history/lessonlog.h"
#include "shell/context.h"
#include "shell/glyphwarmup.h"

#include "handwriting/strokedata.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>

class HandwritingJudge;
class QAction;
class QLabel;
class QMenu;
class QPushButton;

// The captions the drill draws at its opening on this display, in their fonts, but for the
// sentence in the pupil's font.
std::vector<Caption> writing_drill_captions();
// The characters of a lesson's text (its sentences and answers) in the pupil's face at the
// sentence's size on this display.
std::vector<Caption> writing_drill_lesson_captions(const SharedState &state, const QString &text);
// Makes the canvas's image that the drill's opening on this display takes (Chalkboard).
void prepare_writing_canvas();

class WritingDrill : public QMainWindow {
    Q_OBJECT
public:
    explicit WritingDrill(Context &context, QWidget *parent = nullptr);
    ~WritingDrill() override;

    QLabel *question_number_label;
    QLabel *score_label;
    QLabel *sentence_label;
    QLabel *marked_part_label;
    QLabel *answer_label;
    QLabel *verdict_label; // what the handwriting check found
    Canvas *canvas;        // its board holds the undo snapshot too
    QWidget *tool_column;
    AnswerSheet *answer_sheet;

    QPushButton *check_button;
    QPushButton *right_button;
    QPushButton *wrong_button;
    QPushButton *practice_button;
    QPushButton *next_button;

    QPushButton *pen_button;
    QPushButton *eraser_button;
    QPushButton *undo_button;
    QPushButton *clear_button;
    QPushButton *thickness_button;
    QPushButton *color_button;

    QMenu *lesson_menu;
    QAction *check_item;
    QAction *right_item;
    QAction *wrong_item;
    QAction *practice_item;
    QAction *next_item;
    QAction *back_item;
    QAction *end_item;
    QMenu *tools_menu;
    QAction *pen_item;
    QAction *eraser_item;
    QAction *undo_item;
    QAction *clear_item;
    QAction *thickness_item;
    QAction *color_item;
    QAction *handwriting_check_item; // checked while the handwriting check is on
    QMenu *saved_answers_menu;
    QAction *show_answers_item;
    QAction *hide_answers_item;
    QAction *help_item;

    float scale = 1.0f;

private Q_SLOTS:
    void on_check_button_clicked();
    void on_right_button_clicked();
    void on_wrong_button_clicked();
    void on_practice_button_clicked();
    void on_next_button_clicked();
    void on_back_item_triggered();
    void on_end_item_triggered();
    void on_pen_button_clicked();
    void on_eraser_button_clicked();
    void on_undo_button_clicked();
    void on_clear_button_clicked();
    void on_thickness_button_clicked();
    void on_color_button_clicked();
    void on_handwriting_check_item_toggled(bool on);
    void on_show_answers_item_triggered();
    void on_hide_answers_item_triggered();
    void on_help_item_triggered();

private:
    void create_menus();
    void create_controls();
    void connect_handlers();
    void lay_out();
    void prepare_question();
    void apply_question_fonts();
    void set_checking_enabled(bool enabled);
    void set_grading_enabled(bool enabled);
    void end_of_lesson();
    void show_verdict();
    void clear_verdict();
    // Opened when first needed; null when the check is off.
    const HandwritingJudge *judge();
    const StrokeData *stroke_data();
    qint16 current_question() const { return question_order[question_index]; }

    Context &context_;
    LessonLog lesson_log_; // which questions earned their points; the answer history
    std::array<qint16, 10> question_order{};
    qint16 question_index = 0; // place of the current question in the lesson, 0 to 9
    bool practised = false;    // the model answer was shown for this question: ○ earns nothing
    bool answers_seen = false; // the sheet was shown at the end: the next click goes to the score
    std::unique_ptr<HandwritingJudge> judge_;
    std::optional<StrokeData> stroke_data_;
    bool stroke_data_read_ = false; // tried once: a missing file is not looked for again
};
