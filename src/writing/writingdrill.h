#pragma once

// The writing lesson: ten questions of the problem set in a shuffled order; the pupil writes the
// marked kana part in kanji on the canvas, checks it against the answer and grades himself.

#include "canvas.h"
#include "shell/context.h"

#include <QMainWindow>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

class WritingDrill : public QMainWindow {
    Q_OBJECT
public:
    explicit WritingDrill(Context &context, QWidget *parent = nullptr);

    QLabel *question_number_label;
    QLabel *score_label;
    QLabel *sentence_label;
    QLabel *marked_part_label;
    QLabel *answer_label;
    Canvas *canvas; // its board holds the undo snapshot too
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
    qint16 current_question() const { return question_order[question_index]; }

    Context &context_;
    std::array<qint16, 10> question_order{};
    qint16 question_index = 0; // place of the current question in the lesson, 0 to 9
    bool practised = false;    // the model answer was shown for this question: ○ earns nothing
    bool answers_seen = false; // the sheet was shown at the end: the next click goes to the score
};
