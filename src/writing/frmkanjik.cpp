/*
 * Runs the writing lesson's window. It builds the menus and controls, joins each button to its
 * menu item and places everything scaled by bairitu. For each question the user writes on the
 * canvas and checks: the answer shows, and the canvas is copied into that question's cell of the
 * answer sheet. The user then grades once with ○ or ×, and a ○ adds to the shared score only when
 * practice was not used. Next moves mondai_no from 0 to 9; after the last question it offers the
 * saved answers before opening the score screen.
 */
#include "frmkanjik.h"

#include "frmfutosa.h"
#include "problems/lessonrules.h"
#include "shell/controls.h"
#include "shell/layout.h"
#include "writingrules.h"

#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

namespace {

const QColor lesson_yellow(255, 255, 0);
const QColor tool_cyan(0, 255, 255);

// The face of the ○ button: a yellow smiling face.
QPixmap smiling_face() {
    // Both button faces are 32-pixel pixmaps on a transparent ground, which matches the icon size
    // set on the buttons.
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
    // Qt's angles are sixteenths of a degree: the arc starts at 200 degrees and spans 140, to 340,
    // which is the lower part of the ellipse, a smile.
    painter.drawArc(QRectF(8, 8, 16, 15), 200 * 16, 140 * 16);
    return pixmap;
}

// The face of the × button: a black cross.
QPixmap black_cross() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(6, 6), QPointF(26, 26));
    painter.drawLine(QPointF(26, 6), QPointF(6, 26));
    return pixmap;
}

QLabel *label(QWidget *parent, const QColor &fore, Qt::Alignment alignment) {
    auto *result = new QLabel(parent);
    set_fore_color(result, fore);
    // Every label is top-aligned, whatever alignment the caller gives.
    result->setAlignment(alignment | Qt::AlignTop);
    return result;
}

QPushButton *button(QWidget *parent, const QColor &back, const QString &tooltip) {
    auto *result = new QPushButton(parent);
    set_back_color(result, back);
    result->setToolTip(tooltip);
    return result;
}

void make_bold(QWidget *control) {
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

} // namespace

frmkanjik::frmkanjik(Context &context, QWidget *parent) : QMainWindow(parent), context_(context) {
    setWindowTitle(QStringLiteral("ふでのもり　６年"));
    create_menus();
    create_controls();
    connect_handlers();

    // Load.
    const QSize client = fill_display(this);
    // The width decides; on a wide display the height caps it, or the lesson buttons would fall
    // below the display.
    bairitu = bairitu_within(client, 1016.0f, 720.0f);
    // Placing uses bairitu, so it follows the scale's computation.
    set_form();
    mondai_no = 0;
    // The shared thickness choice starts at the same futosa_futuu that set_form gives the pen, so
    // the thickness dialog begins in step with the pen.
    context_.state.futosa_no = futosa_futuu;
    // Grading stays off until a check, while the check button starts enabled.
    set_grading_enabled(false);
    rensyu_sita = false;
    kotae_mita = false;
    jyunban = ransu(context_.services);
    // The display font before jyunbi, so that lblkana sizes itself to its text in that font.
    const SharedState &state = context_.state;
    for (QWidget *control : {static_cast<QWidget *>(lblkotae), static_cast<QWidget *>(lblmondai),
                             static_cast<QWidget *>(lblkana)})
        set_font_face(control, state.font_name, state.font_bold, state.font_italic);
    // The board's face follows the same shared font choice as the labels, for the model answer it
    // draws.
    pickotae->board().set_font_face(state.font_name, state.font_bold, state.font_italic);
    question_fonts();
    lblmondai->setText(state.mondai_bun[current_question()]);
    jyunbi();
    // The score is reset at each opening of the lesson; its label stays blank until the first
    // grading or next question.
    context_.state.seikaisu = 0;
    lblten->setText(QString());
}

