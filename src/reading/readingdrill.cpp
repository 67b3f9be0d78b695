#include "readingdrill.h"

#include "clicklabel.h"
#include "history/practice.h"
#include "kanakeyboard.h"
#include "kanakeyboardpanel.h"
#include "problems/lessonrules.h"
#include "readinglesson.h"
#include "shell/afterpaint.h"
#include "shell/controls.h"
#include "shell/layout.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const QString gothic = QStringLiteral("ＭＳ ゴシック");
// The one menu's title, which sets the menu bar's height and so the scale.
const QString lesson_menu_title = QStringLiteral("えらぶ");

// The scale the drill will get on this display, known before it is made.
float reading_drill_scale() {
    return menu_screen_scale({lesson_menu_title}, 800.0f, 573.0f);
}
constexpr quint32 window_colour = 0x80000005;

// Background colours of the score labels, from the bottom (10 points) to the top (100 points).
constexpr std::array<quint32, 10> score_colours = {0x00800080, 0x00008080, 0x00C0C0C0, 0x00808080,
                                                   0x00FF0000, 0x0000FF00, 0x00FFFF00, 0x000000FF,
                                                   0x00FF00FF, 0x0000FFFF};

QLabel *new_label(QWidget *parent, const char *name, const QString &text, quint32 fore,
                  quint32 back) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    set_fore_color(label, designed_color(fore));
    set_back_color(label, designed_color(back));
    return label;
}

QPushButton *new_button(QWidget *parent, const char *name, const QString &text, quint32 back) {
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(face_font(gothic, button->font().pointSizeF(), true));
    set_back_color(button, designed_color(back));
    return button;
}

} // namespace

ReadingDrill::ReadingDrill(Context &context, QWidget *parent)
    : QMainWindow(parent), context(context), lesson_log(context) {
    setWindowTitle(QStringLiteral("しおりのもり　６年"));
    create_controls();

    // Sounds are found in the program folder by the services, whatever the current folder.
    const QSize client = fill_display(this);
    // The height decides; on a 4:3 display the width caps it, or the score column would end past
    // the display's right edge.
    scale = scale_within(client, 800.0f, 573.0f);
    // On a wide display the design stands in the middle.
    centre_designed_area(this, client, scale, 800.0f, 573.0f);
    lay_out();
    set_font_sizes();

    checking = false;
    question_index = 0;
    context.state.right_answers = 0;
    redoing = false;

    question_order = shuffled_order(context.services, lesson_question_count(context.state));
    show_question();

    overlay_label->adjustSize();

    // Enter checks from the first answer on: the answer box has the focus once the window shows.
    answer_box->setFocus();

    // The score screen's opening draws its picture; it is drawn while the pupil answers. (Not in
    // the writing drill: with the picture drawn, each stroke on its canvas took three times as
    // long in the benchmark.)
    after_first_paint(this, [this] {
        lesson_log.open_history();
        this->context.navigator.prepare(ScreenId::ScoreScreen, this);
    });
}

