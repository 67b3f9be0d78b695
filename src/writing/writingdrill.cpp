/*
 * Builds and runs the writing lesson's window. The constructor creates the menus and controls,
 * wires each button and its menu twin to one handler, lays the design out at a scale fitted to the
 * display, and shows the first question from a shuffled order. Each question then goes check, ○ or
 * ×, and next. A check copies the canvas into the answer sheet and, while the handwriting check
 * item is on, grades the strokes with a judge that is opened only when first needed. The free
 * functions use the same 1016 by 720 design and fonts, so captions and the canvas image get those
 * sizes without opening a window. The score, the thickness choice and the sound setting live in
 * the shared Context state.
 */
#include "writingdrill.h"

#include "handwriting/judge.h"
#include "handwritingcheck.h"
#include "history/practice.h"
#include "problems/lessonrules.h"
#include "shell/afterpaint.h"
#include "shell/controls.h"
#include "shell/layout.h"
#include "thicknessdialog.h"
#include "writingrules.h"

#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

namespace {

// Yellow is the back of the lesson buttons and cyan the back of the tool buttons; show_verdict
// writes in blue when the check found the writing right, and in brown otherwise.
const QColor lesson_yellow(255, 255, 0);
const QColor tool_cyan(0, 255, 255);
const QColor verdict_blue(0, 0, 192);
const QColor verdict_brown(192, 64, 0);

// The face of the ○ button: a yellow smiling face.
QPixmap smiling_face() {
    // Drawn 32 by 32 to match the setIconSize calls; the mouth arc starts at 200 degrees and spans
    // 140, because Qt counts arc angles in sixteenths of a degree.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QColor(255, 230, 0));
    painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(11, 12), 2.2, 2.8);
    painter.drawEllipse(QPointF(21, 12), 2.2, 2.8);
    painter.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(8, 8, 16, 15), 200 * 16, 140 * 16);
    return pixmap;
}

// The face of the × button: a black cross.
QPixmap black_cross() {
    // The two diagonals, from (6,6) to (26,26) and from (26,6) to (6,26), cross at the centre
    // (16,16) of the transparent square; round caps soften their 5-pixel ends.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(6, 6), QPointF(26, 26));
    painter.drawLine(QPointF(26, 6), QPointF(6, 26));
    return pixmap;
}

// Top alignment is always added, whatever horizontal alignment is passed, so text sits at the top
// of the rectangle lay_out gives the label; the parent owns the label through Qt's object tree.
QLabel *label(QWidget *parent, const QColor &fore, Qt::Alignment alignment) {
    auto *result = new QLabel(parent);
    set_fore_color(result, fore);
    result->setAlignment(alignment | Qt::AlignTop);
    return result;
}

// The button has no caption yet: lay_out sets the captions, and the ○ and × buttons get icons
// instead.
QPushButton *button(QWidget *parent, const QColor &back, const QString &tooltip) {
    auto *result = new QPushButton(parent);
    set_back_color(result, back);
    result->setToolTip(tooltip);
    return result;
}

// The menus' titles, which set the menu bar's height and so the scale.
const QString lesson_menu_title = QStringLiteral("えらぶ");
const QString tools_menu_title = QStringLiteral("きのう");
const QString saved_answers_menu_title = QStringLiteral("保存した答え");

// Uses the same 1016 by 720 design size as the window itself, so that the caption sizes below
// follow the design's proportions.
float writing_drill_scale() {
    return menu_screen_scale({lesson_menu_title, tools_menu_title, saved_answers_menu_title},
                             1016.0f, 720.0f);
}

// The canvas's place in the design.
constexpr float canvas_width = 500, canvas_height = 380, canvas_left = 400, canvas_top = 180;

// Changes only the weight, keeping the family and size the control already has.
void make_bold(QWidget *control) {
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

} // namespace

// One caption per font the drill opens with. The bold 30-unit line holds the first question's
// caption plus every digit and 点 that the number and score labels can show; the others hold the
// lesson buttons (24), the tool buttons (12) and the undo button (10), as lay_out sizes them.
std::vector<Caption> writing_drill_captions() {
    const float scale = writing_drill_scale();
    const QString mincho = QStringLiteral("ＭＳ 明朝");
    return {
        {face_font(mincho, scale * 30, true),
         writing_question_caption(0) + QStringLiteral("0123456789点")},
        {face_font(mincho, scale * 24), QStringLiteral("確かめる練習する次の問題")},
        {face_font(mincho, scale * 12), QStringLiteral("線を書くけしごむ消す線の太さ線の色")},
        {face_font(mincho, scale * 10), QStringLiteral("やりなおす")},
    };
}

