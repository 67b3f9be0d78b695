/*
 * A fixed-size dialog that shows the class summary as a tree. Each learner and the shared book get
 * one top row with the lesson count, the average and the newest lesson, and earlier lessons appear
 * as child rows. The constructor builds and places the controls, then reads the results folder
 * once through class_summary and fills the tree, which is not refreshed afterwards. The save
 * button hands off to save_class_report with the view's title, and the close button accepts the
 * dialog.
 */
#include "classviewdialog.h"

#include "classreportfile.h"
#include "learnerlist.h"
#include "shell/controls.h"
#include "shell/layout.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString gothic = QStringLiteral("ＭＳ ゴシック");
const QString p_gothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString view_title = QStringLiteral("クラスのせいせき");

// Room between the columns, in pixels.
constexpr int column_spacing = 16;

// This order must match the header labels set in the constructor; ColumnCount stays last so that
// it counts the columns.
enum Column { Name, Lessons, Average, Date, Lesson, Score, ColumnCount };

QString shown_name(const LearnerSummary &learner) {
    return learner.name.isEmpty() ? QStringLiteral("（みんなで学習する）") : learner.name;
}

void show_lesson(QTreeWidgetItem *item, const GradeRecord &record) {
    item->setText(Date, record.date);
    item->setText(Lesson, record.lesson);
    item->setText(Score, record.score);
    item->setTextAlignment(Score, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

ClassViewDialog::ClassViewDialog(Context &context, QWidget *parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(QStringLiteral("ふでまる　６ねん　") + view_title);
    setFont(face_font(gothic, 9));
    set_back_color(this, designed_color(0x80000005));
    set_fore_color(this, designed_color(0x80000008));
    setFixedSize(640, 480);

    folder_label = new QLabel(this);
    folder_label->setFont(face_font(p_gothic, 9));
    class_tree = new QTreeWidget(this);
    class_tree->setFont(face_font(gothic, 9));
    class_tree->setColumnCount(ColumnCount);
    class_tree->setHeaderLabels({QStringLiteral("名前"), QStringLiteral("回数"),
                                 QStringLiteral("平均"), QStringLiteral("学習した日"),
                                 QStringLiteral("学習した内容"), QStringLiteral("得点")});
    // Without a stretching last section, each column keeps the width that show_summary gives it.
    class_tree->header()->setStretchLastSection(false);
    class_tree->setSelectionMode(QAbstractItemView::NoSelection);
    class_tree->setFocusPolicy(Qt::NoFocus);
    class_tree->setAlternatingRowColors(true);
    class_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    report_button = new QPushButton(QStringLiteral("CSVファイルに保存"), this);
    set_back_color(report_button, designed_color(0x00FFFF00));
    report_button->setFont(face_font(p_gothic, 9));
    report_button->setToolTip(QStringLiteral(
        "みんなのせいせきと、にがてな漢字を、表計算ソフトで開けるファイルにします。"));
    close_button = new QPushButton(QStringLiteral("とじる"), this);
    set_back_color(close_button, designed_color(0x0000FF00));
    close_button->setFont(face_font(p_gothic, 9));
    close_button->setDefault(true);

    place(folder_label, 600, 20, 20, 12);
    place(class_tree, 600, 370, 20, 36);
    place(report_button, 160, 40, 20, 424);
    place(close_button, 100, 40, 520, 424);
    connect(report_button, &QPushButton::clicked, this, &ClassViewDialog::on_report_button_clicked);
    connect(close_button, &QPushButton::clicked, this, &ClassViewDialog::accept);

    // Asks for latest_lessons records per learner, and runs only after every control it fills
    // exists.
    show_summary(class_summary(QDir(context_.results_folder_path()), latest_lessons));
    centre_window(this);
}

void ClassViewDialog::show_summary(const ClassSummary &summary) {
    folder_label->setText(QStringLiteral("保存場所：") +
                          QDir::toNativeSeparators(context_.results_folder_path()));
    // This message appears during construction, before the dialog is shown, and the tree is still
    // filled with whatever rows the summary holds.
    if (!summary.list_readable)
        context_.services.message(QStringLiteral("学習者のリスト「%1」が読めません。\r"
                                                 "みんなで学習したせいせきだけを見せます。")
                                      .arg(learner_list_file),
                                  view_title);
    for (const LearnerSummary &learner : summary.learners) {
        auto *row = new QTreeWidgetItem(class_tree);
        row->setText(Name, shown_name(learner));
        row->setTextAlignment(Lessons, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(Average, Qt::AlignRight | Qt::AlignVCenter);
        // An unreadable book shows only its name and 読めません in the count column, with the average
        // and lesson columns left blank.
        if (!learner.readable) {
            row->setText(Lessons, QStringLiteral("読めません"));
            continue;
        }
        row->setText(Lessons, QString::number(learner.lessons));
        if (learner.average)
            row->setText(Average, QString::number(*learner.average) + QStringLiteral("点"));
        // The newest lesson on the learner's own row, the ones before it below.
        for (qsizetype i = 0; i < learner.latest.size(); ++i)
            show_lesson(i == 0 ? row : new QTreeWidgetItem(row), learner.latest[i]);
    }
    // Expanding before sizing lets resizeColumnToContents measure the child rows as well.
    class_tree->expandAll();
    for (int column = 0; column < ColumnCount; ++column) {
        class_tree->resizeColumnToContents(column);
        // Each column gets 16 pixels on top of its content width, so a width of 80 becomes 96.
        class_tree->setColumnWidth(column, class_tree->columnWidth(column) + column_spacing);
    }
}

void ClassViewDialog::on_report_button_clicked() {
    // Messages from the save use the view's title as their title.
    save_class_report(context_, view_title);
}
