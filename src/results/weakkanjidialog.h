#pragma once

// にがてな漢字: the kanji the chosen learner (or the shared book) missed lately, most missed first,
// with when each was last missed, and a practice lesson of up to ten questions where they were
// missed. Opened from the grade book; a lesson started here is begun by the screen beneath.

#include "history/answerhistory.h"
#include "shell/context.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

class WeakKanjiDialog : public QDialog {
    Q_OBJECT

public:
    explicit WeakKanjiDialog(Context &context, QWidget *parent = nullptr);
    ~WeakKanjiDialog() override;

    const QList<WeakKanji> &weak() const { return weak_; }

    QLabel *title_label = nullptr;
    QLabel *rule_label = nullptr;
    QTableWidget *weak_table = nullptr;
    QLabel *empty_label = nullptr;
    QPushButton *reading_option = nullptr;
    QPushButton *writing_option = nullptr;
    QPushButton *start_button = nullptr;
    QPushButton *back_button = nullptr;

private Q_SLOTS:
    void on_start_button_clicked();
    void on_back_button_clicked();

private:
    void lay_out();
    void read_weak_kanji();
    void fill_table();

    Context &context_;
    std::unique_ptr<AnswerHistory> history_;
    QList<WeakKanji> weak_;
};