// A throwaway label gets the same size call and face call as sentence_label, in the same order, so
// its resulting font is the sentence's font without a drill window.
std::vector<Caption> writing_drill_lesson_captions(const SharedState &state, const QString &text) {
    // The sentence and its marked part, set as the drill sets them (lay_out, then the face).
    QLabel control;
    set_font_size(&control, writing_drill_scale() * 64);
    set_font_face(&control, state.font_name, state.font_bold, state.font_italic);
    return {{control.font(), text}};
}

// Without a primary screen nothing is prepared. The image size is the canvas's 500 by 380 design
// size scaled, which is the rectangle lay_out gives the canvas.
void prepare_writing_canvas() {
    const float scale = writing_drill_scale();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The resolution a widget on that display reports (QWidget::logicalDpiY).
    Chalkboard::prepare_image(QSize(scaled(scale, canvas_width), scaled(scale, canvas_height)),
                              qRound(screen->logicalDotsPerInchY()));
}

WritingDrill::WritingDrill(Context &context, QWidget *parent)
    : QMainWindow(parent), context_(context), lesson_log_(context) {
    setWindowTitle(QStringLiteral("ふでのもり　６年"));
    // Menus and controls must exist before connect_handlers, which connects every button and item
    // by pointer.
    create_menus();
    create_controls();
    connect_handlers();

    // Load.
    const QSize client = fill_display(this);
    // The width decides; on a wide display the height caps it, or the lesson buttons would fall
    // below the display.
    scale = scale_within(client, 1016.0f, 720.0f);
    // On a wide display the design stands in the middle.
    centre_designed_area(this, client, scale, 1016.0f, 720.0f);
    // lay_out needs the scale computed just above; it also resets the canvas and answer sheet and
    // sets the pen to the normal width.
    lay_out();
    question_index = 0;
    // The thickness dialog and pen_width read this shared choice; starting at normal_thickness
    // keeps it in step with the width lay_out just set.
    context_.state.thickness_choice = normal_thickness;
    // Nothing has been checked yet, so ○ and × stay off until the first check turns them on.
    set_grading_enabled(false);
    practised = false;
    answers_seen = false;
    question_order = shuffled_order(context_.services, lesson_question_count(context_.state));
    // The display font before prepare_question, so that marked_part_label sizes itself to its text
    // in that font.
    const SharedState &state = context_.state;
    for (QWidget *control :
         {static_cast<QWidget *>(answer_label), static_cast<QWidget *>(sentence_label),
          static_cast<QWidget *>(marked_part_label)})
        set_font_face(control, state.font_name, state.font_bold, state.font_italic);
    canvas->board().set_font_face(state.font_name, state.font_bold, state.font_italic);
    // Both this and the sentence text need question_order filled, since they read
    // current_question().
    apply_question_fonts();
    sentence_label->setText(state.sentences[current_question()]);
    prepare_question();
    // Each lesson's score starts at zero; the label stays empty until the first ○ or the next
    // question writes it.
    context_.state.right_answers = 0;
    score_label->setText(QString());
    // Reading the judge's stroke data took half of the drill's opening: it is read right after the
    // drill's first paint instead, while the pupil reads the first question, so that it is still
    // ready before the first check; the answer history is opened then too.
    after_first_paint(this, [this] {
        lesson_log_.open_history();
        // Called only for its side effect: judge() builds the judge only while the check item is
        // on. The item's state is set at the end of this constructor, so when this runs, the
        // stored setting decides whether the judge is built.
        judge();
    });
    // The answer sheet's image too: it is first needed at the first check.
    after_first_paint(this, [this] { answer_sheet->make_image(); });
    // The check's setting.
    {
        // Reading the setting is no change to store.
        const QSignalBlocker quiet(handwriting_check_item);
        // Without the blocker, setChecked would fire toggled into
        // on_handwriting_check_item_toggled, which writes the setting back and builds the judge at
        // once.
        handwriting_check_item->setChecked(handwriting_check_on(context_.services));
    }
}

