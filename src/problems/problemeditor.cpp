#include "problemeditor.h"

#include "editorrules.h"
#include "problemfile.h"
#include "shell/controls.h"
#include "shell/layout.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

const QString gothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString mincho = QStringLiteral("ＭＳ 明朝");

QLabel *make_label(QWidget *parent, const QString &text, qreal points, bool centred) {
    auto *label = new QLabel(text, parent);
    label->setFont(face_font(gothic, points));
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    return label;
}

QPushButton *make_button(QWidget *parent, const QString &text, const QString &tip,
                         quint32 back_color) {
    auto *button = new QPushButton(text, parent);
    button->setFont(face_font(gothic, 12));
    button->setToolTip(tip);
    button->setAutoDefault(true); // Enter presses the button that has the focus
    set_back_color(button, designed_color(back_color));
    return button;
}

// A field limits what is typed to `limit` characters, but shows a longer text put into it whole,
// so that moving through a loaded set never cuts what the file held.
QLineEdit *make_field(QWidget *parent, const QString &face, qreal points, int limit) {
    auto *field = new QLineEdit(parent);
    field->setFont(face_font(face, points));
    field->setMaxLength(limit);
    field->setProperty("limit", limit);
    // Typing shortens a longer text: the limit then closes in on it again.
    QObject::connect(field, &QLineEdit::textEdited, field, [field, limit](const QString &text) {
        field->setMaxLength(qMax<int>(limit, text.size()));
    });
    return field;
}

void put_text(QLineEdit *field, const QString &text) {
    field->setMaxLength(qMax<int>(field->property("limit").toInt(), text.size()));
    field->setText(text);
}

const QList<FileFilter> save_filters = {{QStringLiteral("漢字問題６年"), QStringLiteral("*.ka6")}};
const QList<FileFilter> open_filters = {
    {QStringLiteral("漢字問題６年"), QStringLiteral("*.ka6")},
    {QStringLiteral("漢字問題ファイル"), QStringLiteral("*.kam")},
};
const QString delete_title = QStringLiteral("問題の削除");

} // namespace

