/*
 * Shows one grade book, the shared one or the chosen learner's, in a 103-row table beside a score
 * chart. The user can set the name and school year of the newest record, erase the book, or open
 * the weak-kanji, report and class screens. The constructor lays out the controls, builds the
 * table, reads the book, appends a pending lesson and then hands book_ to the chart. Every write
 * goes through change_book, which repeats a gradebookchange call while it reports Busy and the
 * user agrees to retry. book_readable_, newest_saved_ and file_ decide which later writes are
 * attempted.
 */
#include "gradebookdialog.h"

#include "classreportfile.h"
#include "scorechart.h"
#include "shell/controls.h"
#include "shell/filelock.h"
#include "shell/layout.h"

#include <QAction>
#include <QButtonGroup>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString gothic = QStringLiteral("ＭＳ ゴシック");
const QString p_gothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString book_title = QStringLiteral("せいせき");

// Rows 1 to 100 can hold saved records, and row 101 holds the one extra record a full or unsaved
// book shows in memory. Rows 102 and 103 get no label.
constexpr int table_rows = 103;    // below the header row
constexpr int labelled_rows = 101; // 1回目 .. 101回目
constexpr int cell_padding = 2;    // pixels each side of a column's header text

} // namespace

GradeBookDialog::GradeBookDialog(Context &context, QWidget *parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(QStringLiteral("ふでまる　６ねん　せいせきだよ"));
    setFont(face_font(gothic, 9));
    set_back_color(this, designed_color(0x80000005));
    set_fore_color(this, designed_color(0x80000008));

    menu = new QMenuBar(this);
    choose_menu = menu->addMenu(QStringLiteral("えらぶ(&F)"));
    erase_action = choose_menu->addAction(QStringLiteral("せいせきをけす(&K)"));
    erase_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    weak_kanji_action = choose_menu->addAction(QStringLiteral("にがてな漢字(&N)"));
    report_action =
        choose_menu->addAction(QStringLiteral("みんなのせいせきをCSVファイルに保存(&S)"));
    class_view_action = choose_menu->addAction(QStringLiteral("クラスのせいせき(&C)"));
    end_action = choose_menu->addAction(QStringLiteral("おわる(&X)"));
    end_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    help_action = menu->addAction(QStringLiteral("つかいかた(&H)"));

    // The controls sit at fixed pixels of the client area below the menu bar.
    client_ = new QWidget(this);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->setMenuBar(menu);
    frame->addWidget(client_);

    name_label = new QLabel(client_);
    name_label->setFont(face_font(p_gothic, 9));
    name_box = new QLineEdit(client_);
    name_box->setFont(face_font(p_gothic, 9));
    // Because the group is exclusive, checking one year button unchecks the others. Its ids are
    // the indices into school_years().
    year_group_ = new QButtonGroup(this);
    year_group_->setExclusive(true);
    grade_table = new QTableWidget(client_);
    erase_button = new QPushButton(QStringLiteral("けす"), client_);
    set_back_color(erase_button, designed_color(0x0000FFFF));
    erase_button->setFont(face_font(p_gothic, 9));
    ok_button = new QPushButton(QStringLiteral("OK"), client_);
    set_back_color(ok_button, designed_color(0x0000FF00));
    ok_button->setFont(face_font(p_gothic, 9));
    ok_button->setDefault(true);
    score_chart = new ScoreChart(client_);
    weak_kanji_button = new QPushButton(QStringLiteral("にがてな漢字"), client_);
    set_back_color(weak_kanji_button, designed_color(0x0080C0FF));
    weak_kanji_button->setFont(face_font(p_gothic, 12));

    connect(year_group_, &QButtonGroup::idClicked, this, &GradeBookDialog::on_year_button_clicked);
    connect(ok_button, &QPushButton::clicked, this, &GradeBookDialog::on_ok_button_clicked);
    // The end menu item and OK share one slot, so both store the newest record's name and year
    // before closing.
    connect(end_action, &QAction::triggered, this, &GradeBookDialog::on_ok_button_clicked);
    connect(erase_button, &QPushButton::clicked, this, &GradeBookDialog::on_erase_button_clicked);
    connect(erase_action, &QAction::triggered, this, &GradeBookDialog::on_erase_button_clicked);
    connect(help_action, &QAction::triggered, this, &GradeBookDialog::on_help_action_triggered);
    connect(weak_kanji_button, &QPushButton::clicked, this,
            &GradeBookDialog::on_weak_kanji_button_clicked);
    connect(weak_kanji_action, &QAction::triggered, this,
            &GradeBookDialog::on_weak_kanji_button_clicked);
    connect(report_action, &QAction::triggered, this, &GradeBookDialog::on_report_action_triggered);
    connect(class_view_action, &QAction::triggered, this,
            &GradeBookDialog::on_class_view_action_triggered);

    // Opening, in order.
    // The designed 640 x 480 and, beside it, the chart of the scores.
    setFixedSize(1000, 480);
    centre_window(this);
    // lay_out creates the year buttons and selects the first, so school_year_ is set before
    // record_lesson uses it. read_book may then move the selection to the newest record's year.
    lay_out();
    set_up_table();
    // read_book must run before record_lesson, because it sets file_ and book_readable_, which
    // decide where the lesson is appended and whether it is appended at all.
    read_book();
    if (context_.state.record_pending)
        record_lesson();
    // With the lesson's record.
    score_chart->show_book(book_);
    // For a learner's own book, the learner's name replaces the one read_book copied from the
    // newest record.
    name_label->setText(QStringLiteral("あなたの名前をかいてね。"));
    if (context_.state.personal_grade_book)
        name_box->setText(context_.state.learner_name);
}