WritingDrill::~WritingDrill() = default;

// Each lesson and tool item gets a button twin in connect_handlers; back, end, the two answer
// items and help have none.
void WritingDrill::create_menus() {
    lesson_menu = menuBar()->addMenu(lesson_menu_title);
    check_item = lesson_menu->addAction(QStringLiteral("たしかめる"));
    lesson_menu->addSeparator();
    right_item = lesson_menu->addAction(QStringLiteral("○"));
    wrong_item = lesson_menu->addAction(QStringLiteral("×"));
    lesson_menu->addSeparator();
    practice_item = lesson_menu->addAction(QStringLiteral("れんしゅうする"));
    lesson_menu->addSeparator();
    next_item = lesson_menu->addAction(QStringLiteral("つぎの問題"));
    lesson_menu->addSeparator();
    back_item = lesson_menu->addAction(QStringLiteral("もどる"));
    end_item = lesson_menu->addAction(QStringLiteral("おわり"));

    tools_menu = menuBar()->addMenu(tools_menu_title);
    pen_item = tools_menu->addAction(QStringLiteral("せんをかく"));
    eraser_item = tools_menu->addAction(QStringLiteral("けしごむ"));
    undo_item = tools_menu->addAction(QStringLiteral("やりなおす"));
    clear_item = tools_menu->addAction(QStringLiteral("きれいにする"));
    thickness_item = tools_menu->addAction(QStringLiteral("太さをかえる"));
    color_item = tools_menu->addAction(QStringLiteral("色をかえる"));
    tools_menu->addSeparator();
    handwriting_check_item = tools_menu->addAction(QStringLiteral("書いた字をしらべる"));
    // Checkable, so its toggled signal carries the on or off state to
    // on_handwriting_check_item_toggled, and judge() can read isChecked().
    handwriting_check_item->setCheckable(true);

    saved_answers_menu = menuBar()->addMenu(saved_answers_menu_title);
    show_answers_item = saved_answers_menu->addAction(QStringLiteral("今までの答えを出す"));
    hide_answers_item = saved_answers_menu->addAction(QStringLiteral("答えをかくす"));

    // A menu title without items that acts when clicked.
    help_item = menuBar()->addAction(QStringLiteral("使い方"));
}

void WritingDrill::create_controls() {
    // The lesson controls are children of this area. The tool buttons are children of tool_column
    // instead, so their design positions are measured inside that column.
    QWidget *central = add_designed_area(this);
    set_back_color(central, QColor(128, 255, 255));
    central->setFont(face_font(QStringLiteral("ＭＳ 明朝"), 12));

    question_number_label = label(central, QColor(0, 0, 255), Qt::AlignHCenter);
    make_bold(question_number_label);
    score_label = label(central, QColor(192, 64, 0), Qt::AlignHCenter);
    make_bold(score_label);
    sentence_label = label(central, designed_color(0x80000008u), Qt::AlignLeft);
    marked_part_label = label(central, QColor(255, 0, 0), Qt::AlignLeft);
    set_back_color(marked_part_label, QColor(255, 255, 128));
    answer_label = label(central, QColor(255, 0, 0), Qt::AlignHCenter);
    verdict_label = label(central, verdict_blue, Qt::AlignLeft);
    verdict_label->setWordWrap(true);
    set_font_face(verdict_label, QStringLiteral("ＭＳ ゴシック"), true, false);

    canvas = new Canvas(central);
    tool_column = new QWidget(central);
    set_back_color(tool_column, QColor(0, 255, 0));

    check_button = button(central, lesson_yellow, QStringLiteral("答えをたしかめます。"));
    right_button = button(central, lesson_yellow, QStringLiteral("答えが合っていたらおす。"));
    right_button->setIcon(smiling_face());
    right_button->setIconSize(QSize(32, 32));
    wrong_button = button(central, lesson_yellow, QStringLiteral("まちがえたときにおす。"));
    wrong_button->setIcon(black_cross());
    wrong_button->setIconSize(QSize(32, 32));
    practice_button =
        button(central, lesson_yellow, QStringLiteral("かんじのれんしゅうをするときにおす。"));
    next_button =
        button(central, lesson_yellow, QStringLiteral("つぎのもんだいを出すときにおす。"));

    // Parented to tool_column, so the tops lay_out gives them (10 + 40i) are relative to the
    // column's own top of 180.
    pen_button = button(tool_column, tool_cyan, QStringLiteral("せんをかく。"));
    eraser_button = button(tool_column, tool_cyan, QStringLiteral("せんをけす。"));
    undo_button = button(tool_column, tool_cyan, QStringLiteral("今かいたものをけす。"));
    clear_button = button(tool_column, tool_cyan, QStringLiteral("ぜんぶけす。"));
    thickness_button = button(tool_column, tool_cyan, QStringLiteral("せんの太さをかえる。"));
    color_button = button(tool_column, tool_cyan, QStringLiteral("せんの色をかえる。"));

    // Last, so that it lies in front of everything it covers when shown.
    answer_sheet = new AnswerSheet(chalkboard_green, central);
    // Hidden until the saved-answers item, or a Yes at the end of the lesson, shows it.
    answer_sheet->hide();
}