void frmkanjik::create_menus() {
    mnufile = menuBar()->addMenu(QStringLiteral("えらぶ"));
    mnutasikame = mnufile->addAction(QStringLiteral("たしかめる"));
    mnufile->addSeparator();
    mnumaru = mnufile->addAction(QStringLiteral("○"));
    mnubatu = mnufile->addAction(QStringLiteral("×"));
    mnufile->addSeparator();
    mnurensyu = mnufile->addAction(QStringLiteral("れんしゅうする"));
    mnufile->addSeparator();
    mnutugi = mnufile->addAction(QStringLiteral("つぎの問題"));
    mnufile->addSeparator();
    mnumodoru = mnufile->addAction(QStringLiteral("もどる"));
    mnuend = mnufile->addAction(QStringLiteral("おわり"));

    mnukinou = menuBar()->addMenu(QStringLiteral("きのう"));
    mnusen = mnukinou->addAction(QStringLiteral("せんをかく"));
    mnukesigomu = mnukinou->addAction(QStringLiteral("けしごむ"));
    mnuyarinaosu = mnukinou->addAction(QStringLiteral("やりなおす"));
    mnuclear = mnukinou->addAction(QStringLiteral("きれいにする"));
    mnufutosa = mnukinou->addAction(QStringLiteral("太さをかえる"));
    mnucolor = mnukinou->addAction(QStringLiteral("色をかえる"));

    mnuh = menuBar()->addMenu(QStringLiteral("保存した答え"));
    mnudasu = mnuh->addAction(QStringLiteral("今までの答えを出す"));
    mnukakusu = mnuh->addAction(QStringLiteral("答えをかくす"));

    // A menu title without items that acts when clicked.
    mnuhelp = menuBar()->addAction(QStringLiteral("使い方"));
}

void frmkanjik::create_controls() {
    auto *central = new QWidget(this);
    set_back_color(central, QColor(128, 255, 255));
    central->setFont(face_font(QStringLiteral("ＭＳ 明朝"), 12));
    setCentralWidget(central);

    lblkai = label(central, QColor(0, 0, 255), Qt::AlignHCenter);
    make_bold(lblkai);
    lblten = label(central, QColor(192, 64, 0), Qt::AlignHCenter);
    make_bold(lblten);
    lblmondai = label(central, vb_color(0x80000008u), Qt::AlignLeft);
    lblkana = label(central, QColor(255, 0, 0), Qt::AlignLeft);
    set_back_color(lblkana, QColor(255, 255, 128));
    lblkotae = label(central, QColor(255, 0, 0), Qt::AlignHCenter);

    pickotae = new Canvas(central);
    pictool = new QWidget(central);
    set_back_color(pictool, QColor(0, 255, 0));

    cmdtasikame = button(central, lesson_yellow, QStringLiteral("答えをたしかめます。"));
    cmdmaru = button(central, lesson_yellow, QStringLiteral("答えが合っていたらおす。"));
    cmdmaru->setIcon(smiling_face());
    cmdmaru->setIconSize(QSize(32, 32));
    cmdbatu = button(central, lesson_yellow, QStringLiteral("まちがえたときにおす。"));
    cmdbatu->setIcon(black_cross());
    cmdbatu->setIconSize(QSize(32, 32));
    cmdrensyu =
        button(central, lesson_yellow, QStringLiteral("かんじのれんしゅうをするときにおす。"));
    cmdtugi = button(central, lesson_yellow, QStringLiteral("つぎのもんだいを出すときにおす。"));

    cmdsen = button(pictool, tool_cyan, QStringLiteral("せんをかく。"));
    cmdkesu = button(pictool, tool_cyan, QStringLiteral("せんをけす。"));
    cmdyarinaosi = button(pictool, tool_cyan, QStringLiteral("今かいたものをけす。"));
    cmdclear = button(pictool, tool_cyan, QStringLiteral("ぜんぶけす。"));
    cmdfutosa = button(pictool, tool_cyan, QStringLiteral("せんの太さをかえる。"));
    cmdcolor = button(pictool, tool_cyan, QStringLiteral("せんの色をかえる。"));

    // Last, so that it lies in front of everything it covers when shown.
    pichozon = new Picture(chalkboard_green, central);
    // Hidden until the saved answers are asked for.
    pichozon->hide();
}

