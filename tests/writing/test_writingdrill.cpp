/*
 * Drives the writing drill screen through its lesson with Qt Test, starting from a prepared
 * program folder that holds ten problems and a copy of the stroke file. Each test gets a fresh
 * folder from init and opens the screen with open(). It then acts through buttons, menu actions
 * and simulated pen strokes. Afterwards it checks labels, the canvas image, the answer sheet, and
 * what the folder's fake services and navigator recorded. The helpers compute the writing square,
 * count mark-coloured pixels, build an empty canvas image and list any controls drawn over the
 * answer sheet. cleanup releases the screen before the folder it was opened on.
 */
#include "captioncheck.h"
#include "programfolder.h"
#include "shell/layout.h"
#include "strokes.h"
#include "writing/thicknessdialog.h"
#include "writing/writingdrill.h"
#include "writing/writingrules.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// One problem as init loads it into the shared state: the kana sentence, the kanji answer, and
// where the marked part starts and how long it is.
struct Problem {
    const char *sentence;
    const char *answer;
    // Counted from 1 over the sentence's characters. In marked_part, a 0 here or in length leaves
    // the marked part hidden.
    qint16 position;
    qint16 length;
};

// With the fake's random draws all 0 the lesson asks problems 0, 2, 3, ..., 9 and then 1.
const Problem problems[10] = {
    {"かわであそぶ", "川", 1, 2},     {"すなはまであそぶ", "砂浜", 1, 4},
    {"なまたまごをわる", "卵", 3, 3}, {"せなかをかく", "背中", 1, 3},
    {"はいいろのくも", "灰", 1, 2},   {"ほねをおる", "骨", 1, 2},
    {"まどをあける", "窓", 1, 2},     {"いずみのみず", "泉", 1, 3},
    {"こくもつのたね", "穀物", 1, 4}, {"たからものをさがす", "宝物", 1, 4},
};
// The index of the problem asked at each step, following the comment above. order[1] is 2, so the
// second question shows なまたまごをわる with its marked part たまご (position 3, length 3).
const std::array<qint16, 10> order{0, 2, 3, 4, 5, 6, 7, 8, 9, 1};

// 川 as a pupil writes it, its three strokes in a unit box.
const QList<QList<QPointF>> river{{{0.30, 0.12}, {0.30, 0.40}, {0.27, 0.65}, {0.18, 0.88}},
                                  {{0.52, 0.25}, {0.52, 0.50}, {0.52, 0.72}},
                                  {{0.80, 0.08}, {0.80, 0.50}, {0.81, 0.92}}};

// The strokes of 川 in the order given, "-2" for the second stroke drawn from its end.
QList<QList<QPointF>> river_written(const QString &order) {
    // Strokes come out in the order the numbers are written, so "1 3 2" gives river[0], river[2],
    // river[1].
    QList<QList<QPointF>> strokes;
    // SkipEmptyParts makes an empty string produce no strokes, which the "nothing written" verdict
    // case needs.
    for (const QString &number : order.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The absolute value makes "-2" and "2" pick the same stroke, river[1]. Each number must
        // be 1 to 3, in either sign.
        QList<QPointF> one = river[std::abs(number.toInt()) - 1];
        // A leading minus reverses the copied point list, so that stroke runs from its end back to
        // its start.
        if (number.startsWith(QLatin1Char('-')))
            std::reverse(one.begin(), one.end());
        strokes.append(one);
    }
    return strokes;
}

} // namespace

// Qt Test fixture: each private slot is a test or its _data table. init runs before each test and
// cleanup after it.
class TestWritingDrill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once for the whole run: it fixes the widget style and substitutes font faces before any
    // screen is built.
    void initTestCase();
    void init();
    void cleanup();
    void load_shows_the_first_question();
    void captions_prepared_for_the_first_paint();
    void marked_part_data();
    void marked_part();
    void question_fonts_data();
    void question_fonts();
    void next_counts_the_questions_and_ends_grading();
    void grading_data();
    void grading();
    void ten_right_answers_give_100();
    void end_question_is_asked_once_data();
    void end_question_is_asked_once();
    void answer_sheet_keeps_each_canvas_as_checked();
    void answer_sheet_stays_in_front_until_closed();
    void undo_brings_back_the_last_press_data();
    void undo_brings_back_the_last_press();
    void pen_tools_reach_the_canvas();
    void thickness_dialog_sets_the_pen_width_data();
    void thickness_dialog_sets_the_pen_width();
    void colour_chooser_data();
    void colour_chooser();
    void help_and_leaving();
    void handwriting_verdict_data();
    void handwriting_verdict();
    void next_question_clears_the_verdict();
    void two_kanji_verdict_fits_its_label();
    void check_setting_data();
    void check_setting();
    void check_item_is_kept_per_user();
    void practice_shows_the_stroke_order_data();
    void practice_shows_the_stroke_order();
    void without_stroke_data_the_check_stays_silent();
    void stroke_data_is_read_beside_the_starter_sets();

private:
    // Builds the screen from the folder's context. State a test wants the screen to read must be
    // set before this call.
    void open();
    // The square the tests write a kanji in: the middle of the canvas.
    QRectF writing_box() const;
    // Counts canvas pixels that are exactly mark_orange in a grab of the canvas.
    int orange_pixels() const;
    // The drawing surface behind the canvas widget: pen, font, image, undo snapshot and stroke
    // marks.
    Chalkboard &board() { return screen->canvas->board(); }
    void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The image a fresh or cleared canvas is compared with.
    QImage plain_canvas() const;
    // Names the visible controls that show through the answer sheet where they overlap it. Tests
    // expect this list to be empty.
    QStringList controls_in_front_of_the_sheet() const;

    // Replaced in init for every test. It owns the shared state, the fake services and the
    // navigator the screen reports to.
    std::unique_ptr<ProgramFolder> folder;
    // Stays null until open(). Tests that edit state first depend on the screen not existing yet.
    std::unique_ptr<WritingDrill> screen;
};

