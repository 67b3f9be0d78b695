#include "writingdrill.h"

#include "thicknessdialog.h"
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

WritingDrill::WritingDrill(Context &context, QWidget *parent) : QMainWindow(parent), context_(context) {
    setWindowTitle(QStringLiteral("ふでのもり　６年"));
    create_menus();
    create_controls();
    connect_handlers();

    // Load.
    const QSize client = fill_display(this);
    // The width decides; on a wide display the height caps it, or the lesson buttons would fall
    // below the display.
    scale = scale_within(client, 1016.0f, 720.0f);
    set_form();
    mondai_no = 0;
    context_.state.thickness_choice = futosa_futuu;
    set_grading_enabled(false);
    rensyu_sita = false;
    kotae_mita = false;
    question_order = shuffled_order(context_.services);
    // The display font before jyunbi, so that lblkana sizes itself to its text in that font.
    const SharedState &state = context_.state;
    for (QWidget *control : {static_cast<QWidget *>(lblkotae), static_cast<QWidget *>(lblmondai),
                             static_cast<QWidget *>(lblkana)})
        set_font_face(control, state.font_name, state.font_bold, state.font_italic);
    pickotae->board().set_font_face(state.font_name, state.font_bold, state.font_italic);
    question_fonts();
    lblmondai->setText(state.sentences[current_question()]);
    jyunbi();
    context_.state.right_answers = 0;
    lblten->setText(QString());
}