void WritingDrill::connect_handlers() {
    // A button and its menu item run the same handler.
    using Handler = void (WritingDrill::*)();
    // The pointer to member lets one lambda connect both signals to the same slot; the bool that
    // clicked and triggered carry is dropped, because these handlers take none.
    const auto twins = [this](QPushButton *button, QAction *item, Handler handler) {
        connect(button, &QPushButton::clicked, this, handler);
        connect(item, &QAction::triggered, this, handler);
    };
    twins(check_button, check_item, &WritingDrill::on_check_button_clicked);
    twins(right_button, right_item, &WritingDrill::on_right_button_clicked);
    twins(wrong_button, wrong_item, &WritingDrill::on_wrong_button_clicked);
    twins(practice_button, practice_item, &WritingDrill::on_practice_button_clicked);
    twins(next_button, next_item, &WritingDrill::on_next_button_clicked);
    twins(pen_button, pen_item, &WritingDrill::on_pen_button_clicked);
    twins(eraser_button, eraser_item, &WritingDrill::on_eraser_button_clicked);
    twins(undo_button, undo_item, &WritingDrill::on_undo_button_clicked);
    twins(clear_button, clear_item, &WritingDrill::on_clear_button_clicked);
    twins(thickness_button, thickness_item, &WritingDrill::on_thickness_button_clicked);
    twins(color_button, color_item, &WritingDrill::on_color_button_clicked);
    connect(back_item, &QAction::triggered, this, &WritingDrill::on_back_item_triggered);
    connect(end_item, &QAction::triggered, this, &WritingDrill::on_end_item_triggered);
    connect(show_answers_item, &QAction::triggered, this,
            &WritingDrill::on_show_answers_item_triggered);
    connect(hide_answers_item, &QAction::triggered, this,
            &WritingDrill::on_hide_answers_item_triggered);
    connect(help_item, &QAction::triggered, this, &WritingDrill::on_help_item_triggered);
    // toggled rather than triggered, so a programmatic setChecked also reaches the handler, which
    // is why the constructor blocks signals around it.
    connect(handwriting_check_item, &QAction::toggled, this,
            &WritingDrill::on_handwriting_check_item_toggled);
}