void TestWritingDrill::initTestCase() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    substitute_font_faces();
}

// Loads the ten problems in problem order. It sets thickness_choice 4 and right_answers 7, which
// opening is expected to reset to 2 and 0. It also copies the stroke file into the folder.
void TestWritingDrill::init() {
    folder = std::make_unique<ProgramFolder>();
    SharedState &state = folder->state;
    // The ten problems occupy indexes 0 to 9.
    state.last_index = 9;
    for (int i = 0; i < 10; ++i) {
        state.sentences[i] = QString::fromUtf8(problems[i].sentence);
        state.answers_for_writing[i] = QString::fromUtf8(problems[i].answer);
        state.word_positions[i] = problems[i].position;
        state.word_lengths[i] = problems[i].length;
    }
    state.writing_mode = true;
    state.sound_on = true;
    // This face name is also given to the expected boards in the practice tests, so their images
    // match.
    state.font_name = QStringLiteral("ＭＳ 明朝");
    state.thickness_choice = 4;
    state.right_answers = 7;
    // A failed copy fails the test. Every test therefore starts with stroke data in the program
    // folder, unless it removes or moves the file itself.
    QVERIFY(QFile::copy(QStringLiteral(STROKE_FILE),
                        folder->path(QStringLiteral("kanji-strokes.txt"))));
}

void TestWritingDrill::cleanup() {
    // The screen goes first, then the folder whose context it was built from.
    screen.reset();
    folder.reset();
}

void TestWritingDrill::open() {
    screen = std::make_unique<WritingDrill>(folder->context);
    screen->show();
    // Waiting for exposure makes geometry, grabs and childAt reflect a shown, laid-out window.
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
}

QRectF TestWritingDrill::writing_box() const {
    // Worked example: a 500 by 380 canvas gives side 304 and the square from (98, 38) to (402,
    // 342), centred on (250, 190).
    const QRectF area = screen->canvas->rect();
    const qreal side = std::min(area.width(), area.height()) * 0.8;
    return QRectF(area.center() - QPointF(side, side) / 2, QSizeF(side, side));
}

int TestWritingDrill::orange_pixels() const {
    // The grab is the widget as painted, so marks drawn over the board image are counted too.
    const QImage shown = screen->canvas->grab().toImage();
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            count += shown.pixelColor(x, y) == mark_orange;
    return count;
}

QImage TestWritingDrill::plain_canvas() const {
    QImage image(screen->canvas->size(), QImage::Format_RGB32);
    // A plain green image of the canvas size stands for a board with nothing written on it.
    image.fill(chalkboard_green);
    return image;
}

void TestWritingDrill::captions_prepared_for_the_first_paint() {
    open();
    const std::vector<Caption> captions = writing_drill_captions();
    // Each control must have a caption entry prepared with exactly the text it shows at its first
    // paint.
    const auto prepared = [&captions](const QWidget *control, const QString &text) {
        return caption_prepared(captions, control, text);
    };
    QVERIFY(prepared(screen->question_number_label, screen->question_number_label->text()));
    QVERIFY(prepared(screen->score_label, QStringLiteral("100点")));
    for (QPushButton *button :
         {screen->check_button, screen->practice_button, screen->next_button, screen->pen_button,
          screen->eraser_button, screen->undo_button, screen->clear_button,
          screen->thickness_button, screen->color_button})
        QVERIFY2(prepared(button, button->text().trimmed()), qPrintable(button->text()));
}

void TestWritingDrill::load_shows_the_first_question() {
    open();
    // Opening resets the two values init set, seeds the random draws once, and computes the scale
    // that fits the 1016 by 720 design into the central widget.
    const float scale = screen->scale;
    QCOMPARE(scale, scale_within(screen->centralWidget()->size(), 1016, 720));
    QCOMPARE(folder->services.seeds, 1);
    QCOMPARE(folder->state.right_answers, 0);
    QCOMPARE(folder->state.thickness_choice, 2);

    QCOMPARE(screen->windowTitle(), "ふでのもり　６年");
    // The first number uses full-width spaces. Later questions expect ASCII spaces, as in
    // next_counts_the_questions_and_ends_grading.
    QCOMPARE(screen->question_number_label->text(), "第　1　問");
    QCOMPARE(screen->score_label->text(), "");
    QCOMPARE(screen->answer_label->text(), "");
    QCOMPARE(screen->sentence_label->text(), "かわであそぶ");
    // The trailing space is part of the expected text.
    QCOMPARE(screen->check_button->text(), "確かめる ");
    QCOMPARE(screen->practice_button->text(), "練習する");
    QCOMPARE(screen->next_button->text(), "次の問題");
    QCOMPARE(screen->undo_button->text(), "やりなおす");
    QCOMPARE(screen->right_button->toolTip(), "答えが合っていたらおす。");
    QVERIFY(!screen->right_button->icon().isNull());
    QVERIFY(!screen->wrong_button->icon().isNull());
    // Only checking, practice and next are usable at first. Grading waits for a check, and the
    // answer sheet starts hidden.
    for (QPushButton *enabled :
         {screen->check_button, screen->practice_button, screen->next_button})
        QVERIFY(enabled->isEnabled());
    QVERIFY(screen->check_item->isEnabled());
    QVERIFY(!screen->right_button->isEnabled());
    QVERIFY(!screen->wrong_button->isEnabled());
    QVERIFY(!screen->right_item->isEnabled());
    QVERIFY(!screen->wrong_item->isEnabled());
    QVERIFY(!screen->answer_sheet->isVisible());

    // Takes width, height, left, top in design units and returns pixels through scaled. This
    // argument order differs from QRect's.
    const auto design = [scale](int width, int height, int left, int top) {
        return QRect(scaled(scale, left), scaled(scale, top), scaled(scale, width),
                     scaled(scale, height));
    };
    QCOMPARE(screen->sentence_label->geometry(), design(900, 100, 50, 80));
    QCOMPARE(screen->canvas->geometry(), design(500, 380, 400, 180));
    QCOMPARE(screen->answer_sheet->geometry(), design(1000, 400, 0, 0));
    QCOMPARE(screen->next_button->geometry(), design(150, 70, 700, 580));
    QCOMPARE(screen->color_button->geometry(), design(80, 30, 10, 210));
    // Fonts grow by the same factor: the sentence is 64 points at scale 1, and the undo button is
    // 10.
    QCOMPARE(screen->sentence_label->font().pointSizeF(), qreal(scale * 64));
    QCOMPARE(screen->undo_button->font().pointSizeF(), qreal(scale * 10));
    // The chosen face, by the IPA face that serves it.
    QCOMPARE(screen->sentence_label->font().family(), QStringLiteral("IPAMincho"));
    QCOMPARE(board().font().family(), QStringLiteral("IPAMincho"));

    // A fresh board equals the plain green image, while its undo snapshot reads white at the
    // corner.
    QCOMPARE(board().image(), plain_canvas());
    QCOMPARE(board().snapshot().pixelColor(0, 0), chalk_white);
    QCOMPARE(board().pen_color(), chalk_white);
    // With thickness_choice at 2 after opening, the pen is 10 design units wide.
    QCOMPARE(board().pen_width(), scaled(scale, 10));
    // The sheet's image matches the sheet widget's size and starts green.
    QCOMPARE(screen->answer_sheet->image().size(), screen->answer_sheet->size());
    QCOMPARE(screen->answer_sheet->image().pixelColor(0, 0), chalkboard_green);
}

