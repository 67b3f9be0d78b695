#include "readingdrill.h"

#include "clicklabel.h"
#include "kanakeyboard.h"
#include "problems/lessonrules.h"
#include "readinglesson.h"
#include "shell/controls.h"
#include "shell/layout.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

namespace {

const QString gothic = QStringLiteral("ＭＳ ゴシック");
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

ReadingDrill::ReadingDrill(Context &context, QWidget *parent) : QMainWindow(parent), context(context) {
    setWindowTitle(QStringLiteral("しおりのもり　６年"));
    create_controls();

    // Sounds are found in the program folder by the services, whatever the current folder.
    const QSize client = fill_display(this);
    // The height decides; on a 4:3 display the width caps it, or the score column would end past
    // the display's right edge.
    scale = scale_within(client, 800.0f, 573.0f);
    set_gamen();
    set_font();

    saiten_chu = false;
    mondai_no = 0;
    context.state.right_answers = 0;
    naosi = 0;

    question_order = shuffled_order(context.services);
    mondai_hyouji();

    const SharedState &state = context.state;
    for (QWidget *control : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(lblmondai),
                             static_cast<QWidget *>(txtkana)})
        set_font_face(control, state.font_name, state.font_bold, state.font_italic);
    Label1->adjustSize();

    // Enter checks from the first answer on: the answer box has the focus once the window shows.
    txtkana->setFocus();
}

