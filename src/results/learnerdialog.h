#pragma once

// The learner screen: study as everyone, choose a learner, or add one; delete one learner or all
// of them together with their grade books. Its result is personal_grade_book and learner_name.
// The list and the books live in the results folder, where other machines may change them too:
// every change reads the list afresh under its lock (learnerlistchange.h).

#include "learnerlistchange.h"
#include "shell/context.h"

#include <QDialog>

#include <functional>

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
    void remove_learners(const QStringList &names);
    // Runs a change of the list, asking whether to try again while another machine holds it.
    ListChange change_list(const std::function<ListChange()> &change);
    void show_names(const QStringList &names);
    void tell_unreadable();
    void tell_not_saved(const ListChange &change);
    QStringList names() const;
    // Closed without a learner named: the shared book is used.
    void fall_back_to_shared_book();

    Context &context_;
    int mode_ = 0;
};
