#include "coverscreen.h"

#include "coverrules.h"
#include "problems/problemfile.h"
#include "shell/controls.h"
#include "shell/layout.h"
#include "shell/settings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>

namespace {

const QString picture_file = QStringLiteral(":/cover/coverpicture.svg");

QPushButton *command_button(QWidget *parent, const QString &caption, quint32 back_color) {
    auto *button = new QPushButton(caption, parent);
    button->setFocusPolicy(Qt::StrongFocus);
    set_back_color(button, designed_color(back_color));
    return button;
}

// A picture drawn from its SVG at whatever size the control has.
class Picture : public QWidget {
public:
    Picture(const QString &file, QWidget *parent) : QWidget(parent), renderer_(file) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer_.render(&painter, QRectF(rect()));
    }

private:
    QSvgRenderer renderer_;
};

} // namespace

CoverScreen::CoverScreen(Context &context, QWidget *parent) : QMainWindow(parent), context_(context) {
    create_controls();
    create_menus();
    setWindowTitle(QStringLiteral("ふでまる。　６年 Ver 1.31"));
    set_back_color(this, designed_color(0x00C0FFC0));

    // 1. The full display and the scale factor.
    const QSize client = fill_display(this);
    // The width decides; on a wide display the height caps it, or the start button would fall
    // below the display.
    scale = scale_within(client, 800.0f, 573.0f);
    // 2. The problem folder's files.
    show_problem_folder();
    // 3. Places and font sizes.
    set_form();
    // 4. to 6.
    context_.state.sound_on = true;
    mnugakusyu->setEnabled(false);
    cmdok->setEnabled(false);
    context_.state.last_index = 0;
    context_.state.sentences.fill(QString());
    context_.state.answers_for_writing.fill(QString());
    // 7.
    show_seiseki_controls();

    // The option shown names the drill that the start button opens.
    (context_.state.writing_mode ? opkaki : opyomi)->setChecked(true);

    // The credit box and the default button see every key before the control with the focus.
    qApp->installEventFilter(this);
}

void CoverScreen::create_controls() {
    auto *client = new QWidget(this);
    set_back_color(client, designed_color(0x00C0FFC0));
    setCentralWidget(client);

    opyomi = command_button(client, QStringLiteral("よみかた"), 0x000000FF);
    opkaki = command_button(client, QStringLiteral("かきかた"), 0x000000FF);
    auto *options = new QButtonGroup(this);
    for (QPushButton *option : {opyomi, opkaki}) {
        make_option_button(option);
        option->setFont(face_font(QStringLiteral("ＭＳ Ｐゴシック"), 16, true));
        options->addButton(option);
    }
    options->setExclusive(true);

    lbl1 = new QLabel(QStringLiteral("問題を選んでね"), client);
    lbl1->setAlignment(Qt::AlignCenter);
    lbl1->setFont(face_font(QStringLiteral("ＭＳ ゴシック"), 30, true));
    set_fore_color(lbl1, designed_color(0x00FF0000));

    File1 = new QListWidget(client);
    File1->setFont(face_font(QStringLiteral("ＭＳ ゴシック"), 16));
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    lblnofolder = new QLabel(File1);
    lblnofolder->setWordWrap(true);
    lblnofolder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblnofolder->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblnofolder->setFont(face_font(QStringLiteral("ＭＳ ゴシック"), 11));
    lblnofolder->hide();

    cmdok = command_button(client, QStringLiteral("学習を始める"), 0x0000FF00);
    cmdok->setFont(face_font(QStringLiteral("ＭＳ ゴシック"), 20, true));
    cmdsiyosya = command_button(client, QStringLiteral("学習する人"), 0x00FFFFFF);
    cmdseiseki = command_button(client, QStringLiteral("成績を見る"), 0x0000FFFF);
    cmdmondai = command_button(client, QStringLiteral("問題をつくる"), 0x00FF00FF);
    for (QPushButton *button : {cmdsiyosya, cmdseiseki, cmdmondai})
        button->setFont(face_font(QStringLiteral("ＭＳ ゴシック"), 20));

    imghyosi = new Picture(picture_file, client);

    connect(opyomi, &QPushButton::clicked, this, &CoverScreen::on_opyomi_clicked);
    connect(opkaki, &QPushButton::clicked, this, &CoverScreen::on_opkaki_clicked);
    connect(File1, &QListWidget::itemSelectionChanged, this, &CoverScreen::on_File1_clicked);
    connect(File1, &QListWidget::itemDoubleClicked, this, &CoverScreen::on_File1_doubleClicked);
    connect(cmdok, &QPushButton::clicked, this, &CoverScreen::on_cmdok_clicked);
    connect(cmdsiyosya, &QPushButton::clicked, this, &CoverScreen::on_cmdsiyosya_clicked);
    connect(cmdseiseki, &QPushButton::clicked, this, &CoverScreen::on_cmdseiseki_clicked);
    connect(cmdmondai, &QPushButton::clicked, this, &CoverScreen::on_cmdmondai_clicked);
}

