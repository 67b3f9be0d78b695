#pragma once

// The learner screen: study as everyone, choose a learner, or add one; delete one learner or all
// of them together with their grade books. Its result is personal_grade_book and learner_name.

#include "shell/context.h"

#include <QDialog>

class QAction;
class QButtonGroup;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;

class LearnerDialog : public QDialog {
    Q_OBJECT

public:
    explicit LearnerDialog(Context &context, QWidget *parent = nullptr);

    // The chosen mode: 0 everyone, 1 choose a learner, 2 new learner.
    int mode() const { return mode_; }

    QMenuBar *menu = nullptr;
    QMenu *choose_menu = nullptr;
    QAction *delete_all_action = nullptr;
    QAction *study_action = nullptr;
    QAction *end_action = nullptr;
    QPushButton *everyone_button = nullptr;
    QPushButton *choose_learner_button = nullptr;
    QPushButton *new_learner_button = nullptr;
    QPushButton *delete_button = nullptr;
    QPushButton *decide_button = nullptr;
    QLineEdit *name_box = nullptr;
    QListWidget *learner_list = nullptr;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private Q_SLOTS:
    void on_everyone_button_clicked();
    void on_choose_learner_button_clicked();
    void on_new_learner_button_clicked();
    void on_learner_list_clicked();
    void on_name_box_textChanged();
    void on_decide_button_clicked();
    void on_delete_button_clicked();
    void on_delete_all_action_triggered();
    void on_end_action_triggered();

private:
    void choose(QPushButton *option);
    void set_decide_enabled(bool enabled);
    void add_learner();
    bool delete_book(const QString &name);
    bool write_list();
    QStringList names() const;
    // Closed without a learner named: the shared book is used.
    void fall_back_to_shared_book();

    Context &context_;
    int mode_ = 0;
};