void WritingDrill::create_menus() {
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

void WritingDrill::create_controls() {
    auto *central = new QWidget(this);
    set_back_color(central, QColor(128, 255, 255));
    central->setFont(face_font(QStringLiteral("ＭＳ 明朝"), 12));
    setCentralWidget(central);

    lblkai = label(central, QColor(0, 0, 255), Qt::AlignHCenter);
    make_bold(lblkai);
    lblten = label(central, QColor(192, 64, 0), Qt::AlignHCenter);
    make_bold(lblten);
    lblmondai = label(central, designed_color(0x80000008u), Qt::AlignLeft);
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
    pichozon->hide();
}

void WritingDrill::connect_handlers() {
    // A button and its menu item run the same handler.
    using Handler = void (WritingDrill::*)();
    const auto twins = [this](QPushButton *button, QAction *item, Handler handler) {
        connect(button, &QPushButton::clicked, this, handler);
        connect(item, &QAction::triggered, this, handler);
    };
    twins(cmdtasikame, mnutasikame, &WritingDrill::on_cmdtasikame_clicked);
    twins(cmdmaru, mnumaru, &WritingDrill::on_cmdmaru_clicked);
    twins(cmdbatu, mnubatu, &WritingDrill::on_cmdbatu_clicked);
    twins(cmdrensyu, mnurensyu, &WritingDrill::on_cmdrensyu_clicked);
    twins(cmdtugi, mnutugi, &WritingDrill::on_cmdtugi_clicked);
    twins(cmdsen, mnusen, &WritingDrill::on_cmdsen_clicked);
    twins(cmdkesu, mnukesigomu, &WritingDrill::on_cmdkesu_clicked);
    twins(cmdyarinaosi, mnuyarinaosu, &WritingDrill::on_cmdyarinaosi_clicked);
    twins(cmdclear, mnuclear, &WritingDrill::on_cmdclear_clicked);
    twins(cmdfutosa, mnufutosa, &WritingDrill::on_cmdfutosa_clicked);
    twins(cmdcolor, mnucolor, &WritingDrill::on_cmdcolor_clicked);
    connect(mnumodoru, &QAction::triggered, this, &WritingDrill::on_mnumodoru_triggered);
    connect(mnuend, &QAction::triggered, this, &WritingDrill::on_mnuend_triggered);
    connect(mnudasu, &QAction::triggered, this, &WritingDrill::on_mnudasu_triggered);
    connect(mnukakusu, &QAction::triggered, this, &WritingDrill::on_mnukakusu_triggered);
    connect(mnuhelp, &QAction::triggered, this, &WritingDrill::on_mnuhelp_triggered);
}

void WritingDrill::set_form() {
    place_scaled(lblkai, scale, 300, 60, 100, 20);
    place_scaled(lblten, scale, 300, 60, 600, 20);
    place_scaled(lblmondai, scale, 900, 100, 50, 80);
    place_scaled(lblkotae, scale, 400, 300, 0, 180);
    place_scaled(pickotae, scale, 500, 380, 400, 180);
    place_scaled(pictool, scale, 100, 380, 900, 180);
    place_scaled(pichozon, scale, 1000, 400, 0, 0);
    place_scaled(cmdtasikame, scale, 200, 70, 100, 580);
    place_scaled(cmdmaru, scale, 70, 70, 330, 580);
    place_scaled(cmdbatu, scale, 70, 70, 430, 580);
    place_scaled(cmdrensyu, scale, 150, 70, 530, 580);
    place_scaled(cmdtugi, scale, 150, 70, 700, 580);
    const std::array<QPushButton *, 6> tools{cmdsen,   cmdkesu,   cmdyarinaosi,
                                             cmdclear, cmdfutosa, cmdcolor};
    for (size_t i = 0; i < tools.size(); ++i)
        place_scaled(tools[i], scale, 80, 30, 10, 10 + 40 * static_cast<float>(i));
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

    set_font_size(lblkai, scale * 30);
    set_font_size(lblten, scale * 30);
    set_font_size(lblmondai, scale * 64);
    set_font_size(lblkana, scale * 64);
    for (QPushButton *lesson_button : {cmdtasikame, cmdrensyu, cmdtugi})
        set_font_size(lesson_button, scale * 24);
    for (QPushButton *tool : tools)
        set_font_size(tool, scale * (tool == cmdyarinaosi ? 10 : 12));

    pickotae->board().set_pen_width(*pen_width(futosa_futuu, scale));
}

void WritingDrill::jyunbi() {
    const SharedState &state = context_.state;
    const qint16 k = current_question();
    if (state.word_positions[k] == 0 || state.word_lengths[k] == 0) {
        lblkana->hide();
        return;
    }
    lblkana->setText(
        marked_part_text(state.sentences[k], state.word_positions[k], state.word_lengths[k]));
    lblkana->adjustSize();
    const float left =
        marked_part_left(static_cast<float>(lblmondai->x()),
                         static_cast<float>(lblmondai->font().pointSizeF()), state.word_positions[k]);
    lblkana->move(scaled(1.0f, left), lblmondai->y());
    lblkana->show();
    lblkana->raise();
}

void WritingDrill::question_fonts() {
    const QuestionFonts fonts = ::question_fonts(context_.state.answers_for_writing[current_question()]);
    set_font_size(lblkotae, scale * fonts.kotae);
    pickotae->board().set_text_size(scale * fonts.model);
}

void WritingDrill::set_checking_enabled(bool enabled) {
    cmdtasikame->setEnabled(enabled);
    mnutasikame->setEnabled(enabled);
}

void WritingDrill::set_grading_enabled(bool enabled) {
    cmdmaru->setEnabled(enabled);
    cmdbatu->setEnabled(enabled);
    mnumaru->setEnabled(enabled);
    mnubatu->setEnabled(enabled);
}

void WritingDrill::on_cmdtasikame_clicked() {
    lblkotae->setText(context_.state.answers_for_writing[current_question()]);
    set_checking_enabled(false);
    set_grading_enabled(true);
    pickotae->board().copy_into(pichozon->image(), answer_cell(mondai_no, scale));
    pichozon->update();
}

void WritingDrill::on_cmdmaru_clicked() {
    set_grading_enabled(false);
    lblkotae->setText(QStringLiteral("○"));
    // An answer written after looking at the model earns nothing.
    if (!rensyu_sita) {
        if (context_.state.sound_on)
            context_.services.play_sound(QStringLiteral("seikai.wav"));
        ++context_.state.right_answers;
    }
    lblten->setText(score_text(context_.state.right_answers));
}

void WritingDrill::on_cmdbatu_clicked() {
    set_grading_enabled(false);
    lblkotae->setText(QStringLiteral("×"));
    if (context_.state.sound_on)
        context_.services.play_sound(QStringLiteral("matigai.wav"));
}

void WritingDrill::on_cmdrensyu_clicked() {
    pickotae->board().show_model_answer(context_.state.answers_for_writing[current_question()]);
    rensyu_sita = true;
}

void WritingDrill::on_cmdtugi_clicked() {
    if (mondai_no >= 9) {
        end_of_lesson();
        return;
    }
    lblkotae->setText(QString());
    pickotae->board().clear();
    rensyu_sita = false;
    ++mondai_no;
    question_fonts();
    lblkai->setText(kaki_question_caption(mondai_no));
    lblmondai->setText(context_.state.sentences[current_question()]);
    jyunbi();
    lblten->setText(score_text(context_.state.right_answers));
    set_checking_enabled(true);
    // A grading belongs to the check of its own question, so it cannot carry over.
    set_grading_enabled(false);
}

void WritingDrill::end_of_lesson() {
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
    context_.navigator.open(ScreenId::ScoreScreen);
    close();
}

void WritingDrill::on_mnumodoru_triggered() {
    context_.navigator.open(ScreenId::CoverScreen);
    close();
}

void WritingDrill::on_mnuend_triggered() {
    context_.navigator.end_program();
}

void WritingDrill::on_cmdsen_clicked() {
    pickotae->board().pen();
}

void WritingDrill::on_cmdkesu_clicked() {
    pickotae->board().eraser();
}

void WritingDrill::on_cmdyarinaosi_clicked() {
    pickotae->board().undo();
}

void WritingDrill::on_cmdclear_clicked() {
    pickotae->board().clear();
}

void WritingDrill::on_cmdfutosa_clicked() {
    ThicknessDialog dialog(context_, this);
    dialog.exec();
    if (const std::optional<qint16> width = pen_width(context_.state.thickness_choice, scale))
        pickotae->board().set_pen_width(*width);
}

void WritingDrill::on_cmdcolor_clicked() {
    // A cancelled chooser leaves the pen as it was.
    if (const std::optional<QColor> color = context_.services.choose_color())
        pickotae->board().set_pen_color(*color);
}

void WritingDrill::on_mnudasu_triggered() {
    pichozon->show();
    pichozon->raise();
}

void WritingDrill::on_mnukakusu_triggered() {
    pichozon->hide();
}

void WritingDrill::on_mnuhelp_triggered() {
    context_.services.message(QStringLiteral("カタカナの部分を漢字になおします。\r"
                                             "漢字をかいたら「たしかめる」をおします。\r"
                                             "漢字が合っているかどうかは、自分でやります。"),
                              QStringLiteral("このソフトの使い方"), MessageButtons::Ok);
}