void CoverScreen::create_menus() {
    QMenu *mnufile = menuBar()->addMenu(QStringLiteral("えらぶ(&F)"));
    mnugakusyu = mnufile->addAction(QStringLiteral("学習をはじめる"));
    mnufile->addSeparator();
    mnuotoari = mnufile->addAction(QStringLiteral("音をだす"));
    mnuotonasi = mnufile->addAction(QStringLiteral("音を出さない"));
    mnufile->addSeparator();
    mnugakusyusya = mnufile->addAction(QStringLiteral("学習する人"));
    mnumondai = mnufile->addAction(QStringLiteral("問題を作る"));
    mnuseiseki = mnufile->addAction(QStringLiteral("成績を見る"));
    mnufile->addSeparator();
    mnuend = mnufile->addAction(QStringLiteral("おわる(&X)"));
    mnuend->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu *mnuseisekisiyou = menuBar()->addMenu(QStringLiteral("成績表の使用について"));
    mnuonsiyou = mnuseisekisiyou->addAction(QStringLiteral("使用する"));
    mnunosiyou = mnuseisekisiyou->addAction(QStringLiteral("使用しない"));

    QMenu *mnuoption = menuBar()->addMenu(QStringLiteral("オプション"));
    mnumondaihozon = mnuoption->addAction(QStringLiteral("問題の保存場所について"));
    mnuoption->addSeparator();
    mnufont = mnuoption->addAction(QStringLiteral("フォントの変更"));

    connect(mnugakusyu, &QAction::triggered, this, &CoverScreen::on_cmdok_clicked);
    connect(mnuotoari, &QAction::triggered, this, &CoverScreen::on_mnuotoari_triggered);
    connect(mnuotonasi, &QAction::triggered, this, &CoverScreen::on_mnuotonasi_triggered);
    connect(mnugakusyusya, &QAction::triggered, this, &CoverScreen::on_cmdsiyosya_clicked);
    connect(mnumondai, &QAction::triggered, this, &CoverScreen::on_cmdmondai_clicked);
    connect(mnuseiseki, &QAction::triggered, this, &CoverScreen::on_cmdseiseki_clicked);
    connect(mnuend, &QAction::triggered, this, &CoverScreen::on_mnuend_triggered);
    connect(mnuonsiyou, &QAction::triggered, this, &CoverScreen::on_mnuonsiyou_triggered);
    connect(mnunosiyou, &QAction::triggered, this, &CoverScreen::on_mnunosiyou_triggered);
    connect(mnumondaihozon, &QAction::triggered, this, &CoverScreen::on_mnumondaihozon_triggered);
    connect(mnufont, &QAction::triggered, this, &CoverScreen::on_mnufont_triggered);
}

void CoverScreen::set_form() {
    place_scaled(lbl1, scale, 600, 40, 100, 40);
    place_scaled(File1, scale, 250, 350, 100, 100);
    place_scaled(cmdok, scale, 300, 50, 250, 450);
    place_scaled(cmdseiseki, scale, 150, 50, 600, 450);
    place_scaled(cmdmondai, scale, 150, 50, 600, 380);
    place_scaled(imghyosi, scale, 250, 250, 500, 100);
    place_scaled(cmdsiyosya, scale, 150, 50, 50, 450);
    place_scaled(opyomi, scale, 130, 40, 10, 10);
    place_scaled(opkaki, scale, 130, 40, 10, 55);
    const int margin = scaled(scale, 6);
    lblnofolder->setGeometry(File1->rect().adjusted(margin, margin, -margin, -margin));

    set_font_size(opkaki, scale * 16);
    set_font_size(opyomi, scale * 16);
    set_font_size(lbl1, scale * 30);
    set_font_size(File1, scale * 16);
    set_font_size(cmdok, scale * 20);
    set_font_size(cmdseiseki, scale * 20);
    set_font_size(cmdsiyosya, scale * 20);
    set_font_size(cmdmondai, scale * 16);
    set_font_size(lblnofolder, scale * 11);
}

void CoverScreen::show_problem_folder() {
    file1_folder_ = context_.problem_folder_path();
    File1->clear();
    File1->addItems(problem_file_names(file1_folder_));
    // A settings file carried over from another computer can name a folder that is not here.
    const bool missing = !QFileInfo(file1_folder_).isDir();
    lblnofolder->setText(missing ? missing_folder_text(file1_folder_) : QString());
    lblnofolder->setVisible(missing);
}

void CoverScreen::show_seiseki_controls() {
    const bool on = context_.state.grade_book_in_use;
    mnuonsiyou->setEnabled(!on);
    mnunosiyou->setEnabled(on);
    mnugakusyusya->setEnabled(on);
    mnuseiseki->setEnabled(on);
    cmdseiseki->setVisible(on);
    cmdsiyosya->setVisible(on);
}

