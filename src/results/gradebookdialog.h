#pragma once

// The grade book screen: the book as a table of 101 labelled rows, the name and school year of
// the newest record, erasing the book and a short help. Loaded hidden by the score screen, it
// appends the finished lesson's record and saves the book at once. Every change of the book is
// made under its lock (gradebookchange.h), so that machines sharing the book all land in it.

#include "gradebook.h"
#include "gradebookchange.h"
#include "shell/context.h"

#include <QDialog>

#include <array>
#include <functional>

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableWidget;
class ScoreChart;

class GradeBookDialog : public QDialog {
    Q_OBJECT

public:
    explicit GradeBookDialog(Context &context, QWidget *parent = nullptr);

    // What became of the finished lesson's record when the book was loaded for it.
    enum class LessonRecord {
        NotPending,     // no lesson was waiting to be recorded
        Recorded,       // appended and saved
        BookUnreadable, // the file is kept as it was, without the record
        BookFull,       // the file keeps its 100 records; the book warns when shown
        NotSaved,       // the write of the file failed; the book said why
    };
    LessonRecord lesson_record_outcome() const { return lesson_record_; }

    // The records in memory: one more than the file may take while the book is full.
    qint16 record_count() const { return book_.record_count(); }
    const QString &school_year() const { return school_year_; }

    QMenuBar *menu = nullptr;
    QMenu *choose_menu = nullptr;
    QAction *erase_action = nullptr;
    QAction *weak_kanji_action = nullptr;
    QAction *report_action = nullptr;
    QAction *class_view_action = nullptr;
    QAction *end_action = nullptr;
    QAction *help_action = nullptr;
    QLabel *name_label = nullptr;
    QLineEdit *name_box = nullptr;
    std::array<QPushButton *, 6> year_buttons{};
    QTableWidget *grade_table = nullptr;
    QPushButton *erase_button = nullptr;
    QPushButton *ok_button = nullptr;
    ScoreChart *score_chart = nullptr;        // beside the table: the scores over the lessons
    QPushButton *weak_kanji_button = nullptr; // にがてな漢字

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void on_year_button_clicked(int index);
    void on_ok_button_clicked();
    void on_erase_button_clicked();
    void on_help_action_triggered();
    void on_weak_kanji_button_clicked();
    void on_report_action_triggered();
    void on_class_view_action_triggered();

private:
    void lay_out();
    void set_up_table();
    void read_book();
    void record_lesson();
    // Runs a change of the book, asking whether to try again while another machine holds it.
    BookChange change_book(const std::function<BookChange()> &change);
    void tell_unreadable();
    void tell_not_saved(const WriteResult &written);
    void show_book(); // the table's rows; the chart is built once, when the screen opens
    void show_record(int row);
    void set_cell(int row, int column, const QString &text);
    void warn_when_full();

    Context &context_;
    QWidget *client_ = nullptr;
    QButtonGroup *year_group_ = nullptr;
    QList<GridColumn> columns_;

    GradeBook book_;
    QString file_;              // the book's path; empty when the learner's name cannot be one
    bool book_readable_ = true; // false: the file is kept as it is and nothing is saved to it
    bool newest_saved_ = true;  // false: the newest record shown is not in the file
    QString school_year_;
    QString lesson_date_;
    LessonRecord lesson_record_ = LessonRecord::NotPending;
};