// Over かわであそぶ: (1, 2) gives かわ, and (3, 3) gives であそ. A run past the end is cut at the sixth
// character, so (5, 4) gives そぶ. A zero in either column hides the label.
void TestWritingDrill::marked_part_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("marked");
    QTest::newRow("at the start") << 1 << 2 << "かわ";
    QTest::newRow("at character 3") << 3 << 3 << "であそ";
    QTest::newRow("past the end of the sentence") << 5 << 4 << "そぶ";
    QTest::newRow("no position") << 0 << 2 << "";
    QTest::newRow("no length") << 1 << 0 << "";
}

void TestWritingDrill::marked_part() {
    QFETCH(int, position);
    QFETCH(int, length);
    QFETCH(QString, marked);
    // Problem 0 is the first one asked, so these values are what opening shows.
    folder->state.word_positions[0] = qint16(position);
    folder->state.word_lengths[0] = qint16(length);
    open();
    QLabel *marked_part_label = screen->marked_part_label;
    QCOMPARE(marked_part_label->isVisible(), !marked.isEmpty());
    // A hidden label has no position or style worth checking.
    if (marked.isEmpty())
        return;
    QCOMPARE(marked_part_label->text(), marked);
    // Each character is taken as 1.32 times the scaled 64-point size. At scale 1 and position 3,
    // the label starts 2 × 84.48 = 168.96 pixels right of the sentence label.
    const float left =
        float(screen->sentence_label->x()) + screen->scale * 64 * 1.32f * float(position - 1);
    // The float offset becomes integer pixels through scaled with factor 1.
    QCOMPARE(marked_part_label->pos(), QPoint(scaled(1.0f, left), screen->sentence_label->y()));
    QCOMPARE(marked_part_label->font().pointSizeF(), qreal(screen->scale * 64));
    QVERIFY(marked_part_label->width() >=
            marked_part_label->fontMetrics().horizontalAdvance(marked));
    // Narrower than half the sentence, so it stays a cover for the marked kana only.
    QVERIFY(marked_part_label->width() < screen->sentence_label->width() / 2);
    QCOMPARE(marked_part_label->palette().color(QPalette::Window), QColor(255, 255, 128));
    // In front of the sentence, covering its kana.
    const QPoint inside = marked_part_label->geometry().center();
    QCOMPARE(screen->centralWidget()->childAt(inside), marked_part_label);
}

void TestWritingDrill::question_fonts_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<float>("answer_size");
    QTest::addColumn<float>("model");
    // One kanji gets the larger sizes: answer label 200 against 120, model 280 against 180, each
    // multiplied by the scale.
    QTest::newRow("one kanji") << "川" << 200.0f << 280.0f;
    QTest::newRow("two kanji") << "河川" << 120.0f << 180.0f;
}

void TestWritingDrill::question_fonts() {
    QFETCH(QString, answer);
    QFETCH(float, answer_size);
    QFETCH(float, model);
    folder->state.answers_for_writing[0] = answer;
    open();
    QCOMPARE(screen->answer_label->font().pointSizeF(), qreal(screen->scale * answer_size));
    QCOMPARE(board().font().pointSizeF(), qreal(screen->scale * model));
    // Checking reveals the answer in the label sized above.
    click(screen->check_button);
    QCOMPARE(screen->answer_label->text(), answer);
}