void ReadingDrill::create_controls() {
    set_back_color(this, designed_color(window_colour));
    QWidget *central = add_designed_area(this);

    lesson_menu = menuBar()->addMenu(lesson_menu_title);
    lesson_menu->setObjectName(QStringLiteral("lesson_menu"));
    back_item = lesson_menu->addAction(QStringLiteral("もどる"));
    back_item->setObjectName(QStringLiteral("back_item"));
    end_item = lesson_menu->addAction(QStringLiteral("おわり"));
    end_item->setObjectName(QStringLiteral("end_item"));

    // Labels first, so that they lie beneath the buttons, boxes and panels they touch.
    sentence_label = new_label(central, "sentence_label", QString(), 0x80000008, 0x00FFFFFF);
    overlay_label = new_label(central, "overlay_label", QString(), 0x000000FF, 0x00FFFF80);
    overlay_label->hide(); // until a question places it over its kanji
    mark_label = new_label(central, "mark_label", QStringLiteral("○"), 0x000000FF, window_colour);
    mark_label->setFont(face_font(gothic, mark_label->font().pointSizeF()));
    mark_label->hide();
    question_number_label = new_label(central, "question_number_label", first_question_caption,
                                      0x00FF0000, window_colour);
    question_number_label->setFont(face_font(gothic, question_number_label->font().pointSizeF()));

    hint_label = new ClickLabel(QStringLiteral("？"), central);
    hint_label->setObjectName(QStringLiteral("hint_label"));
    hint_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    hint_label->setFont(face_font(gothic, hint_label->font().pointSizeF(), true));
    set_fore_color(hint_label, designed_color(0x00FF00FF));
    set_back_color(hint_label, designed_color(window_colour));

    answer_box = new QLineEdit(central);
    answer_box->setObjectName(QStringLiteral("answer_box"));
    answer_box->setFrame(false);

    redo_button = new_button(central, "redo_button", QStringLiteral("もどる"), 0x00FF8080);
    redo_button->setEnabled(false);
    check_button = new_button(central, "check_button", QStringLiteral("たしかめる"), 0x00C0C000);
    clear_button = new_button(central, "clear_button", QStringLiteral("けす"), 0x008080FF);

    score_column = new QWidget(central);
    score_column->setObjectName(QStringLiteral("score_column"));
    set_back_color(score_column, designed_color(window_colour));
    score_labels[0] = create_score_label();

    // The keyboard made while the cover waited, or an empty one; lay_out makes what keys it lacks
    // for the drill's scale (the scale is not known yet: probing for it took a twentieth of the
    // drill's opening).
    kana_keyboard = take_prepared_kana_keyboard();
    if (kana_keyboard)
        kana_keyboard->setParent(central);
    else
        kana_keyboard = new KanaKeyboardPanel(0, central);

    connect(check_button, &QPushButton::clicked, this, &ReadingDrill::on_check_button_clicked);
    connect(clear_button, &QPushButton::clicked, this, &ReadingDrill::on_clear_button_clicked);
    connect(redo_button, &QPushButton::clicked, this, &ReadingDrill::on_redo_button_clicked);
    connect(hint_label, &ClickLabel::clicked, this, &ReadingDrill::on_hint_label_clicked);
    connect(back_item, &QAction::triggered, this, &ReadingDrill::on_back_item_triggered);
    connect(end_item, &QAction::triggered, this, &ReadingDrill::on_end_item_triggered);
}

QLabel *ReadingDrill::create_score_label() {
    auto *label = new QLabel(score_column);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setFont(face_font(gothic, label->font().pointSizeF(), true));
    label->hide();
    return label;
}

void ReadingDrill::lay_out() {
    place_scaled(kana_keyboard, scale, 720, 203, 40, 320);
    kana_keyboard->make_keys(scale);
    for (int i = 0; i < kana_key_count; ++i) {
        connect(kana_keyboard->key(i), &QPushButton::clicked, this,
                [this, i] { on_kana_key_clicked(i); });
    }

    place_scaled(sentence_label, scale, 600, 80, 100, 60);
    place_scaled(overlay_label, scale, 50, 50, 50, 50);
    place_scaled(hint_label, scale, 100, 80, 100, 200);
    place_scaled(answer_box, scale, 400, 80, 200, 170);
    place_scaled(question_number_label, scale, 150, 30, 30, 10);
    place_scaled(redo_button, scale, 100, 50, 50, 260);
    place_scaled(check_button, scale, 250, 50, 150, 260);
    place_scaled(clear_button, scale, 100, 50, 400, 260);
    place_scaled(mark_label, scale, 250, 250, 300, 60);
    place_scaled(score_column, scale, 80, 250, 710, 60);
    place_scaled(score_labels[0], scale, 80, 25, 0, 225);
    set_back_color(score_labels[0], designed_color(score_colours[0]));
    for (int i = 1; i < 10; ++i) {
        score_labels[i] = create_score_label();
        score_labels[i]->resize(score_labels[0]->size());
        set_back_color(score_labels[i], designed_color(score_colours[i]));
        score_labels[i]->move(0, scaled(scale, 225.0f - 25.0f * static_cast<float>(i)));
    }
    for (int i = 0; i < 10; ++i)
        score_labels[i]->setObjectName(QStringLiteral("score_label_%1").arg(i));
}

