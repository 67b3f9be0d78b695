#include "scorescreen.h"

#include "gradebookdialog.h"
#include "history/practice.h"
#include "shell/afterpaint.h"
#include "shell/controls.h"
#include "shell/idlesteps.h"
#include "shell/layout.h"
#include "shell/svgimage.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {

const QString gothic = QStringLiteral("ＭＳ ゴシック");

// The picture's natural size; it is drawn at the top-left corner and never stretched.
constexpr QSize picture_size(375, 268);

QPixmap draw_fruit_plate() {
    return QPixmap::fromImage(draw_svg(QStringLiteral(":/results/fruitplate.svg"), picture_size));
}

// Drawn once: it took a sixth of each score screen's opening. The screen shows it, so it holds
// these pixels anyway while it is open. Kept to the program's end, past the application object.
const QPixmap &fruit_plate() {
    static const QPixmap *drawn = new QPixmap(draw_fruit_plate());
    return *drawn;
}

} // namespace

std::vector<IdleStep> score_screen_preparation() {
    std::vector<IdleStep> steps{[] { fruit_plate(); }};
    const std::vector<Caption> captions = score_screen_captions();
    for (IdleStep &step : glyph_warm_up_steps(captions))
        steps.push_back(std::move(step));
    return with_glyphs_at_other_places(std::move(steps), captions);
}

std::vector<Caption> score_screen_captions() {
    // The screen has no menu bar: its client area is the display. Sizes as the opening sets them.
    const int H = display_geometry().height();
    return {
        {face_font(gothic, 14 * H / 569),
         QStringLiteral("もういちどするちがうもんだいをするおわりにするまちがえた問題だけ")},
        {face_font(gothic, 60 * H / 579), QStringLiteral("あなたのとくてんは")},
        {face_font(gothic, 120 * H / 579, true), QStringLiteral("0123456789")},
        {face_font(gothic, 40 * H / 579), QStringLiteral("てん")},
    };
}

namespace {

QPushButton *graphical_button(const QString &caption, quint32 back, qreal points, bool bold,
                              QWidget *parent) {
    auto *button = new QPushButton(caption, parent);
    set_back_color(button, designed_color(back));
    button->setFont(face_font(gothic, points, bold));
    button->setAutoDefault(true); // Enter presses the button that has the focus
    return button;
}

QLabel *transparent_label(quint32 fore, bool bold, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(face_font(gothic, 13.5, bold));
    set_fore_color(label, designed_color(fore));
    return label;
}

// What the score screen says of a lesson that the grade book could not record.
QString record_note(GradeBookDialog::LessonRecord record) {
    switch (record) {
    case GradeBookDialog::LessonRecord::BookUnreadable:
        return QStringLiteral(
            "せいせきのファイルが読めないので、このせいせきは記録されていません。");
    case GradeBookDialog::LessonRecord::BookFull:
        return QStringLiteral("せいせきがいっぱいなので、このせいせきは記録されていません。");
    case GradeBookDialog::LessonRecord::NotSaved:
        return QStringLiteral("せいせきを保存できなかったので、このせいせきは記録されていません。");
    case GradeBookDialog::LessonRecord::NotPending:
    case GradeBookDialog::LessonRecord::Recorded:
        break;
    }
    return {};
}

// A place given in units of the client area, at whole pixels.
qint16 px(float n) {
    return scaled(1.0f, n);
}

} // namespace

