#pragma once

// The grade book screen: the book as a table of 101 labelled rows, the name and school year of
// the newest record, erasing the book and a short help. Loaded hidden by the score screen, it
// appends the finished lesson's record and saves the book at once.

#include "gradebook.h"
#include "shell/context.h"

#include <QDialog>

#include <array>

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableWidget;

class GradeBookDialog : public QDialog {
    Q_OBJECT

public:
    explicit GradeBookDialog(Context &context, QWidget *parent = nullptr);

    // The records in memory: one more than the file may take while the book is full.
    qint16 kensu() const { return book_.kensu(); }
    const QString &gakunen() const { return gakunen_; }

    QMenuBar *menu = nullptr;
    QMenu *mnufile = nullptr;
    QAction *mnukesu = nullptr;
    QAction *mnuend = nullptr;
    QAction *mnuhelp = nullptr;
    QLabel *lblnamae = nullptr;
    QLineEdit *txtnamae = nullptr;
    std::array<QPushButton *, 6> op1{};
    QTableWidget *Grid1 = nullptr;
    QPushButton *cmdkesu = nullptr;
    QPushButton *cmdok = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void on_op1_clicked(int index);
    void on_cmdok_clicked();
    void on_cmdkesu_clicked();
    void on_mnuhelp_triggered();

private:
    void haiti();
    void set_grid();
    void seiseki_yomikomi();
    void tuika();
    void kakikomi();
    void show_record(int row);
    void set_cell(int row, int column, const QString &text);
    void warn_when_full();

    Context &context_;
    QWidget *client_ = nullptr;
    QButtonGroup *op1_group_ = nullptr;
    QList<GridColumn> columns_;

    GradeBook book_;
    QString file_;              // the book's path; empty when the learner's name cannot be one
    bool book_readable_ = true; // false: the file is kept as it is and nothing is saved to it
    QString gakunen_;
    QString hiduke_;
};