void GradeBookDialog::lay_out() {
    place(grade_table, 580, 260, 30, 80);
    place(name_label, 200, 20, 50, 20);
    place(name_box, 150, 20, 300, 20);
    place(erase_button, 100, 40, 250, 350);
    place(ok_button, 100, 40, 400, 350);
    place(score_chart, 350, 300, 630, 40);
    place(weak_kanji_button, 200, 40, 705, 350);
    const QStringList years = school_years();
    // The six buttons take ids 0 to 5, matching school_years(), and sit 50 pixels apart starting
    // at x 50.
    for (int index = 0; index < 6; ++index) {
        year_buttons[index] = new QPushButton(years[index], client_);
        make_option_button(year_buttons[index]);
        year_buttons[index]->setFont(face_font(p_gothic, 9));
        set_back_color(year_buttons[index], designed_color(0x00FF00FF));
        year_group_->addButton(year_buttons[index], index);
        place(year_buttons[index], 50, 20, qint16(50 + 50 * index), 50);
        year_buttons[index]->setVisible(true);
    }
    // setChecked does not emit idClicked, so the slot is called directly to set school_year_.
    year_buttons[0]->setChecked(true);
    on_year_button_clicked(0);
}

void GradeBookDialog::set_up_table() {
    columns_ = grid_columns(grade_grid_format);
    grade_table->setFont(face_font(gothic, 9));
    grade_table->setRowCount(table_rows);
    grade_table->setColumnCount(int(columns_.size()));
    grade_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_table->setSelectionMode(QAbstractItemView::NoSelection);
    grade_table->verticalHeader()->hide();
    // The header row and the label column are the table's fixed cells.
    const QColor fixed = designed_color(0x00FFFF00);
    grade_table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; border: 1px solid gray;"
                       " border-left: 0; border-top: 0; }")
            .arg(fixed.name()));
    grade_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const QFontMetrics metrics(grade_table->font());
    grade_table->verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
    for (int column = 0; column < columns_.size(); ++column) {
        auto *header = new QTableWidgetItem(columns_[column].header);
        header->setTextAlignment(columns_[column].alignment);
        grade_table->setHorizontalHeaderItem(column, header);
        // Each width comes from the header text alone, measured in the table font, plus
        // cell_padding on each side.
        grade_table->setColumnWidth(column, metrics.horizontalAdvance(columns_[column].header) +
                                                2 * cell_padding);
    }
    // Every row gets its label cell through set_cell, so the item() call on the next line always
    // finds one.
    for (int row = 1; row <= table_rows; ++row) {
        set_cell(row, 0,
                 row <= labelled_rows ? QString::number(row) + QStringLiteral("回目") : QString());
        grade_table->item(row - 1, 0)->setBackground(fixed);
    }
}

// row is 1-based, column 0-based. The first call creates an item that is enabled but neither
// selectable nor editable, with its column's alignment; later calls change only the text.
void GradeBookDialog::set_cell(int row, int column, const QString &text) {
    QTableWidgetItem *item = grade_table->item(row - 1, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        item->setTextAlignment(columns_[column].alignment);
        grade_table->setItem(row - 1, column, item);
    }
    item->setText(text);
}