void WritingDrill::lay_out() {
    // After scale come width, height, left and top in design units, as the canvas line with its
    // named constants shows.
    place_scaled(question_number_label, scale, 300, 60, 100, 20);
    place_scaled(score_label, scale, 300, 60, 600, 20);
    place_scaled(sentence_label, scale, 900, 100, 50, 80);
    place_scaled(answer_label, scale, 400, 300, 0, 180);
    // Below the correct kanji, above the lesson buttons.
    place_scaled(verdict_label, scale, 390, 95, 5, 482);
    place_scaled(canvas, scale, canvas_width, canvas_height, canvas_left, canvas_top);
    place_scaled(tool_column, scale, 100, 380, 900, 180);
    place_scaled(answer_sheet, scale, 1000, 400, 0, 0);
    place_scaled(check_button, scale, 200, 70, 100, 580);
    place_scaled(right_button, scale, 70, 70, 330, 580);
    place_scaled(wrong_button, scale, 70, 70, 430, 580);
    place_scaled(practice_button, scale, 150, 70, 530, 580);
    place_scaled(next_button, scale, 150, 70, 700, 580);
    const std::array<QPushButton *, 6> tools{pen_button,   eraser_button,    undo_button,
                                             clear_button, thickness_button, color_button};
    // Tool i sits at top 10 + 40i: 10, 50, 90, 130, 170 and 210, each 30 high, leaving 10-unit
    // gaps inside the 380-high column.
    for (size_t i = 0; i < tools.size(); ++i)
        place_scaled(tools[i], scale, 80, 30, 10, 10 + 40 * static_cast<float>(i));
    // The canvas starts dark green with a white snapshot; the answer sheet starts empty.
    canvas->reset();
    answer_sheet->reset();

    question_number_label->setText(writing_question_caption(0));
    check_button->setText(QStringLiteral("確かめる "));
    practice_button->setText(QStringLiteral("練習する"));
    next_button->setText(QStringLiteral("次の問題"));
    pen_button->setText(QStringLiteral("線を書く"));
    eraser_button->setText(QStringLiteral("けしごむ"));
    undo_button->setText(QStringLiteral("やりなおす"));
    clear_button->setText(QStringLiteral("消す"));
    thickness_button->setText(QStringLiteral("線の太さ"));
    color_button->setText(QStringLiteral("線の色"));

    set_font_size(question_number_label, scale * 30);
    set_font_size(score_label, scale * 30);
    set_font_size(sentence_label, scale * 64);
    // The marked part uses the sentence's 64-unit size so that its text lies over the same
    // characters of the sentence.
    set_font_size(marked_part_label, scale * 64);
    set_font_size(verdict_label, scale * 16);
    for (QPushButton *lesson_button : {check_button, practice_button, next_button})
        set_font_size(lesson_button, scale * 24);
    for (QPushButton *tool : tools)
        set_font_size(tool, scale * (tool == undo_button ? 10 : 12));

    // normal_thickness is 2, inside 0 to 4, so pen_width returns a value here.
    canvas->board().set_pen_width(*pen_width(normal_thickness, scale));
}

void WritingDrill::prepare_question() {
    const SharedState &state = context_.state;
    const qint16 k = current_question();
    // A position or a length of zero means the question has no marked part; the label is hidden so
    // that the previous question's part does not stay on screen.
    if (state.word_positions[k] == 0 || state.word_lengths[k] == 0) {
        marked_part_label->hide();
        return;
    }
    marked_part_label->setText(
        marked_part_text(state.sentences[k], state.word_positions[k], state.word_lengths[k]));
    // The label fits itself to its text in its current font, which is why the constructor sets the
    // face before the first call.
    marked_part_label->adjustSize();
    // The left edge comes from the sentence's x, its point size and the word position; the label
    // shares the sentence's top.
    const float left = marked_part_left(static_cast<float>(sentence_label->x()),
                                        static_cast<float>(sentence_label->font().pointSizeF()),
                                        state.word_positions[k]);
    marked_part_label->move(scaled(1.0f, left), sentence_label->y());
    marked_part_label->show();
    // In front of the sentence, yet behind the answer sheet while that is shown.
    marked_part_label->stackUnder(answer_sheet);
}

// For a one-character answer, answer_label gets 200 units and the canvas model 280; longer answers
// get 120 and 180.
void WritingDrill::apply_question_fonts() {
    const QuestionFonts fonts =
        ::question_fonts(context_.state.answers_for_writing[current_question()]);
    set_font_size(answer_label, scale * fonts.answer);
    canvas->board().set_text_size(scale * fonts.model);
}

// A button and its menu twin are always switched together, so a step that is turned off cannot be
// reached through the menu either.
void WritingDrill::set_checking_enabled(bool enabled) {
    check_button->setEnabled(enabled);
    check_item->setEnabled(enabled);
}

void WritingDrill::set_grading_enabled(bool enabled) {
    right_button->setEnabled(enabled);
    wrong_button->setEnabled(enabled);
    right_item->setEnabled(enabled);
    wrong_item->setEnabled(enabled);
}

