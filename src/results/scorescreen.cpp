#include "scorescreen.h"

#include "gradebookdialog.h"
#include "shell/controls.h"
#include "shell/layout.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>

namespace {

const QString gothic = QStringLiteral("ＭＳ ゴシック");

// The picture's natural size; it is drawn at the top-left corner and never stretched.
constexpr QSize picture_size(375, 268);

QPixmap fruit_plate() {
    QPixmap pixmap(picture_size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/results/fruitplate.svg"));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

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

// A place given in units of the client area, at whole pixels.
qint16 px(float n) {
    return scaled(1.0f, n);
}

} // namespace

ScoreScreen::ScoreScreen(Context &context, QWidget *parent) : QMainWindow(parent), context_(context) {
    setWindowTitle(QStringLiteral("ふでまる　得点"));
    auto *client = new QWidget(this);
    set_back_color(client, designed_color(0x80000005));
    set_fore_color(client, designed_color(0x80000008));
    setCentralWidget(client);

    picture = new QLabel(client);
    picture->setPixmap(fruit_plate());
    picture->setGeometry(QRect(QPoint(0, 0), picture_size));
    Label1 = transparent_label(0x00FF0000, false, client);
    Label2 = transparent_label(0x000000FF, true, client);
    Label3 = transparent_label(0x0000FF00, false, client);
    cmdkekka = graphical_button(QStringLiteral("せいせきを見る"), 0x00FFFF00, 13.5, true, client);
    cmdkekka->setDefault(true);
    Command1 = graphical_button(QStringLiteral("もういちどする"), 0x0000FFFF, 24, false, client);
    Command2 =
        graphical_button(QStringLiteral("ちがうもんだいをする"), 0x0000FF00, 24, false, client);
    Command3 = graphical_button(QStringLiteral("おわりにする"), 0x00FF00FF, 24, false, client);

    connect(cmdkekka, &QPushButton::clicked, this, &ScoreScreen::on_cmdkekka_clicked);
    connect(Command1, &QPushButton::clicked, this, &ScoreScreen::on_Command1_clicked);
    connect(Command2, &QPushButton::clicked, this, &ScoreScreen::on_Command2_clicked);
    connect(Command3, &QPushButton::clicked, this, &ScoreScreen::on_Command3_clicked);

    // Opening, in order.
    const QSize area = fill_display(this);
    const int H = area.height();
    const int W = area.width();
    const int u = H / 5;
    const int v = u / 5;
    Label1->setGeometry(0, 0, W, u);
    Label2->setGeometry(2 * u, u, 2 * u, 2 * u);
    Label3->setGeometry(4 * u, 2 * u, u, 3 * v);
    place(cmdkekka, qint16(2 * u), px(0.25f * u), qint16(W - 2 * u), px(3.75f * u));
    place(Command1, qint16(2 * u), px(0.25f * u), qint16(W - 2 * u), px(4.0f * u));
    place(Command2, qint16(2 * u), px(0.25f * u), qint16(W - 2 * u), px(4.25f * u));
    place(Command3, qint16(2 * u), px(0.25f * u), qint16(W - 2 * u), px(4.5f * u));

    for (QPushButton *button : {Command1, Command2, Command3})
        set_font_size(button, 14 * H / 569);
    set_font_size(Label1, 60 * H / 579);
    set_font_size(Label2, 120 * H / 579);
    set_font_size(Label3, 40 * H / 579);
    for (QPushButton *button : {Command1, Command2, Command3})
        button->resize(button->width(), cmdkekka->height());

    Label1->setText(QStringLiteral("あなたのとくてんは"));
    Label2->setText(QString::number(context_.state.right_answers * 10));
    Label3->setText(QStringLiteral("てん"));

    context_.state.record_pending = true;
    cmdkekka->hide();
    if (context_.state.grade_book_in_use) {
        // Loading the grade book records the lesson and saves the book.
        kekka_ = new GradeBookDialog(context_, this);
        kekka_->setAttribute(Qt::WA_DeleteOnClose);
        cmdkekka->show();
    }
    context_.state.record_pending = false;
}

void ScoreScreen::close_grade_book() {
    if (kekka_)
        kekka_->close();
    kekka_ = nullptr;
}

void ScoreScreen::closeEvent(QCloseEvent *event) {
    close_grade_book();
    QMainWindow::closeEvent(event);
}

void ScoreScreen::keyPressEvent(QKeyEvent *event) {
    // Enter that no button has taken presses "せいせきを見る" while it is shown.
    if (!press_default_button(event, cmdkekka))
        QMainWindow::keyPressEvent(event);
}

void ScoreScreen::on_cmdkekka_clicked() {
    // The book shown once is closed with it; shown again it is read anew and appends nothing.
    if (!kekka_) {
        kekka_ = new GradeBookDialog(context_, this);
        kekka_->setAttribute(Qt::WA_DeleteOnClose);
    }
    kekka_->exec();
    close_grade_book();
}

void ScoreScreen::on_Command1_clicked() {
    context_.navigator.open(context_.state.writing_mode ? ScreenId::WritingDrill
                                                     : ScreenId::ReadingDrill);
    close_grade_book();
    close();
}

void ScoreScreen::on_Command2_clicked() {
    context_.navigator.open(ScreenId::CoverScreen);
    close_grade_book();
    close();
}

void ScoreScreen::on_Command3_clicked() {
    close_grade_book();
    context_.navigator.end_program();
}