ScoreScreen::ScoreScreen(Context &context, QWidget *parent)
    : QMainWindow(parent), context_(context) {
    setWindowTitle(QStringLiteral("ふでまる　得点"));
    QWidget *client = add_designed_area(this);
    set_back_color(client, designed_color(0x80000005));
    set_fore_color(client, designed_color(0x80000008));

    picture = new QLabel(client);
    picture->setPixmap(fruit_plate());
    picture->setGeometry(QRect(QPoint(0, 0), picture_size));
    your_score_label = transparent_label(0x00FF0000, false, client);
    score_label = transparent_label(0x000000FF, true, client);
    points_label = transparent_label(0x0000FF00, false, client);
    record_note_label = transparent_label(0x000000FF, true, client);
    record_note_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    record_note_label->setWordWrap(true);
    record_note_label->hide();
    grade_book_button =
        graphical_button(QStringLiteral("せいせきを見る"), 0x00FFFF00, 13.5, true, client);
    grade_book_button->setDefault(true);
    again_button =
        graphical_button(QStringLiteral("もういちどする"), 0x0000FFFF, 24, false, client);
    other_problems_button =
        graphical_button(QStringLiteral("ちがうもんだいをする"), 0x0000FF00, 24, false, client);
    end_button = graphical_button(QStringLiteral("おわりにする"), 0x00FF00FF, 24, false, client);
    practice_button =
        graphical_button(QStringLiteral("まちがえた問題だけ"), 0x0080C0FF, 24, false, client);
    practice_label = transparent_label(0x000000FF, true, client);
    practice_label->hide();

    connect(grade_book_button, &QPushButton::clicked, this,
            &ScoreScreen::on_grade_book_button_clicked);
    connect(again_button, &QPushButton::clicked, this, &ScoreScreen::on_again_button_clicked);
    connect(other_problems_button, &QPushButton::clicked, this,
            &ScoreScreen::on_other_problems_button_clicked);
    connect(end_button, &QPushButton::clicked, this, &ScoreScreen::on_end_button_clicked);
    connect(practice_button, &QPushButton::clicked, this, &ScoreScreen::on_practice_button_clicked);

    // Opening, in order.
    const QSize area = fill_display(this);
    // The places follow the display's height and right edge as on a 4:3 display; a wider display
    // gets that 4:3 area in its middle.
    const float scale = scale_within(area, 4.0f, 3.0f);
    centre_designed_area(this, area, scale, 4.0f, 3.0f);
    const int H = area.height();
    const int W = designed_area_rect(area, scale, 4.0f, 3.0f).width();
    const int u = H / 5;
    const int v = u / 5;
    your_score_label->setGeometry(0, 0, W, u);
    score_label->setGeometry(2 * u, u, 2 * u, 2 * u);
    points_label->setGeometry(4 * u, 2 * u, u, 3 * v);
    // Below the score, left of the buttons.
    place(record_note_label, qint16(W - 2 * u - v), qint16(u), qint16(v), px(3.75f * u));
    place(grade_book_button, qint16(2 * u), px(0.25f * u), qint16(W - 2 * u), px(3.75f * u));
    place(again_button, qint16(2 * u), px(0.25f * u), qint16(W - 2 * u), px(4.0f * u));
    place(other_problems_button, qint16(2 * u), px(0.25f * u), qint16(W - 2 * u), px(4.25f * u));
    place(end_button, qint16(2 * u), px(0.25f * u), qint16(W - 2 * u), px(4.5f * u));
    place(practice_button, qint16(2 * u), px(0.25f * u), qint16(W - 2 * u), px(3.5f * u));
    practice_label->setGeometry(0, qRound(3.5 * u), W - 2 * u, u);

    for (QWidget *control : std::initializer_list<QWidget *>{
             again_button, other_problems_button, end_button, practice_button, record_note_label})
        set_font_size(control, 14 * H / 569);
    set_font_size(practice_label, 40 * H / 579);
    set_font_size(your_score_label, 60 * H / 579);
    set_font_size(score_label, 120 * H / 579);
    set_font_size(points_label, 40 * H / 579);
    for (QPushButton *button : {again_button, other_problems_button, end_button, practice_button})
        button->resize(button->width(), grade_book_button->height());

    your_score_label->setText(QStringLiteral("あなたのとくてんは"));
    score_label->setText(QString::number(context_.state.right_answers * 10));
    points_label->setText(QStringLiteral("てん"));
    practice_button->setEnabled(missed_count(context_.state) > 0);
    if (context_.state.practice_lesson)
        show_practice_result();

    // A practice lesson is kept in the answer history only, never in the grade book.
    context_.state.record_pending = !context_.state.practice_lesson;
    grade_book_button->hide();
    record_note_label->hide();
    if (context_.state.grade_book_in_use) {
        grade_book_button->show();
        lesson_to_record_ = context_.state.record_pending;
    }
    if (!lesson_to_record_)
        context_.state.record_pending = false;
    // Loading the grade book, which records the lesson, took as long as the rest of the opening:
    // it loads right after the score is on the display, or before anything the pupil does here.
    after_first_paint(this, [this] {
        record_lesson();
        // The grade book that took the lesson is drawn once off the display, in the next turn:
        // its first paint loaded the fonts of its table and chart and drew their glyphs, a third
        // of its opening.
        if (grade_book_) {
            const QPointer<GradeBookDialog> book = grade_book_;
            run_in_idle_steps(this, {[book] {
                                  if (book && !book->isVisible())
                                      draw_off_display(book);
                              }});
        }
        // Most lessons end on the cover.
        context_.navigator.prepare(ScreenId::CoverScreen, this);
    });
}