void frmkanjik::connect_handlers() {
    // A button and its menu item run the same handler.
    using Handler = void (frmkanjik::*)();
    const auto twins = [this](QPushButton *button, QAction *item, Handler handler) {
        connect(button, &QPushButton::clicked, this, handler);
        connect(item, &QAction::triggered, this, handler);
    };
    twins(cmdtasikame, mnutasikame, &frmkanjik::on_cmdtasikame_clicked);
    twins(cmdmaru, mnumaru, &frmkanjik::on_cmdmaru_clicked);
    twins(cmdbatu, mnubatu, &frmkanjik::on_cmdbatu_clicked);
    twins(cmdrensyu, mnurensyu, &frmkanjik::on_cmdrensyu_clicked);
    twins(cmdtugi, mnutugi, &frmkanjik::on_cmdtugi_clicked);
    twins(cmdsen, mnusen, &frmkanjik::on_cmdsen_clicked);
    twins(cmdkesu, mnukesigomu, &frmkanjik::on_cmdkesu_clicked);
    twins(cmdyarinaosi, mnuyarinaosu, &frmkanjik::on_cmdyarinaosi_clicked);
    twins(cmdclear, mnuclear, &frmkanjik::on_cmdclear_clicked);
    twins(cmdfutosa, mnufutosa, &frmkanjik::on_cmdfutosa_clicked);
    twins(cmdcolor, mnucolor, &frmkanjik::on_cmdcolor_clicked);
    connect(mnumodoru, &QAction::triggered, this, &frmkanjik::on_mnumodoru_triggered);
    connect(mnuend, &QAction::triggered, this, &frmkanjik::on_mnuend_triggered);
    connect(mnudasu, &QAction::triggered, this, &frmkanjik::on_mnudasu_triggered);
    connect(mnukakusu, &QAction::triggered, this, &frmkanjik::on_mnukakusu_triggered);
    connect(mnuhelp, &QAction::triggered, this, &frmkanjik::on_mnuhelp_triggered);
}

void frmkanjik::set_form() {
    set_cont_scaled(lblkai, bairitu, 300, 60, 100, 20);
    set_cont_scaled(lblten, bairitu, 300, 60, 600, 20);
    set_cont_scaled(lblmondai, bairitu, 900, 100, 50, 80);
    set_cont_scaled(lblkotae, bairitu, 400, 300, 0, 180);
    set_cont_scaled(pickotae, bairitu, 500, 380, 400, 180);
    set_cont_scaled(pictool, bairitu, 100, 380, 900, 180);
    set_cont_scaled(pichozon, bairitu, 1000, 400, 0, 0);
    set_cont_scaled(cmdtasikame, bairitu, 200, 70, 100, 580);
    set_cont_scaled(cmdmaru, bairitu, 70, 70, 330, 580);
    set_cont_scaled(cmdbatu, bairitu, 70, 70, 430, 580);
    set_cont_scaled(cmdrensyu, bairitu, 150, 70, 530, 580);
    set_cont_scaled(cmdtugi, bairitu, 150, 70, 700, 580);
    const std::array<QPushButton *, 6> tools{cmdsen,   cmdkesu,   cmdyarinaosi,
                                             cmdclear, cmdfutosa, cmdcolor};
    for (size_t i = 0; i < tools.size(); ++i)
        set_cont_scaled(tools[i], bairitu, 80, 30, 10, 10 + 40 * static_cast<float>(i));
    // The canvas starts dark green with a white snapshot; the answer sheet starts empty.
    pickotae->reset();
    pichozon->reset();

    lblkai->setText(kaki_question_caption(0));
    cmdtasikame->setText(QStringLiteral("確かめる "));
    cmdrensyu->setText(QStringLiteral("練習する"));
    cmdtugi->setText(QStringLiteral("次の問題"));
    cmdsen->setText(QStringLiteral("線を書く"));
    cmdkesu->setText(QStringLiteral("けしごむ"));
    cmdyarinaosi->setText(QStringLiteral("やりなおす"));
    cmdclear->setText(QStringLiteral("消す"));
    cmdfutosa->setText(QStringLiteral("線の太さ"));
    cmdcolor->setText(QStringLiteral("線の色"));

    set_font_size(lblkai, bairitu * 30);
    set_font_size(lblten, bairitu * 30);
    set_font_size(lblmondai, bairitu * 64);
    set_font_size(lblkana, bairitu * 64);
    for (QPushButton *lesson_button : {cmdtasikame, cmdrensyu, cmdtugi})
        set_font_size(lesson_button, bairitu * 24);
    for (QPushButton *tool : tools)
        set_font_size(tool, bairitu * (tool == cmdyarinaosi ? 10 : 12));

    // The pen starts at futosa_futuu's width, scaled like the rest.
    pickotae->board().set_pen_width(*pen_width(futosa_futuu, bairitu));
}

