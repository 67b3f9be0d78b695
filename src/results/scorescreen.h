#pragma once

// The score screen at the end of every lesson: the score in large red digits over a decorative
// picture. When the grade book is in use it loads the grade book hidden, which records the
// lesson at once, and offers to show it.

#include "shell/context.h"

#include <QMainWindow>
#include <QPointer>

class QLabel;
class QPushButton;
class GradeBookDialog;

class ScoreScreen : public QMainWindow {
    Q_OBJECT

public:
    explicit ScoreScreen(Context &context, QWidget *parent = nullptr);

    // The grade book loaded hidden for this lesson, while it is open.
    GradeBookDialog *grade_book() const { return kekka_; }

    QLabel *picture = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *cmdkekka = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void on_cmdkekka_clicked();
    void on_Command1_clicked();
    void on_Command2_clicked();
    void on_Command3_clicked();

private:
    void close_grade_book();

    Context &context_;
    QPointer<GradeBookDialog> kekka_;
};