ProblemEditor::ProblemEditor(Context &context, QWidget *parent)
    : QMainWindow(parent), context_(context), problems_(context.state) {
    setWindowTitle(QStringLiteral("問題を作る"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    create_controls();
    create_menus();
    connect_handlers();
    setFixedSize(client_size.width(), client_size.height() + menuBar()->sizeHint().height());
    centre_window(this);

    yomikomi = false;
    problems_.last_index = 0;
    mondai_no = 0;
    problems_.word_positions.fill(0);
    problems_.word_lengths.fill(0);
}

void ProblemEditor::create_controls() {
    auto *client = new QWidget(this);
    setCentralWidget(client);

    Label1 = make_label(client, QStringLiteral("第１問"), 14.25, true);
    place(Label1, 121, 25, 16, 8);
    Label2 = make_label(client, QString(), 12, false);
    set_fore_color(Label2, designed_color(0x000000FF));
    place(Label2, 153, 33, 144, 0);
    cmdyomikomu = new QPushButton(QStringLiteral("よみこむ"), client);
    cmdyomikomu->setFont(face_font(gothic, 12));
    cmdyomikomu->setToolTip(QStringLiteral("今まで作った問題をよみこみます。"));
    cmdyomikomu->setAutoDefault(true);
    place(cmdyomikomu, 89, 33, 368, 0);

    Label3 = make_label(
        client, QStringLiteral("問題（１０文字まで、漢字にするところはカタカナかひらがなで）"), 12,
        true);
    place(Label3, 417, 25, 8, 56);
    Text1 = make_field(client, mincho, 20.25, 10);
    place(Text1, 457, 49, 8, 80);

    Label4 = make_label(client, QStringLiteral("答え（２文字まで）"), 14.25, true);
    place(Label4, 153, 25, 0, 152);
    Text2 = make_field(client, mincho, 20.25, 2);
    place(Text2, 89, 49, 152, 136);
    Label5 = make_label(client, QStringLiteral("位置"), 12, true);
    place(Label5, 57, 33, 256, 152);
    Text3 = make_field(client, gothic, 12, 1);
    Text3->setToolTip(QStringLiteral("答えが前から何文字めかを書く"));
    place(Text3, 33, 33, 304, 144);
    Label6 = make_label(client, QStringLiteral("文字数"), 12, false);
    place(Label6, 57, 33, 368, 152);
    Text4 = make_field(client, gothic, 12, 1);
    Text4->setToolTip(QStringLiteral("答えの文字数を書く"));
    place(Text4, 33, 33, 424, 144);

    cmdmodoru = make_button(client, QStringLiteral("もどる"),
                            QStringLiteral("前の問題にもどります。"), 0x0000FFFF);
    place(cmdmodoru, 65, 33, 8, 192);
    cmdtugi = make_button(client, QStringLiteral("次の問題"),
                          QStringLiteral("次の問題を作ります。"), 0x0000FFFF);
    cmdtugi->setDefault(true);
    place(cmdtugi, 105, 33, 80, 192);
    cmdkesu =
        make_button(client, QStringLiteral("けす"), QStringLiteral("問題をけします。"), 0x0000FFFF);
    place(cmdkesu, 73, 33, 192, 192);
    cmdhozon = make_button(client, QStringLiteral("保存する"),
                           QStringLiteral("作った問題を保存します。"), 0x0000FF00);
    place(cmdhozon, 73, 33, 280, 192);
    CMDCANCEL = make_button(client, QStringLiteral("表紙へ"),
                            QStringLiteral("前の画面にもどります。"), 0x00FFFF00);
    place(CMDCANCEL, 65, 33, 368, 192);

    // Typing order: the four fields, then the buttons from left to right.
    QWidget *order[] = {Text1,   Text2,   Text3,    Text4,     cmdmodoru,
                        cmdtugi, cmdkesu, cmdhozon, CMDCANCEL, cmdyomikomu};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    Text1->setFocus();
}

void ProblemEditor::create_menus() {
    mnufile = menuBar()->addMenu(QStringLiteral("えらぶ"));
    mnuyomikomu = mnufile->addAction(QStringLiteral("よみこむ"));
    mnufile->addSeparator();
    mnuhajimekara = mnufile->addAction(QStringLiteral("はじめから"));
    mnufile->addSeparator();
    mnuhozon = mnufile->addAction(QStringLiteral("保存する"));
    mnufile->addSeparator();
    mnucancel = mnufile->addAction(QStringLiteral("表紙へ"));
    mnufile->addSeparator();
    mnuend = mnufile->addAction(QStringLiteral("おわりにする"));

    mnumondai = menuBar()->addMenu(QStringLiteral("問題"));
    mnutugi = mnumondai->addAction(QStringLiteral("次の問題"));
    mnumodoru = mnumondai->addAction(QStringLiteral("もどる"));
    mnumondai->addSeparator();
    mnukesu = mnumondai->addAction(QStringLiteral("けす"));

    // A menu title that acts by itself when clicked.
    mnusetumei = menuBar()->addAction(QStringLiteral("位置と文字数について"));
}

void ProblemEditor::connect_handlers() {
    connect(cmdtugi, &QPushButton::clicked, this, &ProblemEditor::on_cmdtugi_clicked);
    connect(mnutugi, &QAction::triggered, this, &ProblemEditor::on_cmdtugi_clicked);
    connect(cmdmodoru, &QPushButton::clicked, this, &ProblemEditor::on_cmdmodoru_clicked);
    connect(mnumodoru, &QAction::triggered, this, &ProblemEditor::on_cmdmodoru_clicked);
    connect(cmdkesu, &QPushButton::clicked, this, &ProblemEditor::on_cmdkesu_clicked);
    connect(mnukesu, &QAction::triggered, this, &ProblemEditor::on_cmdkesu_clicked);
    connect(cmdhozon, &QPushButton::clicked, this, &ProblemEditor::on_cmdhozon_clicked);
    connect(mnuhozon, &QAction::triggered, this, &ProblemEditor::on_cmdhozon_clicked);
    connect(cmdyomikomu, &QPushButton::clicked, this, &ProblemEditor::on_cmdyomikomu_clicked);
    connect(mnuyomikomu, &QAction::triggered, this, &ProblemEditor::on_cmdyomikomu_clicked);
    connect(CMDCANCEL, &QPushButton::clicked, this, &ProblemEditor::on_CMDCANCEL_clicked);
    connect(mnucancel, &QAction::triggered, this, &ProblemEditor::on_CMDCANCEL_clicked);
    connect(mnuhajimekara, &QAction::triggered, this, &ProblemEditor::on_mnuhajimekara_triggered);
    connect(mnuend, &QAction::triggered, this, &ProblemEditor::on_mnuend_triggered);
    connect(mnusetumei, &QAction::triggered, this, &ProblemEditor::on_mnusetumei_triggered);
}

void ProblemEditor::keyPressEvent(QKeyEvent *event) {
    // A button that has the focus takes Enter itself; from anywhere else Enter presses the
    // default button.
    if (!press_default_button(event, cmdtugi))
        QMainWindow::keyPressEvent(event);
}

void ProblemEditor::keep_fields() {
    ::keep_fields(problems_, mondai_no, Text1->text(), Text2->text(), Text3->text(), Text4->text());
}

void ProblemEditor::show_fields(const QString &sentence, const QString &answer, const QString &position,
                            const QString &length) {
    put_text(Text1, sentence);
    put_text(Text2, answer);
    put_text(Text3, position);
    put_text(Text4, length);
}

void ProblemEditor::show_entry(int i) {
    show_fields(problems_.sentences[i], problems_.answers_for_writing[i],
                QString::number(problems_.word_positions[i]),
                QString::number(problems_.word_lengths[i]));
    Label1->setText(problem_label(i));
}

void ProblemEditor::on_cmdtugi_clicked() {
    if (mondai_no >= 9) {
        Label1->setText(QStringLiteral("第10問"));
        return;
    }
    keep_fields();
    ++mondai_no;
    // A set being written anew shows no position and length until they are typed again.
    if (yomikomi)
        show_entry(mondai_no);
    else
        show_fields(problems_.sentences[mondai_no], problems_.answers_for_writing[mondai_no], QString(),
                    QString());
    Label1->setText(problem_label(mondai_no));
    if (mondai_no >= problems_.last_index)
        problems_.last_index = mondai_no;
    Label2->setText(count_label(problems_.last_index));
    Text1->setFocus();
}

void ProblemEditor::on_cmdmodoru_clicked() {
    if (mondai_no == 0)
        return;
    --mondai_no;
    show_entry(mondai_no);
}

void ProblemEditor::on_cmdkesu_clicked() {
    if (mondai_no == problems_.last_index)
        context_.services.message(QStringLiteral("この問題が最後です。"), delete_title);
    if (context_.services.message(
            QStringLiteral("この問題を消していいですか。もどすことはできません。"), delete_title,
            MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    delete_problem(problems_, mondai_no);
    if (problems_.last_index == 0) {
        Label2->setText(QStringLiteral("問題がありません。"));
        return;
    }
    --problems_.last_index;
    if (mondai_no > 0)
        --mondai_no;
    show_entry(mondai_no);
    Label2->setText(count_label(problems_.last_index));
}

void ProblemEditor::on_cmdhozon_clicked() {
    if (problems_.last_index != 9) {
        context_.services.message(QStringLiteral("問題は１０問必ず作成してください。"),
                                  QStringLiteral("問題数がたりません。"));
        return;
    }
    keep_fields();
    // Refused before the dialog, with everything typed still in place.
    if (const QString refusal = save_refusal(problems_); !refusal.isEmpty()) {
        context_.services.message(refusal, save_refusal_title);
        return;
    }
    const QString path = context_.services.save_file_name(context_.problem_folder_path(), save_filters,
                                                          QStringLiteral("ka6"));
    if (!path.isEmpty()) {
        const WriteResult written = store_problem_file(problems_, path);
        if (!written.ok()) {
            // The set stays in the editor, so that it can be saved elsewhere.
            QString text = QStringLiteral("問題を保存できませんでした。\r") + path;
            if (!written.detail.isEmpty())
                text += u'\r' + written.detail;
            context_.services.message(text, save_refusal_title);
            return;
        }
    }
    clear_problems(problems_);
    mondai_no = 0;
    show_fields({}, {}, {}, {});
    Label1->setText(problem_label(0));
    Label2->clear();
    Text1->setFocus();
}

void ProblemEditor::on_cmdyomikomu_clicked() {
    const QString path =
        context_.services.open_file_name(context_.programFolder.absolutePath(), open_filters);
    if (path.isEmpty())
        return;
    // A failed load leaves the set as it was, so last_index never exceeds 9.
    if (!load_problem_file(problems_, path, AnswerTable::Writing)) {
        yomikomi = false;
        context_.services.message(load_failure_text, load_failure_title);
        return;
    }
    yomikomi = true;
    show_entry(0);
    mondai_no = 0;
    Label1->setText(QStringLiteral("第1問"));
    Label2->setText(count_label(problems_.last_index));
}

void ProblemEditor::on_mnuhajimekara_triggered() {
    mondai_no = 0;
    problems_.last_index = 0;
    show_fields({}, {}, {}, {});
    Label1->setText(problem_label(0));
    Label2->setText(count_label(0));
    clear_problems(problems_);
    Text1->setFocus();
}

void ProblemEditor::on_CMDCANCEL_clicked() {
    context_.navigator.open(ScreenId::CoverScreen);
    close();
}

void ProblemEditor::on_mnuend_triggered() {
    context_.navigator.end_program();
}

void ProblemEditor::on_mnusetumei_triggered() {
    const QStringList lines = {
        QStringLiteral("位置と文字数を入れると、その部分が"),
        QStringLiteral("赤く色が変わります。"),
        QString(),
        QStringLiteral("位置--漢字に変えたい部分が、前から何文字目か。"),
        QStringLiteral("　　　先頭なら１です。"),
        QString(),
        QStringLiteral("文字数--読み仮名の文字数です。"),
        QStringLiteral("　　　　「かわ」は、２です。"),
    };
    context_.services.message(lines.join(u'\r'), QStringLiteral("読んでね"));
}