void frmkanjik::jyunbi() {
    const SharedState &state = context_.state;
    const qint16 k = current_question();
    // A question whose marked part has a zero position or length shows no lblkana; hiding it also
    // takes away the one shown for the last question.
    if (state.kotae_ichi[k] == 0 || state.kotae_mojisu[k] == 0) {
        lblkana->hide();
        return;
    }
    lblkana->setText(
        marked_part_text(state.mondai_bun[k], state.kotae_ichi[k], state.kotae_mojisu[k]));
    lblkana->adjustSize();
    const float left =
        marked_part_left(static_cast<float>(lblmondai->x()),
                         static_cast<float>(lblmondai->font().pointSizeF()), state.kotae_ichi[k]);
    // Placed on lblmondai's line, at the left that marked_part_left works out from lblmondai's x,
    // its point size and the mark's position; raise keeps it over lblmondai.
    lblkana->move(scaled(1.0f, left), lblmondai->y());
    lblkana->show();
    lblkana->raise();
}

void frmkanjik::question_fonts() {
    const QuestionFonts fonts = ::question_fonts(context_.state.kotae_kaki[current_question()]);
    // Both sizes come from the question's answer text and are scaled by bairitu: the answer
    // label's and the model answer's on the board.
    set_font_size(lblkotae, bairitu * fonts.kotae);
    pickotae->board().set_text_size(bairitu * fonts.model);
}

void frmkanjik::set_checking_enabled(bool enabled) {
    cmdtasikame->setEnabled(enabled);
    // The button and its menu item are switched together, so neither can run the handler while the
    // other is off.
    mnutasikame->setEnabled(enabled);
}

void frmkanjik::set_grading_enabled(bool enabled) {
    cmdmaru->setEnabled(enabled);
    cmdbatu->setEnabled(enabled);
    mnumaru->setEnabled(enabled);
    mnubatu->setEnabled(enabled);
}

void frmkanjik::on_cmdtasikame_clicked() {
    lblkotae->setText(context_.state.kotae_kaki[current_question()]);
    // Checking turns itself off, so each question is checked, and copied into the sheet, only
    // once.
    set_checking_enabled(false);
    set_grading_enabled(true);
    // The whole canvas is scaled into answer_cell's rectangle for this question in the sheet's
    // image; the update repaints the sheet.
    pickotae->board().copy_into(pichozon->image(), answer_cell(mondai_no, bairitu));
    pichozon->update();
}

void frmkanjik::on_cmdmaru_clicked() {
    // Grading turns off first, so a question's ○ can add to the score at most once.
    set_grading_enabled(false);
    lblkotae->setText(QStringLiteral("○"));
    // An answer written after looking at the model earns nothing.
    if (!rensyu_sita) {
        if (context_.state.oto_ari)
            context_.services.play_sound(QStringLiteral("seikai.wav"));
        ++context_.state.seikaisu;
    }
    // The score label refreshes even when practice kept the count unchanged.
    lblten->setText(score_text(context_.state.seikaisu));
}

