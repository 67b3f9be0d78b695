#pragma once

// The reading drill: ten questions of the problem set in a new order, each showing a sentence with
// one word in kanji whose reading the pupil types or enters on the kana keyboard.

#include "history/lessonlog.h"
#include "shell/context.h"
#include "shell/glyphwarmup.h"

#include <QMainWindow>

#include <array>

class ClickLabel;
class KanaKeyboardPanel;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The captions the drill draws in its first paint on this display, in the fonts it draws them in:
// what the cover gets ready while the pupil chooses the problems.
std::vector<Caption> reading_drill_captions();
// The sentence's and the answer's font engines in the pupil's face (chosen in the settings) at
// the drill's sizes on this display: one character each, since glyphs that large are not kept.
std::vector<Caption> reading_drill_pupil_captions(const SharedState &state);
// The characters of a lesson's text (its sentences and answers) in the pupil's face at the
// sentence's size on this display.
std::vector<Caption> reading_drill_lesson_captions(const SharedState &state, const QString &text);
// Makes the drill's kana keyboard for this display and draws its keys beforehand (see
// kanakeyboardpanel.h and draw_button_beforehand), a few keys a step.
std::vector<IdleStep> reading_drill_key_steps();

class ReadingDrill : public QMainWindow {
    Q_OBJECT

public:
    explicit ReadingDrill(Context &context, QWidget *parent = nullptr);

private Q_SLOTS:
    void on_check_button_clicked();
    void on_clear_button_clicked();
    void on_redo_button_clicked();
    void on_hint_label_clicked();
    void on_kana_key_clicked(int index);
    void on_back_item_triggered();
    void on_end_item_triggered();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void create_controls();
    QLabel *create_score_label();
    void lay_out();
    void set_font_sizes();
    void show_question();
    void place_overlay();
    void grade_answer();
    void grade_redo();
    void finish_lesson();
    void show_overlay(const QString &text);
    // The problem set entry of the current question.
    int current_entry() const { return question_order[question_index]; }

    Context &context;
    LessonLog lesson_log; // which questions earned their points; the answer history

    // The lesson.
    std::array<qint16, 10> question_order{};
    qint16 question_index = 0; // place of the current question in the lesson, 0 to 9
    bool checking = false;     // a check and its pause are under way: the other buttons wait
    bool redoing = false;      // the current question is the redo of the one before: no score
    float scale = 1.0f;

    // A close that arrives while a check waits in its pause: the window closes at once, and its
    // deletion waits until the check handler has returned.
    bool pausing_ = false;
    bool closed_in_pause_ = false;
    bool delete_after_pause_ = false;

    // Controls.
    QLabel *question_number_label = nullptr;
    QLabel *sentence_label = nullptr;
    QLabel *overlay_label = nullptr;
    QLineEdit *answer_box = nullptr;
    ClickLabel *hint_label = nullptr;
    QLabel *mark_label = nullptr;
    QPushButton *redo_button = nullptr;
    QPushButton *check_button = nullptr;
    QPushButton *clear_button = nullptr;
    QWidget *score_column = nullptr;
    std::array<QLabel *, 10> score_labels{};
    KanaKeyboardPanel *kana_keyboard = nullptr;
    QMenu *lesson_menu = nullptr;
    QAction *back_item = nullptr;
    QAction *end_item = nullptr;
};