void TestWritingDrill::next_counts_the_questions_and_ends_grading() {
    open();
    // Some writing on the canvas before the check.
    stroke(screen->canvas, {{10, 10}, {90, 90}});
    click(screen->check_button);
    // After a check, grading opens and the check menu item closes until the next question.
    QVERIFY(screen->right_button->isEnabled());
    QVERIFY(!screen->check_item->isEnabled());

    click(screen->next_button);
    QCOMPARE(screen->question_number_label->text(), "第 2 問");
    QCOMPARE(screen->sentence_label->text(), folder->state.sentences[order[1]]);
    // Question 2 is problem 2, whose marked part is characters 3 to 5 of なまたまごをわる.
    QCOMPARE(screen->marked_part_label->text(), "たまご");
    // After a step without grading the score reads 0点, while before any step it is empty.
    QCOMPARE(screen->score_label->text(), "0点");
    QCOMPARE(screen->answer_label->text(), "");
    // The next question starts on a blank board, with checking open again and grading closed.
    QCOMPARE(board().image(), plain_canvas());
    QVERIFY(screen->check_button->isEnabled());
    QVERIFY(screen->check_item->isEnabled());
    for (QPushButton *grading : {screen->right_button, screen->wrong_button})
        QVERIFY(!grading->isEnabled());
    QVERIFY(!screen->right_item->isEnabled());
    QVERIFY(!screen->wrong_item->isEnabled());

    // Steps to questions 3 through 10 use the menu action instead of the button.
    for (int p = 2; p < 10; ++p) {
        screen->next_item->trigger();
        QCOMPARE(screen->question_number_label->text(), QStringLiteral("第 %1 問").arg(p + 1));
        QCOMPARE(screen->sentence_label->text(), folder->state.sentences[order[p]]);
    }
    // Reaching question 10 neither asks the end message nor leaves the screen. That happens only
    // on the press after it.
    QVERIFY(folder->navigator.opened.isEmpty());
    QVERIFY(folder->services.messages.isEmpty());
}

void TestWritingDrill::grading_data() {
    QTest::addColumn<bool>("sound_on");
    QTest::addColumn<bool>("practice");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<int>("right_answers");
    QTest::addColumn<QString>("score");

    // Practice before a check withholds the point and the right sound, but not the wrong sound.
    // Sound off silences both. A × leaves the score label empty, while a ○ after practice shows
    // 0点.
    QTest::newRow("○") << true << false << true << QStringList{"seikai.wav"} << 1 << "10点";
    QTest::newRow("○ sound off") << false << false << true << QStringList{} << 1 << "10点";
    QTest::newRow("○ after practice") << true << true << true << QStringList{} << 0 << "0点";
    QTest::newRow("×") << true << false << false << QStringList{"matigai.wav"} << 0 << "";
    QTest::newRow("× after practice")
        << true << true << false << QStringList{"matigai.wav"} << 0 << "";
    QTest::newRow("× after practice, sound off")
        << false << true << false << QStringList{} << 0 << "";
}

void TestWritingDrill::grading() {
    QFETCH(bool, sound_on);
    QFETCH(bool, practice);
    QFETCH(bool, right);
    folder->state.sound_on = sound_on;
    open();
    // Practice is pressed before the check, as a pupil would to see the model.
    if (practice)
        click(screen->practice_button);
    click(screen->check_button);
    QCOMPARE(screen->answer_label->text(), "川");
    // The button picks the grading this row wants.
    click(right ? screen->right_button : screen->wrong_button);

    // After grading, the answer label shows the mark instead of the kanji.
    QCOMPARE(screen->answer_label->text(), right ? "○" : "×");
    // QTEST compares with the row's column of the same name.
    QTEST(folder->services.sounds, "sounds");
    QTEST(int(folder->state.right_answers), "right_answers");
    QTEST(screen->score_label->text(), "score");
    // One check allows one grading.
    QVERIFY(!screen->right_button->isEnabled());
    QVERIFY(!screen->wrong_button->isEnabled());
    QVERIFY(!screen->right_item->isEnabled());
    QVERIFY(!screen->wrong_item->isEnabled());
    QVERIFY(!screen->check_button->isEnabled());
}

void TestWritingDrill::ten_right_answers_give_100() {
    open();
    for (int p = 0; p < 10; ++p) {
        if (p > 0)
            click(screen->next_button);
        click(screen->check_button);
        // Odd steps grade through the menu item and even steps through the button, so both paths
        // add to the count.
        if (p % 2)
            screen->right_item->trigger();
        else
            click(screen->right_button);
    }
    QCOMPARE(folder->state.right_answers, 10);
    QCOMPARE(screen->score_label->text(), "100点");
    // One right sound per question, ten in all.
    QCOMPARE(folder->services.sounds, QStringList(10, "seikai.wav"));

    // The press after the tenth question shows the end message once. With nothing queued, the
    // score screen replaces this one.
    click(screen->next_button);
    QCOMPARE(folder->services.messages.size(), 1);
    QCOMPARE(
        folder->navigator.opened,
        (QList<FakeNavigator::Opened>{{ScreenId::ScoreScreen, FakeNavigator::How::Replacing}}));
    QVERIFY(!screen->isVisible());
    // Leaving the drill keeps the count at 10.
    QCOMPARE(folder->state.right_answers, 10);
}

void TestWritingDrill::end_question_is_asked_once_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes, the answers first") << true;
    QTest::newRow("no") << false;
}

void TestWritingDrill::end_question_is_asked_once() {
    QFETCH(bool, yes);
    // The queued reply is what the fake returns to the end message.
    folder->services.answers.enqueue(yes ? MessageAnswer::Yes : MessageAnswer::No);
    open();
    // Nine presses reach question 10, and the tenth press asks the end question.
    for (int p = 0; p < 9; ++p)
        click(screen->next_button);
    click(screen->next_button);

    QCOMPARE(folder->services.messages.size(), 1);
    const FakeServices::Message &asked = folder->services.messages.first();
    QCOMPARE(asked.text, "今までの答えを見ますか");
    QCOMPARE(asked.title, "おわりです");
    QCOMPARE(asked.buttons, MessageButtons::YesNo);
    const QList<FakeNavigator::Opened> score{
        {ScreenId::ScoreScreen, FakeNavigator::How::Replacing}};
    // Yes shows the answer sheet and stays on the drill. The next press then goes to the score
    // screen without asking again.
    if (yes) {
        QVERIFY(screen->answer_sheet->isVisible());
        QVERIFY(screen->isVisible());
        QVERIFY(folder->navigator.opened.isEmpty());
        click(screen->next_button);
        QCOMPARE(folder->services.messages.size(), 1);
    }
    QCOMPARE(folder->navigator.opened, score);
    QVERIFY(!screen->isVisible());
}