void WritingDrill::on_check_button_clicked() {
    answer_label->setText(context_.state.answers_for_writing[current_question()]);
    set_checking_enabled(false);
    set_grading_enabled(true);
    // The cell is picked by lesson position, not by question id, so the sheet shows the answers in
    // the order they were asked.
    canvas->board().copy_into(answer_sheet->image(), answer_cell(question_index, scale));
    answer_sheet->update();
    // Returns at once when the check is off, leaving the earlier verdict text and marks in place.
    show_verdict();
}

void WritingDrill::show_verdict() {
    const HandwritingJudge *checker = judge();
    if (!checker)
        return;
    const Chalkboard &board = canvas->board();
    // The board supplies both the strokes and whether they can be checked; the expected answer
    // comes from the current question.
    const CheckResult result =
        check_handwriting(*checker, board.strokes(), board.strokes_checkable(),
                          context_.state.answers_for_writing[current_question()]);
    set_fore_color(verdict_label, result.right ? verdict_blue : verdict_brown);
    // A two-kanji answer can have a line for each kanji, each of which may wrap: smaller, so
    // that all of it fits above the buttons.
    set_font_size(verdict_label, scale * (result.sentence.contains(u'\n') ? 13 : 16));
    verdict_label->setText(result.sentence);
    // These marks replace whatever marks the board showed before.
    canvas->board().set_marks(result.marks);
    // Kept with the pupil's grade in the answer history, so a teacher sees what the check said.
    if (!result.sentence.isEmpty())
        lesson_log_.set_handwriting_verdict(current_question(), result.sentence);
    // On screen before the click returns, so the time taken counts the painting too.
    verdict_label->repaint();
    canvas->repaint();
}

// Empties both things show_verdict writes. It is called when the check is turned off and when the
// next question comes up.
void WritingDrill::clear_verdict() {
    verdict_label->clear();
    canvas->board().set_marks({});
}

const HandwritingJudge *WritingDrill::judge() {
    // Off means null even when a judge was built earlier; that judge is kept for when the check is
    // turned back on.
    if (!handwriting_check_item->isChecked())
        return nullptr;
    if (!judge_) {
        judge_ = std::make_unique<HandwritingJudge>(stroke_file(context_));
        // A judge that cannot check is still kept and returned, so the warning is logged only
        // once.
        if (!judge_->can_check())
            qWarning().noquote() << "The handwriting check cannot work:" << judge_->problem();
    }
    return judge_.get();
}

const StrokeData *WritingDrill::stroke_data() {
    // The flag is set before loading, so a failed load is not tried again; the file comes from the
    // same stroke_file as the judge's.
    if (!stroke_data_read_) {
        stroke_data_read_ = true;
        QString error;
        stroke_data_ = StrokeData::load(stroke_file(context_), &error);
        if (!stroke_data_)
            qWarning().noquote() << "Practice shows no stroke numbers:" << error;
    }
    // The pointer refers into the optional member, so it stays valid as long as this window does.
    return stroke_data_ ? &*stroke_data_ : nullptr;
}

void WritingDrill::on_right_button_clicked() {
    set_grading_enabled(false);
    answer_label->setText(QStringLiteral("○"));
    // The third argument records whether the ○ earned points; it is false once the model has been
    // shown.
    lesson_log_.writing_graded(current_question(), true, !practised);
    // An answer written after looking at the model earns nothing.
    if (!practised) {
        if (context_.state.sound_on)
            context_.services.play_sound(QStringLiteral("seikai.wav"));
        ++context_.state.right_answers;
    }
    // Rewritten on every ○, even one that earned nothing; for example, three earned ○ show 30点.
    score_label->setText(score_text(context_.state.right_answers));
}

void WritingDrill::on_wrong_button_clicked() {
    set_grading_enabled(false);
    answer_label->setText(QStringLiteral("×"));
    // A × never changes right_answers and is logged as not earned.
    lesson_log_.writing_graded(current_question(), false, false);
    if (context_.state.sound_on)
        context_.services.play_sound(QStringLiteral("matigai.wav"));
}

void WritingDrill::on_practice_button_clicked() {
    const QString &answer = context_.state.answers_for_writing[current_question()];
    // Stroke order needs both the check item on and the stroke data readable; otherwise the plain
    // model answer is drawn.
    const StrokeData *data = handwriting_check_item->isChecked() ? stroke_data() : nullptr;
    if (data)
        canvas->board().show_stroke_order(answer, *data);
    else
        canvas->board().show_model_answer(answer);
    // From here on, a ○ for this question earns no points, until on_next_button_clicked resets the
    // flag.
    practised = true;
}