void ScoreScreen::record_lesson() {
    if (!lesson_to_record_)
        return;
    lesson_to_record_ = false;
    grade_book_ = new GradeBookDialog(context_, this);
    grade_book_->setAttribute(Qt::WA_DeleteOnClose);
    context_.state.record_pending = false;
    // The score stays shown; the note tells that the book does not hold it.
    const QString note = record_note(grade_book_->lesson_record_outcome());
    record_note_label->setText(note);
    record_note_label->setVisible(!note.isEmpty());
}

void ScoreScreen::show_practice_result() {
    // Every question of a practice lesson was missed before: the right ones are now right.
    const int asked = lesson_question_count(context_.state);
    const int right = context_.state.right_answers;
    your_score_label->setText(QStringLiteral("まちがえた%1もんのうち").arg(asked));
    // A longer line than "あなたのとくてんは": made smaller where it would not fit the width.
    const qreal advance =
        QFontMetricsF(your_score_label->font()).horizontalAdvance(your_score_label->text());
    if (advance > your_score_label->width())
        set_font_size(your_score_label, your_score_label->font().pointSizeF() *
                                            your_score_label->width() / advance * 0.95);
    score_label->setText(QString::number(right));
    points_label->setText(QStringLiteral("もん"));
    practice_label->setText(right == asked ? QStringLiteral("ぜんぶできたよ！")
                            : right > 0    ? QStringLiteral("できたよ！")
                                           : QStringLiteral("もういちどやってみよう"));
    practice_label->show();
}

void ScoreScreen::close_grade_book() {
    if (grade_book_)
        grade_book_->close();
    grade_book_ = nullptr;
}

void ScoreScreen::closeEvent(QCloseEvent *event) {
    record_lesson();
    close_grade_book();
    QMainWindow::closeEvent(event);
}

void ScoreScreen::keyPressEvent(QKeyEvent *event) {
    // Enter that no button has taken presses "せいせきを見る" while it is shown.
    if (!press_default_button(event, grade_book_button))
        QMainWindow::keyPressEvent(event);
}

void ScoreScreen::on_grade_book_button_clicked() {
    record_lesson();
    // The book shown once is closed with it; shown again it is read anew and appends nothing.
    if (!grade_book_) {
        grade_book_ = new GradeBookDialog(context_, this);
        grade_book_->setAttribute(Qt::WA_DeleteOnClose);
    }
    grade_book_->exec();
    close_grade_book();
    // The grade book's にがてな漢字 prepared a practice lesson.
    if (take_waiting_lesson(context_.state))
        on_again_button_clicked();
}

void ScoreScreen::on_again_button_clicked() {
    record_lesson();
    context_.navigator.open(context_.state.writing_mode ? ScreenId::WritingDrill
                                                        : ScreenId::ReadingDrill);
    close_grade_book();
    close();
}

void ScoreScreen::on_other_problems_button_clicked() {
    record_lesson();
    context_.navigator.open(ScreenId::CoverScreen);
    close_grade_book();
    close();
}

void ScoreScreen::on_practice_button_clicked() {
    keep_missed_questions(context_.state);
    on_again_button_clicked();
}

void ScoreScreen::on_end_button_clicked() {
    record_lesson();
    close_grade_book();
    context_.navigator.end_program();
}