void ReadingDrill::set_font_sizes() {
    // The keys have theirs from the keyboard.
    // The pupil's face with its size, in one change: the face set first at the controls' default
    // size loaded font engines at that size only to drop them, and the default face at the large
    // sizes would have done the same.
    const SharedState &state = context.state;
    for (const auto &[control, points] : {std::pair<QWidget *, float>{sentence_label, 50.0f},
                                          {overlay_label, 50.0f},
                                          {answer_box, 60.0f}})
        set_font_face_and_size(control, state.font_name, state.font_bold, state.font_italic,
                               scale * points);
    set_font_size(question_number_label, scale * 20);
    set_font_size(mark_label, scale * 160);
    for (QPushButton *button : {check_button, clear_button, redo_button})
        set_font_size(button, scale * 16);
    for (int i = 0; i < 10; ++i) {
        set_font_size(score_labels[i], scale * 16);
        score_labels[i]->setText(QString::number(10 * (i + 1)));
    }
    set_font_size(hint_label, scale * 46);
}

std::vector<Caption> reading_drill_captions() {
    const float scale = reading_drill_scale();
    QString keys, small_keys;
    for (int i = 0; i < kana_key_count; ++i)
        (kana_key_points(i) < 28.0f ? small_keys : keys) += kana_key_caption(i);
    QString scores;
    for (int i = 1; i <= 10; ++i)
        scores += QString::number(10 * i);
    return {
        {face_font(gothic, scale * 28), keys},
        {face_font(gothic, scale * 20), small_keys},
        {face_font(gothic, scale * 20), first_question_caption},
        {face_font(gothic, scale * 16, true), QStringLiteral("もどるたしかめるけす") + scores},
        {face_font(gothic, scale * 46, true), QStringLiteral("？")},
    };
}

std::vector<Caption> reading_drill_pupil_captions(const SharedState &state) {
    const float scale = reading_drill_scale();
    // Set as the drill sets them (set_font_sizes).
    QLabel control;
    std::vector<Caption> captions;
    for (const float points : {50.0f, 60.0f}) { // the sentence, the answer
        set_font_face_and_size(&control, state.font_name, state.font_bold, state.font_italic,
                               scale * points);
        captions.push_back({control.font(), QStringLiteral("あ")});
    }
    return captions;
}

std::vector<Caption> reading_drill_lesson_captions(const SharedState &state, const QString &text) {
    // The sentence and the kanji over it, set as the drill sets them (set_font_sizes).
    QLabel control;
    set_font_face_and_size(&control, state.font_name, state.font_bold, state.font_italic,
                           reading_drill_scale() * 50.0f);
    return {{control.font(), text}};
}

std::vector<IdleStep> reading_drill_key_steps() {
    // The panel is kept from the first step on, so that it goes with the rest of what was prepared
    // when the drill does not take it; a drill that opens sooner finishes it.
    auto panel = std::make_shared<QPointer<KanaKeyboardPanel>>();
    std::vector<IdleStep> steps{[panel] {
        *panel = new KanaKeyboardPanel(reading_drill_scale());
        keep_prepared_kana_keyboard(*panel);
    }};
    constexpr int keys_made_per_step = 10;
    for (int first = 0; first < kana_key_count; first += keys_made_per_step)
        steps.push_back([panel, first] {
            if (*panel)
                (*panel)->add_keys(first, keys_made_per_step);
        });
    constexpr int keys_drawn_per_step = 6;
    for (int first = 0; first < kana_key_count; first += keys_drawn_per_step)
        steps.push_back([panel, first] {
            for (int i = first; *panel && i < std::min(first + keys_drawn_per_step, kana_key_count);
                 ++i)
                draw_button_beforehand((*panel)->key(i));
        });
    return steps;
}

void ReadingDrill::show_question() {
    const int n = current_entry();
    if (!prepare_entry(context.state, n)) {
        context.services.message(unusable_question_text, unusable_question_title,
                                 MessageButtons::Ok);
        return;
    }
    sentence_label->setText(context.state.shown_sentences[n]);
    place_overlay();
}

void ReadingDrill::place_overlay() {
    const int n = current_entry();
    const qint16 p = context.state.word_positions[n];
    if (p == 0 || context.state.word_lengths[n] == 0) {
        overlay_label->hide();
        return;
    }
    const float left = marked_part_left(static_cast<float>(sentence_label->x()),
                                        static_cast<float>(sentence_label->font().pointSizeF()), p);
    overlay_label->move(scaled(1.0f, left), sentence_label->y());
    show_overlay(context.state.answers_for_reading[n]);
    overlay_label->show();
    overlay_label->raise();
}