void WritingDrill::on_next_button_clicked() {
    // question_index starts at 0, so with a count of 10 the click at index 9 ends the lesson
    // instead of moving on.
    if (question_index >= lesson_question_count(context_.state) - 1) {
        end_of_lesson();
        return;
    }
    answer_label->setText(QString());
    // The board, the answer and the verdict are cleared before the index moves, so nothing of the
    // old question stays.
    canvas->board().clear();
    clear_verdict();
    practised = false;
    ++question_index;
    // Called after the increment so that the sizes fit the new answer.
    apply_question_fonts();
    question_number_label->setText(writing_question_caption(question_index));
    sentence_label->setText(context_.state.sentences[current_question()]);
    prepare_question();
    score_label->setText(score_text(context_.state.right_answers));
    set_checking_enabled(true);
    // A grading belongs to the check of its own question, so it cannot carry over.
    set_grading_enabled(false);
}

void WritingDrill::end_of_lesson() {
    // The first time, the pupil may choose to see the answer sheet instead. With answers_seen set,
    // the next click on 次の問題 skips the question and goes on to the score; a No goes there at once.
    if (!answers_seen) {
        const MessageAnswer answer =
            context_.services.message(QStringLiteral("今までの答えを見ますか"),
                                      QStringLiteral("おわりです"), MessageButtons::YesNo);
        if (answer == MessageAnswer::Yes) {
            answers_seen = true;
            on_show_answers_item_triggered();
            return;
        }
    }
    // The log is finished and the score screen opened before this window closes.
    lesson_log_.finish();
    context_.navigator.open(ScreenId::ScoreScreen);
    close();
}

void WritingDrill::on_back_item_triggered() {
    context_.navigator.open(ScreenId::CoverScreen);
    close();
}

void WritingDrill::on_end_item_triggered() {
    context_.navigator.end_program();
}

void WritingDrill::on_pen_button_clicked() {
    canvas->board().pen();
}

void WritingDrill::on_eraser_button_clicked() {
    canvas->board().eraser();
}

// Undo goes back to the snapshot the board keeps, rather than stepping through a history.
void WritingDrill::on_undo_button_clicked() {
    canvas->board().undo();
}

void WritingDrill::on_clear_button_clicked() {
    canvas->board().clear();
}

void WritingDrill::on_thickness_button_clicked() {
    ThicknessDialog dialog(context_, this);
    // The modal dialog writes the chosen index into the shared thickness_choice. The width is
    // taken from it after exec returns, whatever way the dialog closed, and a choice outside 0 to
    // 4 leaves the pen unchanged; choice 4, for example, has a design width of 20 before scaling.
    dialog.exec();
    if (const std::optional<qint16> width = pen_width(context_.state.thickness_choice, scale))
        canvas->board().set_pen_width(*width);
}

void WritingDrill::on_color_button_clicked() {
    // A cancelled chooser leaves the pen as it was.
    if (const std::optional<QColor> color = context_.services.choose_color())
        canvas->board().set_pen_color(*color);
}

void WritingDrill::on_handwriting_check_item_toggled(bool on) {
    // The setting is stored first. Turning the check on builds the judge now rather than at the
    // next check; turning it off clears any verdict shown, while stroke data already read is kept.
    store_handwriting_check(context_.services, on);
    if (on)
        judge();
    else
        clear_verdict();
}

void WritingDrill::on_show_answers_item_triggered() {
    answer_sheet->show();
    // raise also puts the sheet in front of the marked part label, which prepare_question stacked
    // just under it.
    answer_sheet->raise();
}

void WritingDrill::on_hide_answers_item_triggered() {
    answer_sheet->hide();
}

void WritingDrill::on_help_item_triggered() {
    context_.services.message(QStringLiteral("カタカナの部分を漢字になおします。\r"
                                             "漢字をかいたら「たしかめる」をおします。\r"
                                             "漢字が合っているかどうかは、自分でやります。"),
                              QStringLiteral("このソフトの使い方"), MessageButtons::Ok);
}