void TestWritingDrill::answer_sheet_keeps_each_canvas_as_checked() {
    open();
    // Only steps 0, 2 and 7 get writing. The other entries stay empty, so those steps are skipped
    // and their cells must stay green.
    const std::array<QList<QPoint>, 10> strokes{
        QList<QPoint>{{20, 20}, {200, 200}}, {}, {{250, 30}, {250, 250}}, {}, {}, {}, {},
        {{30, 200}, {300, 40}, {350, 200}}};
    std::array<QImage, 10> at_check;
    for (int p = 0; p < 10; ++p) {
        if (p > 0)
            click(screen->next_button);
        if (strokes[p].isEmpty())
            continue;
        stroke(screen->canvas, strokes[p]);
        click(screen->check_button);
        // The board as it is at the moment of the check is what the sheet must keep.
        at_check[p] = board().image();
        // What happens after the check stays out of the sheet.
        stroke(screen->canvas, {{5, 150}, {390, 150}});
        // Practice redraws the board after the check. This must not reach the sheet either.
        click(screen->practice_button);
    }

    const QImage &sheet = screen->answer_sheet->image();
    for (qint16 p = 0; p < 10; ++p) {
        // Cells are 200 design units square, five to a row. Step 7 sits at column 2, row 1, that
        // is at (400, 200) times the scale.
        const qint16 side = scaled(screen->scale, 200);
        const QRect cell(scaled(float(p % 5) * screen->scale, 200),
                         scaled(float(p / 5) * screen->scale, 200), side, side);
        const QImage shown = sheet.copy(cell);
        if (at_check[p].isNull()) {
            QImage empty(cell.size(), QImage::Format_RGB32);
            empty.fill(chalkboard_green);
            QCOMPARE(shown, empty);
            continue;
        }
        // The sheet holds the check-time image shrunk smoothly to the cell, ignoring its aspect
        // ratio.
        QCOMPARE(shown,
                 at_check[p].scaled(cell.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }

    // The sheet in front of everything it covers, and away again.
    screen->show_answers_item->trigger();
    QVERIFY(screen->answer_sheet->isVisible());
    // childAt returning the sheet at the question number and at the canvas corner shows the sheet
    // covers both.
    QCOMPARE(screen->centralWidget()->childAt(screen->question_number_label->geometry().center()),
             screen->answer_sheet);
    QCOMPARE(screen->centralWidget()->childAt(screen->canvas->geometry().topLeft()),
             screen->answer_sheet);
    screen->hide_answers_item->trigger();
    QVERIFY(!screen->answer_sheet->isVisible());
}

// The visible controls that the answer sheet overlaps but that show in front of it.
QStringList TestWritingDrill::controls_in_front_of_the_sheet() const {
    QWidget *central = screen->centralWidget();
    const QRect sheet = screen->answer_sheet->geometry();
    QStringList in_front;
    // Only direct children of the central widget are compared, as siblings of the sheet.
    for (QWidget *control : central->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect overlap = control->geometry() & sheet;
        // The sheet itself, hidden controls and controls outside the sheet are skipped.
        if (control == screen->answer_sheet || !control->isVisible() || overlap.isEmpty())
            continue;
        // A control counts as in front when anything other than the sheet is hit at the centre of
        // its overlap. The marked part label is named apart because its class name alone would not
        // single it out.
        if (central->childAt(overlap.center()) != screen->answer_sheet)
            in_front << (control == screen->marked_part_label
                             ? QStringLiteral("marked part")
                             : QString::fromUtf8(control->metaObject()->className()));
    }
    return in_front;
}

void TestWritingDrill::answer_sheet_stays_in_front_until_closed() {
    open();
    screen->show_answers_item->trigger();
    QVERIFY(screen->answer_sheet->isVisible());
    QCOMPARE(controls_in_front_of_the_sheet(), QStringList());
    // Every step of the lesson, with the sheet open: next prepares a marked part each time.
    for (int p = 1; p < 10; ++p) {
        click(screen->next_button);
        QVERIFY(screen->marked_part_label->isVisible());
        QCOMPARE(controls_in_front_of_the_sheet(), QStringList());
        click(screen->check_button);
        click(screen->practice_button);
        click(screen->right_button);
        QCOMPARE(controls_in_front_of_the_sheet(), QStringList());
    }
    // This shows the checks above were not passed trivially: the marked part really lies under the
    // sheet.
    QVERIFY(screen->marked_part_label->geometry().intersects(screen->answer_sheet->geometry()));

    // Closed, the marked part shows again over the sentence.
    screen->hide_answers_item->trigger();
    // Once the sheet is hidden, childAt finds the marked part over the sentence again.
    QCOMPARE(screen->centralWidget()->childAt(screen->marked_part_label->geometry().center()),
             screen->marked_part_label);
}

void TestWritingDrill::undo_brings_back_the_last_press_data() {
    QTest::addColumn<QString>("then");
    QTest::newRow("clear") << "clear";
    QTest::newRow("practice") << "practice";
    QTest::newRow("next question") << "next";
}

void TestWritingDrill::undo_brings_back_the_last_press() {
    QFETCH(QString, then);
    open();
    stroke(screen->canvas, {{20, 20}, {150, 150}});
    // The image after the first stroke, before the second one is drawn.
    const QImage first = board().image();
    stroke(screen->canvas, {{300, 20}, {300, 250}});
    if (then == "clear")
        click(screen->clear_button);
    else if (then == "practice")
        click(screen->practice_button);
    else
        click(screen->next_button);
    // Each of the three presses has changed the board.
    QVERIFY(board().image() != first);

    // Undo goes back to the image from before the latest stroke, not to the one before clear,
    // practice or next. A second undo changes nothing.
    click(screen->undo_button);
    QCOMPARE(board().image(), first);
    screen->undo_item->trigger();
    QCOMPARE(board().image(), first);
}

void TestWritingDrill::pen_tools_reach_the_canvas() {
    open();
    // The eraser is a pen in the board's own green.
    screen->eraser_item->trigger();
    QCOMPARE(board().pen_color(), chalkboard_green);
    click(screen->pen_button);
    QCOMPARE(board().pen_color(), chalk_white);
    click(screen->eraser_button);
    QCOMPARE(board().pen_color(), chalkboard_green);
    // Practice leaves a white pen, whatever was in use.
    click(screen->practice_button);
    QCOMPARE(board().pen_color(), chalk_white);
    screen->eraser_item->trigger();
    screen->pen_item->trigger();
    QCOMPARE(board().pen_color(), chalk_white);

    stroke(screen->canvas, {{20, 20}, {150, 150}});
    screen->clear_item->trigger();
    QCOMPARE(board().image(), plain_canvas());
    // Clearing also puts the current point back at the origin.
    QCOMPARE(board().current_point(), QPoint(0, 0));
}

void TestWritingDrill::thickness_dialog_sets_the_pen_width_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("units");
    // button counts the dialog's choices from 1. 0 means pressing OK without choosing. units is
    // the expected pen width in design units.
    QTest::newRow("もっとふとい") << 5 << 20;
    QTest::newRow("もっとほそい") << 1 << 3;
    QTest::newRow("closed without a click") << 0 << 10;
}

void TestWritingDrill::thickness_dialog_sets_the_pen_width() {
    QFETCH(int, button);
    QFETCH(int, units);
    open();
    board().set_pen_width(1);
    // Set after opening. The dialog still starts with its third choice checked.
    folder->state.thickness_choice = 3;
    bool seen = false;
    // The dialog is modal, so its handling is queued before the click that opens it and runs
    // inside the dialog's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<ThicknessDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = true;
        QVERIFY(dialog->choice_buttons[2]->isChecked());
        const std::array<QPushButton *, 5> &buttons = dialog->choice_buttons;
        if (button > 0)
            QTest::mouseClick(buttons[button - 1], Qt::LeftButton);
        QTest::mouseClick(dialog->ok_button, Qt::LeftButton);
    });
    click(screen->thickness_button);
    // Confirms the queued code found the dialog and ran.
    QVERIFY(seen);
    // The width is the chosen design units times the screen's scale.
    QCOMPARE(board().pen_width(), scaled(screen->scale, float(units)));
    // Without a click, the stored choice becomes 2.
    QCOMPARE(int(folder->state.thickness_choice), button > 0 ? button - 1 : 2);
}