// The overlay sizes itself to its text.
void ReadingDrill::show_overlay(const QString &text) {
    overlay_label->setText(text);
    overlay_label->adjustSize();
}

void ReadingDrill::on_check_button_clicked() {
    if (checking)
        return;
    checking = true;
    if (redoing)
        grade_redo();
    else
        grade_answer();

    const QPointer<ReadingDrill> alive(this);
    pausing_ = true;
    context.services.pause(1000);
    if (!alive)
        return;
    pausing_ = false;
    if (closed_in_pause_) {
        // Closed by the menu or the close box meanwhile: the lesson is dropped.
        if (delete_after_pause_)
            deleteLater();
        return;
    }

    ++question_index;
    if (question_index >= lesson_question_count(context.state)) {
        finish_lesson();
        return;
    }
    question_number_label->setText(reading_question_caption(question_index));
    mark_label->hide();
    answer_box->show();
    sentence_label->show();
    answer_box->clear();
    answer_box->setFocus();
    show_question();
    hint_label->setText(QStringLiteral("？"));
    checking = false;
    redoing = false;
    redo_button->setEnabled(true);
}

void ReadingDrill::grade_answer() {
    const QString &reading = context.state.answers_for_writing[current_entry()];
    mark_label->clear();
    mark_label->show();
    answer_box->hide();
    sentence_label->hide();
    show_overlay(reading);
    const bool right = reading_is_right(answer_box->text(), reading);
    lesson_log.reading_checked(current_entry(), answer_box->text(), right);
    if (right) {
        mark_label->setText(QStringLiteral("○"));
        if (context.state.right_answers >= 0 && context.state.right_answers < 10)
            score_labels[context.state.right_answers]->show();
        ++context.state.right_answers;
        context.services.play_sound(QStringLiteral("seikai.wav"));
    } else {
        mark_label->setText(QStringLiteral("×"));
        context.services.play_sound(QStringLiteral("matigai.wav"));
    }
}

void ReadingDrill::grade_redo() {
    const QString &reading = context.state.answers_for_writing[current_entry()];
    mark_label->show();
    answer_box->hide();
    sentence_label->hide();
    mark_label->setText(reading_is_right(answer_box->text(), reading) ? QStringLiteral("○")
                                                                      : QStringLiteral("×"));
    show_overlay(reading);
}

void ReadingDrill::finish_lesson() {
    lesson_log.finish();
    context.navigator.open(ScreenId::ScoreScreen);
    close();
}

void ReadingDrill::on_redo_button_clicked() {
    if (checking || question_index == 0)
        return;
    redo_button->setEnabled(false);
    redoing = true;
    --question_index;
    show_question();
    answer_box->clear();
    hint_label->setText(QStringLiteral("？"));
    question_number_label->setText(redo_caption);
    answer_box->setFocus();
}

void ReadingDrill::on_clear_button_clicked() {
    if (checking)
        return;
    answer_box->clear();
    answer_box->setFocus();
}

void ReadingDrill::on_hint_label_clicked() {
    hint_label->setText(hint_text(context.state.answers_for_writing[current_entry()]));
}

void ReadingDrill::on_kana_key_clicked(int index) {
    if (checking)
        return;
    // The kana always goes to the end, wherever the caret stands.
    answer_box->setText(answer_box->text() + kana_key_caption(index));
    answer_box->setFocus();
}

void ReadingDrill::on_back_item_triggered() {
    context.navigator.open(ScreenId::CoverScreen);
    close();
}

void ReadingDrill::on_end_item_triggered() {
    context.navigator.end_program();
}

// Enter checks the answer wherever the focus is, as the screen's default button.
void ReadingDrill::keyPressEvent(QKeyEvent *event) {
    if (!press_default_button(event, check_button))
        QMainWindow::keyPressEvent(event);
}

void ReadingDrill::closeEvent(QCloseEvent *event) {
    if (pausing_ && !closed_in_pause_) {
        // The check handler still runs beneath the pause; it deletes the screen when it returns.
        closed_in_pause_ = true;
        delete_after_pause_ = testAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    QMainWindow::closeEvent(event);
}