// Rows past the book's end are filled with empty text, which is how erasing blanks the table.
void GradeBookDialog::show_record(int row) {
    const GradeRecord empty;
    const GradeRecord &record = row <= record_count() ? book_.records[row - 1] : empty;
    set_cell(row, 1, record.name);
    set_cell(row, 2, record.date);
    set_cell(row, 3, record.year);
    set_cell(row, 4, record.lesson);
    set_cell(row, 5, record.score);
}

void GradeBookDialog::read_book() {
    const SharedState &state = context_.state;
    // A name edited into the learner list by hand must not lead the book out of the folder.
    if (state.personal_grade_book && !learner_file_name_fits(state.learner_name)) {
        book_readable_ = false;
    } else {
        file_ =
            context_.results_file(grade_file_name(state.personal_grade_book, state.learner_name));
        const GradeBookRead read = read_grade_book(file_);
        // A missing book is an empty one, created when it is first saved.
        book_readable_ = read.status != GradeBookRead::Status::Unreadable;
        book_ = read.book;
    }
    if (!book_readable_)
        tell_unreadable();
    show_book();

    // The newest record's name and year become the defaults. A year not in school_years() gives
    // index -1 and falls back to the first button.
    if (record_count() > 0) {
        const GradeRecord &newest = book_.records.last();
        name_box->setText(newest.name);
        const int index = int(school_years().indexOf(newest.year));
        year_buttons[qMax(index, 0)]->setChecked(true);
        on_year_button_clicked(qMax(index, 0));
    }
}

void GradeBookDialog::tell_unreadable() {
    const SharedState &state = context_.state;
    context_.services.message(
        QStringLiteral("せいせきのファイル「%1」が読めません。\r"
                       "ファイルはそのままにして、せいせきは記録しません。")
            .arg(grade_file_name(state.personal_grade_book, state.learner_name)),
        book_title);
}

// At most table_rows rows are written, even for a longer book.
void GradeBookDialog::show_book() {
    for (int row = 1; row <= qMin(int(record_count()), table_rows); ++row)
        show_record(row);
}

// Loops only while the result is Busy and the user agrees to retry. If the user declines, the Busy
// result is returned, so callers still have to handle it.
BookChange GradeBookDialog::change_book(const std::function<BookChange()> &change) {
    for (;;) {
        BookChange result = change();
        if (result.status != BookChange::Status::Busy ||
            !ask_to_try_again(context_.services, QFileInfo(file_).fileName(), book_title))
            return result;
    }
}

// An Unstorable result names the offending text in written.unstorable; every other failure shows
// written.detail.
void GradeBookDialog::tell_not_saved(const WriteResult &written) {
    const QString why =
        written.status == WriteResult::Status::Unstorable
            ? QStringLiteral("「%1」という文字は記録できません。").arg(written.unstorable)
            : written.detail;
    context_.services.message(QStringLiteral("せいせきを保存できませんでした。\r") + why,
                              book_title);
}

void GradeBookDialog::record_lesson() {
    // The record of an unreadable book would be lost with it: the book keeps what it held.
    if (!book_readable_) {
        lesson_record_ = LessonRecord::BookUnreadable;
        return;
    }
    const SharedState &state = context_.state;
    // In the shared book the record has no name. The year is the selected button, which read_book
    // may have set from the newest record.
    const GradeRecord record = lesson_record(
        state.personal_grade_book ? state.learner_name : QString(), context_.services.today(),
        school_year_, state.lesson_description, state.right_answers);
    lesson_date_ = record.date;
    // Read afresh under the lock: the book now holds what other machines added meanwhile.
    const BookChange change = change_book([&] { return append_lesson(file_, record); });
    switch (change.status) {
    case BookChange::Status::Saved:
        book_ = change.book;
        lesson_record_ = LessonRecord::Recorded;
        break;
    // A full book arrives as its saved records plus this lesson after them, so record_count
    // exceeds max_saved_records and warn_when_full warns.
    case BookChange::Status::Full:
        // The file keeps its records; the table shows the lesson after them, and warns.
        book_ = change.book;
        // Clearing newest_saved_ keeps OK from trying to rename a record the file does not hold.
        newest_saved_ = false;
        lesson_record_ = LessonRecord::BookFull;
        break;
    case BookChange::Status::Unreadable:
        book_readable_ = false;
        lesson_record_ = LessonRecord::BookUnreadable;
        tell_unreadable();
        return;
    // Busy reaches this case only after the user has declined to retry.
    case BookChange::Status::Busy:
    case BookChange::Status::Failed:
    case BookChange::Status::Unchanged:
        // The table shows the lesson, which the message says was not saved.
        if (change.status == BookChange::Status::Failed)
            tell_not_saved(change.written);
        // The lesson is appended to the book read on opening, since no fresh book was written.
        book_.records.append(record);
        newest_saved_ = false;
        lesson_record_ = LessonRecord::NotSaved;
        break;
    }
    show_book();
}

void GradeBookDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // After the screen is on the display, so that the message stands over it.
    QTimer::singleShot(0, this, &GradeBookDialog::warn_when_full);
}

void GradeBookDialog::warn_when_full() {
    // isVisible skips the warning if the dialog has gone before the queued call runs. A book of
    // 100 records plus an appended lesson that was not saved triggers the warning as well as a
    // Full result.
    if (isVisible() && record_count() > max_saved_records)
        context_.services.message(
            QStringLiteral("これ以上成績を保存できません。\r今までの成績を消してね。"),
            QStringLiteral("いっぱいだよ"));
}

void GradeBookDialog::on_year_button_clicked(int index) {
    school_year_ = year_buttons[index]->text();
}

void GradeBookDialog::on_ok_button_clicked() {
    const QString name = cp932::to_storable(name_box->text());
    // A name the file cannot hold is mended here, before anything is saved.
    if (record_count() != 0 && book_readable_) {
        QString problem;
        if (name.contains(u'"'))
            problem = QStringLiteral("名前に「\"」は使えません。");
        else if (const QString bad = cp932::first_unstorable(name); !bad.isEmpty())
            problem = QStringLiteral("「%1」という文字は名前に使えません。").arg(bad);
        if (!problem.isEmpty()) {
            context_.services.message(problem, QStringLiteral("名前を変える。"));
            name_box->setFocus();
            return;
        }
    }
    hide();
    // Only a newest record known to be in the file is renamed. change_record finds it by its old
    // contents, so before is copied ahead of the edits.
    if (record_count() != 0 && book_readable_ && newest_saved_) {
        const GradeRecord before = book_.records.last();
        book_.records.last().name = name;
        book_.records.last().year = school_year_;
        // show_record is skipped for a record beyond the table's rows.
        if (record_count() <= table_rows)
            show_record(record_count());
        const GradeRecord after = book_.records.last();
        const BookChange change = change_book([&] { return change_record(file_, before, after); });
        // Busy after a refusal, and Unchanged when the record is no longer in the book, close
        // without a message.
        if (change.status == BookChange::Status::Failed)
            tell_not_saved(change.written);
    }
    close();
}

void GradeBookDialog::on_erase_button_clicked() {
    if (context_.services.message(QStringLiteral("成績を消していいですか。"),
                                  QStringLiteral("ふでのもり"),
                                  MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // Clearing record_pending keeps a later grade book dialog's constructor from appending the
    // lesson again.
    book_.records.clear();
    context_.state.record_pending = false;
    // All 103 rows are redrawn, not only the book's, so every old record leaves the table.
    for (int row = 1; row <= table_rows; ++row)
        show_record(row);
    score_chart->show_book(book_);
    // The user chose to erase: an unreadable book is replaced too.
    if (!file_.isEmpty()) {
        const BookChange change = change_book([&] { return erase_book(file_); });
        if (change.status == BookChange::Status::Failed)
            context_.services.message(QStringLiteral("せいせきを消せませんでした。\r") +
                                          change.written.detail,
                                      book_title);
    }
    close();
}

void GradeBookDialog::on_help_action_triggered() {
    context_.services.message(
        QStringLiteral("成績は１００回まで記録できます\r成績を部分的に消すことはできません。"),
        QStringLiteral("成績について"));
}

void GradeBookDialog::on_weak_kanji_button_clicked() {
    context_.navigator.open_waiting(ScreenId::WeakKanjiDialog);
    // A practice lesson was prepared there: the screen beneath this one starts it.
    if (context_.state.lesson_waiting)
        close();
}

void GradeBookDialog::on_report_action_triggered() {
    save_class_report(context_, book_title);
}

void GradeBookDialog::on_class_view_action_triggered() {
    context_.navigator.open_waiting(ScreenId::ClassViewDialog);
}