void TestWritingDrill::colour_chooser_data() {
    QTest::addColumn<std::optional<QColor>>("chosen");
    QTest::addColumn<QColor>("pen");
    QTest::newRow("red chosen") << std::optional<QColor>(QColor(255, 0, 0)) << QColor(255, 0, 0);
    // A cancelled chooser leaves the eraser's green pen in place.
    QTest::newRow("cancelled") << std::optional<QColor>() << chalkboard_green;
}

void TestWritingDrill::colour_chooser() {
    QFETCH(std::optional<QColor>, chosen);
    // Only one reply is queued. The second opening, from the menu, must leave the pen as the first
    // one left it.
    folder->services.colors.enqueue(chosen);
    open();
    // The eraser's green makes a cancelled chooser tell apart from a white pen.
    click(screen->eraser_button);
    click(screen->color_button);
    QCOMPARE(folder->services.color_dialogs, 1);
    QTEST(board().pen_color(), "pen");
    screen->color_item->trigger();
    QCOMPARE(folder->services.color_dialogs, 2);
    QTEST(board().pen_color(), "pen");
}

void TestWritingDrill::help_and_leaving() {
    open();
    screen->help_item->trigger();
    QCOMPARE(folder->services.messages.size(), 1);
    const FakeServices::Message &help = folder->services.messages.first();
    // The lines of the help text are separated by carriage returns.
    QCOMPARE(help.text,
             "カタカナの部分を漢字になおします。\r漢字をかいたら「たしかめる」をおします。"
             "\r漢字が合っているかどうかは、自分でやります。");
    QCOMPARE(help.title, "このソフトの使い方");
    QCOMPARE(help.buttons, MessageButtons::Ok);

    screen->end_item->trigger();
    // The end action asks the navigator to end, counted once.
    QCOMPARE(folder->navigator.ends, 1);
    // Back replaces the drill with the cover screen and hides it.
    screen->back_item->trigger();
    QCOMPARE(
        folder->navigator.opened,
        (QList<FakeNavigator::Opened>{{ScreenId::CoverScreen, FakeNavigator::How::Replacing}}));
    QVERIFY(!screen->isVisible());
}

