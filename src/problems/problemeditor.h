#pragma once

// The problem editor: a teacher writes a set of ten problems (sentence, answer, position,
// length), pages through them, deletes, starts over, loads a problem file and saves the set.

#include "shell/context.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class ProblemEditor : public QMainWindow {
    Q_OBJECT

public:
    explicit ProblemEditor(Context &context, QWidget *parent = nullptr);

    // Where the controls are placed: the window less its menu bar.
    static constexpr QSize client_size{473, 233};

    QLabel *number_label;
    QLabel *total_label;
    QPushButton *load_button;
    QLabel *sentence_caption;
    QLineEdit *sentence_field;
    QLabel *answer_caption;
    QLineEdit *answer_field;
    QLabel *position_caption;
    QLineEdit *position_field;
    QLabel *length_caption;
    QLineEdit *length_field;
    QPushButton *back_button;
    QPushButton *next_button;
    QPushButton *delete_button;
    QPushButton *save_button;
    QPushButton *cover_button;

    QMenu *choose_menu;
    QAction *load_item;
    QAction *start_over_item;
    QAction *save_item;
    QAction *cover_item;
    QAction *quit_item;
    QMenu *problem_menu;
    QAction *next_item;
    QAction *back_item;
    QAction *delete_item;
    QAction *help_item;

public Q_SLOTS:
    void on_next_button_clicked();
    void on_back_button_clicked();
    void on_delete_button_clicked();
    void on_save_button_clicked();
    void on_load_button_clicked();
    void on_cover_button_clicked();
    void on_start_over_item_triggered();
    void on_quit_item_triggered();
    void on_help_item_triggered();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void create_controls();
    void create_menus();
    void connect_handlers();
    void keep_fields();
    void show_entry(int i);
    void show_fields(const QString &sentence, const QString &answer, const QString &position,
                     const QString &length);

    Context &context_;
    ProblemSet &problems_;
    qint16 problem_index = 0;
    bool set_loaded = false;
};