void ReadingDrill::create_controls() {
    set_back_color(this, designed_color(window_colour));
    auto *central = new QWidget(this);
    setCentralWidget(central);

    mnufile = menuBar()->addMenu(QStringLiteral("えらぶ"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnuback = mnufile->addAction(QStringLiteral("もどる"));
    mnuback->setObjectName(QStringLiteral("mnuback"));
    mnuend = mnufile->addAction(QStringLiteral("おわり"));
    mnuend->setObjectName(QStringLiteral("mnuend"));

    // Labels first, so that they lie beneath the buttons, boxes and pictures they touch.
    lblmondai = new_label(central, "lblmondai", QString(), 0x80000008, 0x00FFFFFF);
    Label1 = new_label(central, "Label1", QString(), 0x000000FF, 0x00FFFF80);
    Label1->hide(); // until a question places it over its kanji
    lblmaru = new_label(central, "lblmaru", QStringLiteral("○"), 0x000000FF, window_colour);
    lblmaru->setFont(face_font(gothic, lblmaru->font().pointSizeF()));
    lblmaru->hide();
    lblkai = new_label(central, "lblkai", first_question_caption, 0x00FF0000, window_colour);
    lblkai->setFont(face_font(gothic, lblkai->font().pointSizeF()));

    lblhinto = new ClickLabel(QStringLiteral("？"), central);
    lblhinto->setObjectName(QStringLiteral("lblhinto"));
    lblhinto->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblhinto->setFont(face_font(gothic, lblhinto->font().pointSizeF(), true));
    set_fore_color(lblhinto, designed_color(0x00FF00FF));
    set_back_color(lblhinto, designed_color(window_colour));

    txtkana = new QLineEdit(central);
    txtkana->setObjectName(QStringLiteral("txtkana"));
    txtkana->setFrame(false);

    cmdmodoru = new_button(central, "cmdmodoru", QStringLiteral("もどる"), 0x00FF8080);
    cmdmodoru->setEnabled(false);
    cmdtasikame = new_button(central, "cmdtasikame", QStringLiteral("たしかめる"), 0x00C0C000);
    cmdkesu = new_button(central, "cmdkesu", QStringLiteral("けす"), 0x008080FF);

    picten = new QWidget(central);
    picten->setObjectName(QStringLiteral("picten"));
    set_back_color(picten, designed_color(window_colour));
    lblten[0] = create_score_label();

    picboard = new QWidget(central);
    picboard->setObjectName(QStringLiteral("picboard"));
    set_back_color(picboard, designed_color(0x00FFFFFF));
    lbl1[0] = create_key();

    connect(cmdtasikame, &QPushButton::clicked, this, &ReadingDrill::on_cmdtasikame_clicked);
    connect(cmdkesu, &QPushButton::clicked, this, &ReadingDrill::on_cmdkesu_clicked);
    connect(cmdmodoru, &QPushButton::clicked, this, &ReadingDrill::on_cmdmodoru_clicked);
    connect(lblhinto, &ClickLabel::clicked, this, &ReadingDrill::on_lblhinto_clicked);
    connect(mnuback, &QAction::triggered, this, &ReadingDrill::on_mnuback_triggered);
    connect(mnuend, &QAction::triggered, this, &ReadingDrill::on_mnuend_triggered);
}

QPushButton *ReadingDrill::create_key() {
    auto *key = new QPushButton(picboard);
    key->setFont(face_font(gothic, key->font().pointSizeF()));
    return key;
}

QLabel *ReadingDrill::create_score_label() {
    auto *label = new QLabel(picten);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setFont(face_font(gothic, label->font().pointSizeF(), true));
    label->hide();
    return label;
}

void ReadingDrill::set_gamen() {
    place_scaled(picboard, scale, 720, 203, 40, 320);
    place_scaled(lbl1[0], scale, 40, 40, 0, 0);
    for (int i = 1; i < kana_key_count; ++i) {
        lbl1[i] = create_key();
        lbl1[i]->resize(lbl1[0]->size());
        lbl1[i]->move(scaled(scale, 40.0f * static_cast<float>(i % kana_key_columns)),
                      scaled(scale, 40.0f * static_cast<float>(i / kana_key_columns)));
    }
    for (int i = 0; i < kana_key_count; ++i) {
        lbl1[i]->setObjectName(QStringLiteral("lbl1_%1").arg(i));
        lbl1[i]->setEnabled(kana_key_enabled(i));
        connect(lbl1[i], &QPushButton::clicked, this, [this, i] { on_lbl1_clicked(i); });
    }
    // set_kana: the caption of each key, then its colour.
    for (int i = 0; i < kana_key_count; ++i) {
        lbl1[i]->setText(kana_key_caption(i));
        set_back_color(lbl1[i], designed_color(kana_key_color(i)));
    }

    place_scaled(lblmondai, scale, 600, 80, 100, 60);
    place_scaled(Label1, scale, 50, 50, 50, 50);
    place_scaled(lblhinto, scale, 100, 80, 100, 200);
    place_scaled(txtkana, scale, 400, 80, 200, 170);
    place_scaled(lblkai, scale, 150, 30, 30, 10);
    place_scaled(cmdmodoru, scale, 100, 50, 50, 260);
    place_scaled(cmdtasikame, scale, 250, 50, 150, 260);
    place_scaled(cmdkesu, scale, 100, 50, 400, 260);
    place_scaled(lblmaru, scale, 250, 250, 300, 60);
    place_scaled(picten, scale, 80, 250, 710, 60);
    place_scaled(lblten[0], scale, 80, 25, 0, 225);
    set_back_color(lblten[0], designed_color(score_colours[0]));
    for (int i = 1; i < 10; ++i) {
        lblten[i] = create_score_label();
        lblten[i]->resize(lblten[0]->size());
        set_back_color(lblten[i], designed_color(score_colours[i]));
        lblten[i]->move(0, scaled(scale, 225.0f - 25.0f * static_cast<float>(i)));
    }
    for (int i = 0; i < 10; ++i)
        lblten[i]->setObjectName(QStringLiteral("lblten_%1").arg(i));
}

void ReadingDrill::set_font() {
    for (int i = 0; i < kana_key_count; ++i)
        set_font_size(lbl1[i], scale * kana_key_points(i));
    set_font_size(lblmondai, scale * 50);
    set_font_size(Label1, scale * 50);
    set_font_size(txtkana, scale * 60);
    set_font_size(lblkai, scale * 20);
    set_font_size(lblmaru, scale * 160);
    for (QPushButton *button : {cmdtasikame, cmdkesu, cmdmodoru})
        set_font_size(button, scale * 16);
    for (int i = 0; i < 10; ++i) {
        set_font_size(lblten[i], scale * 16);
        lblten[i]->setText(QString::number(10 * (i + 1)));
    }
    set_font_size(lblhinto, scale * 46);
}

void ReadingDrill::mondai_hyouji() {
    const int n = current_entry();
    if (!prepare_entry(context.state, n)) {
        context.services.message(unusable_question_text, unusable_question_title,
                                 MessageButtons::Ok);
        return;
    }
    lblmondai->setText(context.state.shown_sentences[n]);
    jyunbi();
}

void ReadingDrill::jyunbi() {
    const int n = current_entry();
    const qint16 p = context.state.word_positions[n];
    if (p == 0 || context.state.word_lengths[n] == 0) {
        Label1->hide();
        return;
    }
    const float left = marked_part_left(static_cast<float>(lblmondai->x()),
                                        static_cast<float>(lblmondai->font().pointSizeF()), p);
    Label1->move(scaled(1.0f, left), lblmondai->y());
    show_overlay(context.state.answers_for_reading[n]);
    Label1->show();
    Label1->raise();
}

// The overlay sizes itself to its text.
void ReadingDrill::show_overlay(const QString &text) {
    Label1->setText(text);
    Label1->adjustSize();
}

void ReadingDrill::on_cmdtasikame_clicked() {
    if (saiten_chu)
        return;
    saiten_chu = true;
    if (naosi == 1)
        naosi_saiten();
    else
        saiten();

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

    ++mondai_no;
    if (mondai_no >= 10) {
        owari_syori();
        return;
    }
    lblkai->setText(yomi_question_caption(mondai_no));
    lblmaru->hide();
    txtkana->show();
    lblmondai->show();
    txtkana->clear();
    txtkana->setFocus();
    mondai_hyouji();
    lblhinto->setText(QStringLiteral("？"));
    saiten_chu = false;
    naosi = 0;
    cmdmodoru->setEnabled(true);
}

void ReadingDrill::saiten() {
    const QString &reading = context.state.answers_for_writing[current_entry()];
    lblmaru->clear();
    lblmaru->show();
    txtkana->hide();
    lblmondai->hide();
    show_overlay(reading);
    if (reading_is_right(txtkana->text(), reading)) {
        lblmaru->setText(QStringLiteral("○"));
        if (context.state.right_answers >= 0 && context.state.right_answers < 10)
            lblten[context.state.right_answers]->show();
        ++context.state.right_answers;
        context.services.play_sound(QStringLiteral("seikai.wav"));
    } else {
        lblmaru->setText(QStringLiteral("×"));
        context.services.play_sound(QStringLiteral("matigai.wav"));
    }
}

void ReadingDrill::naosi_saiten() {
    const QString &reading = context.state.answers_for_writing[current_entry()];
    lblmaru->show();
    txtkana->hide();
    lblmondai->hide();
    lblmaru->setText(reading_is_right(txtkana->text(), reading) ? QStringLiteral("○")
                                                                : QStringLiteral("×"));
    show_overlay(reading);
}

void ReadingDrill::owari_syori() {
    context.navigator.open(ScreenId::ScoreScreen);
    close();
}

void ReadingDrill::on_cmdmodoru_clicked() {
    if (saiten_chu || mondai_no == 0)
        return;
    cmdmodoru->setEnabled(false);
    naosi = 1;
    --mondai_no;
    mondai_hyouji();
    txtkana->clear();
    lblhinto->setText(QStringLiteral("？"));
    lblkai->setText(redo_caption);
    txtkana->setFocus();
}

void ReadingDrill::on_cmdkesu_clicked() {
    if (saiten_chu)
        return;
    txtkana->clear();
    txtkana->setFocus();
}

void ReadingDrill::on_lblhinto_clicked() {
    lblhinto->setText(hint_text(context.state.answers_for_writing[current_entry()]));
}

void ReadingDrill::on_lbl1_clicked(int index) {
    if (saiten_chu)
        return;
    // The kana always goes to the end, wherever the caret stands.
    txtkana->setText(txtkana->text() + kana_key_caption(index));
    txtkana->setFocus();
}

void ReadingDrill::on_mnuback_triggered() {
    context.navigator.open(ScreenId::CoverScreen);
    close();
}

void ReadingDrill::on_mnuend_triggered() {
    context.navigator.end_program();
}

// Enter checks the answer wherever the focus is, as the screen's default button.
void ReadingDrill::keyPressEvent(QKeyEvent *event) {
    if (!press_default_button(event, cmdtasikame))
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