void CoverScreen::hand_over() {
    closing_ = true;
    close();
}

void CoverScreen::on_opyomi_clicked() {
    context_.state.writing_mode = false;
}

void CoverScreen::on_opkaki_clicked() {
    context_.state.writing_mode = true;
}

void CoverScreen::on_File1_clicked() {
    if (File1->selectedItems().isEmpty())
        return;
    cmdok->setEnabled(true);
    mnugakusyu->setEnabled(true);
}

void CoverScreen::on_File1_doubleClicked() {
    on_cmdok_clicked();
}

void CoverScreen::on_cmdok_clicked() {
    if (closing_)
        return;
    SharedState &state = context_.state;
    const QList<QListWidgetItem *> chosen = File1->selectedItems();
    const QString name = chosen.isEmpty() ? QString() : chosen.first()->text();
    const bool loaded = !name.isEmpty() &&
                        load_problem_file(state, QDir(file1_folder_).filePath(name),
                                          state.writing_mode ? AnswerTable::Writing : AnswerTable::Reading);
    if (!loaded) {
        context_.services.message(load_failure_text, load_failure_title, MessageButtons::Ok);
        return;
    }
    state.lesson_description = describe_lesson(name, state.writing_mode);
    context_.navigator.open(state.writing_mode ? ScreenId::WritingDrill : ScreenId::ReadingDrill);
    hand_over();
}

void CoverScreen::on_cmdsiyosya_clicked() {
    context_.navigator.open_waiting(ScreenId::LearnerDialog);
}

void CoverScreen::on_cmdseiseki_clicked() {
    context_.state.record_pending = false;
    context_.navigator.open_waiting(ScreenId::GradeBookDialog);
}

void CoverScreen::on_cmdmondai_clicked() {
    if (closing_)
        return;
    context_.navigator.open(ScreenId::ProblemEditor);
    hand_over();
}

void CoverScreen::on_mnuotoari_triggered() {
    context_.state.sound_on = true;
}

void CoverScreen::on_mnuotonasi_triggered() {
    context_.state.sound_on = false;
}

void CoverScreen::on_mnuend_triggered() {
    context_.navigator.end_program();
}

void CoverScreen::on_mnuonsiyou_triggered() {
    const MessageAnswer answer =
        context_.services.message(QStringLiteral("成績表を使用するにはMsflxgrd.ocxという\r"
                                                 "ファイルがシステムに必要です。\r"
                                                 "成績表を使用しますか。"),
                                  QStringLiteral("成績表について"), MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes)
        return;
    context_.state.grade_book_in_use = true;
    show_seiseki_controls();
    store_grade_book_in_use(context_);
}

void CoverScreen::on_mnunosiyou_triggered() {
    context_.state.grade_book_in_use = false;
    show_seiseki_controls();
    store_grade_book_in_use(context_);
}

void CoverScreen::on_mnumondaihozon_triggered() {
    context_.services.message(QStringLiteral("ここで保存場所を変更すると、\r"
                                             "問題を選ぶ画面では、変更した\r"
                                             "フォルダの中の問題が、自動的に\r"
                                             "表示されるようになります。"),
                              QStringLiteral("保存場所の変更について"), MessageButtons::Ok);
    const QPointer<CoverScreen> alive(this);
    context_.navigator.open_waiting(ScreenId::ProblemFolderDialog);
    if (!alive)
        return;
    // The selection goes with the old list; the start button keeps its state.
    show_problem_folder();
}

void CoverScreen::on_mnufont_triggered() {
    SharedState &state = context_.state;
    const FontChoice preset{state.font_name, state.font_bold, state.font_italic};
    const FontChoice chosen = context_.services.choose_font(preset).value_or(preset);
    // A font that cannot be stored is dropped without a word; the drills keep the old one.
    if (!store_settings_file(context_, state.problem_folder, chosen.name, chosen.bold, chosen.italic)
             .ok())
        return;
    state.font_name = chosen.name;
    state.font_bold = chosen.bold;
    state.font_italic = chosen.italic;
}

void CoverScreen::on_key_down(int key) {
    key_buffer = next_key_buffer(key_buffer, key);
    if (key_buffer == credit_code)
        context_.services.message(credit_text, credit_title, MessageButtons::Ok);
}

bool CoverScreen::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride) {
        last_key_ = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress || event == last_key_)
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    last_key_ = event;
    const auto *key_event = static_cast<QKeyEvent *>(event);
    const QPointer<CoverScreen> alive(this);
    on_key_down(key_event->key());
    if (!alive || closing_)
        return true;
    // Enter presses the default button, the start button, when it is enabled.
    return press_default_button(key_event, cmdok);
}