void frmkanjik::on_cmdbatu_clicked() {
    set_grading_enabled(false);
    lblkotae->setText(QStringLiteral("×"));
    if (context_.state.oto_ari)
        context_.services.play_sound(QStringLiteral("matigai.wav"));
}

void frmkanjik::on_cmdrensyu_clicked() {
    // The model answer replaces what was drawn, and from here on this question's ○ earns nothing.
    pickotae->board().show_model_answer(context_.state.kotae_kaki[current_question()]);
    rensyu_sita = true;
}

void frmkanjik::on_cmdtugi_clicked() {
    // mondai_no counts from 0, so 9 is the tenth question, and the window goes no further.
    if (mondai_no >= 9) {
        end_of_lesson();
        return;
    }
    lblkotae->setText(QString());
    // The board is cleared but keeps its snapshot, so undo can still bring back the drawing as it
    // was at the previous question's last press.
    pickotae->board().clear();
    rensyu_sita = false;
    ++mondai_no;
    question_fonts();
    lblkai->setText(kaki_question_caption(mondai_no));
    // The question text is set before jyunbi, which places lblkana against lblmondai.
    lblmondai->setText(context_.state.mondai_bun[current_question()]);
    jyunbi();
    lblten->setText(score_text(context_.state.seikaisu));
    set_checking_enabled(true);
    // A grading belongs to the check of its own question, so it cannot carry over.
    set_grading_enabled(false);
}

void frmkanjik::end_of_lesson() {
    // Trace: at the first end, a Yes sets kotae_mita and opens the sheet while the window stays.
    // The next press of next comes back here with mondai_no still 9 and goes straight to the score
    // screen. A No goes there at once.
    if (!kotae_mita) {
        const MessageAnswer answer =
            context_.services.message(QStringLiteral("今までの答えを見ますか"),
                                      QStringLiteral("おわりです"), MessageButtons::YesNo);
        if (answer == MessageAnswer::Yes) {
            kotae_mita = true;
            on_mnudasu_triggered();
            return;
        }
    }
    context_.navigator.open(ScreenId::Score);
    close();
}

void frmkanjik::on_mnumodoru_triggered() {
    context_.navigator.open(ScreenId::Cover);
    close();
}

void frmkanjik::on_mnuend_triggered() {
    // Ends the program through the navigator without closing this window first.
    context_.navigator.end_program();
}

void frmkanjik::on_cmdsen_clicked() {
    pickotae->board().pen();
}

void frmkanjik::on_cmdkesu_clicked() {
    // Switching colour is all the eraser needs: the board erases whenever its pen colour is the
    // board's green.
    pickotae->board().eraser();
}

void frmkanjik::on_cmdyarinaosi_clicked() {
    // One level only: undo returns to the picture as it was at the last press.
    pickotae->board().undo();
}

void frmkanjik::on_cmdclear_clicked() {
    pickotae->board().clear();
}

void frmkanjik::on_cmdfutosa_clicked() {
    frmfutosa dialog(context_, this);
    // exec returns when the dialog closes; the width is then read from the shared futosa_no, and
    // an empty pen_width leaves the pen unchanged.
    dialog.exec();
    if (const std::optional<qint16> width = pen_width(context_.state.futosa_no, bairitu))
        pickotae->board().set_pen_width(*width);
}

void frmkanjik::on_cmdcolor_clicked() {
    // A cancelled chooser leaves the pen as it was.
    if (const std::optional<QColor> color = context_.services.choose_color())
        pickotae->board().set_pen_color(*color);
}

void frmkanjik::on_mnudasu_triggered() {
    // raise brings the sheet over the controls it covers.
    pichozon->show();
    pichozon->raise();
}

void frmkanjik::on_mnukakusu_triggered() {
    pichozon->hide();
}

void frmkanjik::on_mnuhelp_triggered() {
    context_.services.message(QStringLiteral("カタカナの部分を漢字になおします。\r"
                                             "漢字をかいたら「たしかめる」をおします。\r"
                                             "漢字が合っているかどうかは、自分でやります。"),
                              QStringLiteral("このソフトの使い方"), MessageButtons::Ok);
}