void TestWritingDrill::handwriting_verdict_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("erase_half_of_the_third");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QList<StrokeMark>>("marks");
    // The sentences are the expected verdicts. The swapped case expects two marks and the reversed
    // case one. A missing stroke and a half-wiped stroke give no marks, and nothing written gives
    // no verdict at all.
    QTest::newRow("right") << "1 2 3" << false << "よく書けました" << QList<StrokeMark>{};
    QTest::newRow("second stroke reversed")
        << "1 -2 3" << false << "２画目の向きが反対だよ" << QList<StrokeMark>{{1, 2, true}};
    QTest::newRow("second and third swapped") << "1 3 2" << false << "２画目の書き順をたしかめよう"
                                              << QList<StrokeMark>{{1, 3, false}, {2, 2, false}};
    QTest::newRow("third missing")
        << "1 2" << false << "画数がちがうよ（正しくは３画）" << QList<StrokeMark>{};
    QTest::newRow("third wiped half way")
        << "1 2 3" << true << "けしごむでとちゅうまで消した線があるので、しらべられないよ"
        << QList<StrokeMark>{};
    QTest::newRow("nothing written") << "" << false << "" << QList<StrokeMark>{};
}

void TestWritingDrill::handwriting_verdict() {
    QFETCH(QString, written);
    QFETCH(bool, erase_half_of_the_third);
    QFETCH(QString, sentence);
    QFETCH(QList<StrokeMark>, marks);
    open();
    // The handwriting check is on when nothing is stored for it.
    QVERIFY(screen->handwriting_check_item->isChecked());
    write_kanji(screen->canvas, river_written(written), writing_box());
    if (erase_half_of_the_third) {
        click(screen->eraser_button);
        // The eraser runs down the third stroke's line from the top to just past its middle.
        write_kanji(screen->canvas, {{{0.80, 0.0}, {0.80, 0.55}}}, writing_box());
    }
    // The image before check is what the sheet cell must hold.
    const QImage written_picture = board().image();
    click(screen->check_button);

    QCOMPARE(screen->verdict_label->text(), sentence);
    QCOMPARE(board().marks(), marks);
    // More than 100 orange pixels stand for visible marks, and no marks must leave fewer.
    QCOMPARE(orange_pixels() > 100, !marks.isEmpty());
    // Blue only for a right, unwiped writing. Every other case, including nothing written, expects
    // the other colour.
    QCOMPARE(screen->verdict_label->palette().color(QPalette::WindowText),
             written == "1 2 3" && !erase_half_of_the_third ? QColor(0, 0, 192)
                                                            : QColor(192, 64, 0));
    // The pupil still grades: ○ and × wait as before, and the sheet keeps the writing unmarked.
    QVERIFY(screen->right_button->isEnabled());
    QVERIFY(screen->wrong_button->isEnabled());
    QCOMPARE(screen->answer_label->text(), "川");
    // The cell holds the pre-check writing, so marks drawn at check never reach the sheet.
    const QRect cell = answer_cell(0, screen->scale);
    QCOMPARE(screen->answer_sheet->image().copy(cell),
             written_picture.scaled(cell.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The label hides no control: nothing it covers but the background.
    const QRect place = screen->verdict_label->geometry();
    // The answer sheet is left out because it may lie over every control.
    for (QWidget *control : screen->verdict_label->parentWidget()->findChildren<QWidget *>(
             QString(), Qt::FindDirectChildrenOnly))
        if (control != screen->verdict_label && control->isVisible() &&
            control != screen->answer_sheet)
            QVERIFY2(!control->geometry().intersects(place), qPrintable(control->objectName()));
}

void TestWritingDrill::next_question_clears_the_verdict() {
    open();
    write_kanji(screen->canvas, river_written("1 -2 3"), writing_box());
    click(screen->check_button);
    QVERIFY(!screen->verdict_label->text().isEmpty());
    QVERIFY(orange_pixels() > 100);
    click(screen->right_button);
    // Grading leaves the verdict for the pupil to look at.
    QVERIFY(!screen->verdict_label->text().isEmpty());

    // The next question empties the verdict and removes the marks from the board.
    click(screen->next_button);
    QCOMPARE(screen->verdict_label->text(), "");
    QVERIFY(board().marks().isEmpty());
    QCOMPARE(orange_pixels(), 0);
}

void TestWritingDrill::two_kanji_verdict_fits_its_label() {
    folder->state.answers_for_writing[0] = QStringLiteral("川川");
    open();
    // Side by side as the model shows them: the left with two strokes swapped, the right short
    // of its last stroke.
    const QRectF box = writing_box();
    // The left half of the writing square; the right half is the same rectangle moved by half the
    // width.
    const QRectF left(box.topLeft(), QSizeF(box.width() / 2, box.height()));
    write_kanji(screen->canvas, river_written("1 3 2"), left);
    write_kanji(screen->canvas, river_written("1 2"), left.translated(box.width() / 2, 0));
    click(screen->check_button);

    // One line per kanji, each prefixed with the kanji in brackets. The right kanji, short one
    // stroke, gets only the count message.
    QCOMPARE(screen->verdict_label->text(),
             "「川」の２画目の書き順をたしかめよう\n「川」の画数がちがうよ（正しくは３画）");
    QLabel *label = screen->verdict_label;
    // Measures the wrapped text at the label's width inside a very tall box, so the needed height
    // is compared against the label's real height.
    const QRect needed = label->fontMetrics().boundingRect(
        QRect(0, 0, label->width(), 10000), Qt::TextWordWrap | Qt::AlignLeft, label->text());
    QVERIFY2(needed.height() <= label->height(),
             qPrintable(QStringLiteral("%1 > %2").arg(needed.height()).arg(label->height())));
    // The marks match those of a single swapped 川, and the stroke-count case adds none.
    QCOMPARE(board().marks(), (QList<StrokeMark>{{1, 3, false}, {2, 2, false}}));
}

void TestWritingDrill::check_setting_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("on");
    // Only the exact string False turns the check off. Nothing stored, True and any other text
    // leave it on.
    QTest::newRow("nothing stored") << "" << true;
    QTest::newRow("True") << "True" << true;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("anything else") << "no" << true;
}

void TestWritingDrill::check_setting() {
    QFETCH(QString, stored);
    QFETCH(bool, on);
    const QString key = "tanpopoapri/writing/check_handwriting";
    // An empty row stores nothing at all, rather than an empty value.
    if (!stored.isEmpty())
        folder->services.user_store.insert(key, stored);
    open();
    QCOMPARE(screen->handwriting_check_item->isChecked(), on);
    QCOMPARE(screen->handwriting_check_item->isCheckable(), true);
    // Opening the drill stores nothing.
    QCOMPARE(folder->services.user_store.value(key), stored);

    write_kanji(screen->canvas, river_written("1 -2 3"), writing_box());
    click(screen->check_button);
    // With the check off, the verdict and the marks stay empty, yet the answer still shows.
    QCOMPARE(screen->verdict_label->text().isEmpty(), !on);
    QCOMPARE(board().marks().isEmpty(), !on);
    QCOMPARE(screen->answer_label->text(), "川");
}

void TestWritingDrill::check_item_is_kept_per_user() {
    const QString key = "tanpopoapri/writing/check_handwriting";
    open();
    write_kanji(screen->canvas, river_written("1 -2 3"), writing_box());
    click(screen->check_button);
    QVERIFY(!board().marks().isEmpty());

    // Turned off: stored, and the verdict on screen goes with it.
    screen->handwriting_check_item->trigger();
    QCOMPARE(folder->services.user_store.value(key), "False");
    QCOMPARE(screen->verdict_label->text(), "");
    QVERIFY(board().marks().isEmpty());

    // The next drill starts with it off; turned on again, it checks again.
    screen.reset();
    open();
    QVERIFY(!screen->handwriting_check_item->isChecked());
    screen->handwriting_check_item->trigger();
    QCOMPARE(folder->services.user_store.value(key), "True");
    write_kanji(screen->canvas, river_written("1 2 3"), writing_box());
    click(screen->check_button);
    QCOMPARE(screen->verdict_label->text(), "よく書けました");
}

void TestWritingDrill::practice_shows_the_stroke_order_data() {
    QTest::addColumn<bool>("on");
    QTest::newRow("check on: the stroke order face") << true;
    QTest::newRow("check off: the model as before") << false;
}

void TestWritingDrill::practice_shows_the_stroke_order() {
    QFETCH(bool, on);
    // The stored setting is in place before opening, so the practice press sees it.
    if (!on)
        folder->services.user_store.insert("tanpopoapri/writing/check_handwriting", "False");
    open();
    click(screen->practice_button);
    // The same model drawn on a board of its own, with the stroke order or as before.
    Chalkboard expected;
    expected.resize(screen->canvas->size(), screen->canvas->logicalDpiY());
    expected.set_font_face(QStringLiteral("ＭＳ 明朝"), false, false);
    expected.set_text_size(board().font().pointSizeF());
    if (on) {
        QString error;
        const std::optional<StrokeData> data =
            StrokeData::load(QStringLiteral(STROKE_FILE), &error);
        QVERIFY2(data, qPrintable(error));
        // show_stroke_order's returned face must be stroke_order_face for the expected image to be
        // the numbered one.
        QCOMPARE(expected.show_stroke_order(QStringLiteral("川"), *data), stroke_order_face);
    } else {
        expected.show_model_answer(QStringLiteral("川"));
    }
    // The board must equal the expected board pixel for pixel, and practice leaves the pen white.
    QCOMPARE(board().image(), expected.image());
    QCOMPARE(board().pen_color(), chalk_white);
}

void TestWritingDrill::without_stroke_data_the_check_stays_silent() {
    // With the copied file gone there is no stroke data to check against.
    QVERIFY(QFile::remove(folder->path(QStringLiteral("kanji-strokes.txt"))));
    open();
    write_kanji(screen->canvas, river_written("1 -2 3"), writing_box());
    click(screen->check_button);
    // The check gives no verdict and no marks, yet the answer and grading work as usual.
    QCOMPARE(screen->verdict_label->text(), "");
    QVERIFY(board().marks().isEmpty());
    QCOMPARE(screen->answer_label->text(), "川");
    QVERIFY(screen->right_button->isEnabled());
    // Practice shows the model without numbers.
    click(screen->practice_button);
    Chalkboard expected;
    expected.resize(screen->canvas->size(), screen->canvas->logicalDpiY());
    expected.set_font_face(QStringLiteral("ＭＳ 明朝"), false, false);
    expected.set_text_size(board().font().pointSizeF());
    expected.show_model_answer(QStringLiteral("川"));
    QCOMPARE(board().image(), expected.image());
}

void TestWritingDrill::stroke_data_is_read_beside_the_starter_sets() {
    // Installed system-wide, the program folder is the user's data folder and the stroke data
    // stays in the installed folder with the starter sets.
    QTemporaryDir installed;
    // Moving the file leaves the program folder without stroke data, so a verdict can only come
    // from the starter folder.
    QVERIFY(QFile::rename(folder->path(QStringLiteral("kanji-strokes.txt")),
                          installed.filePath(QStringLiteral("kanji-strokes.txt"))));
    folder->context.starterFolder = QDir(installed.path());
    open();
    write_kanji(screen->canvas, river_written("1 -2 3"), writing_box());
    click(screen->check_button);
    // The reversed second stroke is reported, so the data was found there.
    QCOMPARE(screen->verdict_label->text(), "２画目の向きが反対だよ");
}

// Creates the application object that widget tests need, then runs every slot in declaration
// order.
QTEST_MAIN(TestWritingDrill)
#include "test_writingdrill.moc"
