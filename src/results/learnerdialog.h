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
    int sentaku() const { return sentaku_; }

    QMenuBar *menu = nullptr;
    QMenu *mnufile = nullptr;
    QAction *mnuallclear = nullptr;
    QAction *mnugakusyu = nullptr;
    QAction *mnuend = nullptr;
    QPushButton *Option1 = nullptr;
    QPushButton *Option2 = nullptr;
    QPushButton *Option3 = nullptr;
    QPushButton *cmddel = nullptr;
    QPushButton *Command2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QListWidget *List1 = nullptr;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private Q_SLOTS:
    void on_Option1_clicked();
    void on_Option2_clicked();
    void on_Option3_clicked();
    void on_List1_clicked();
    void on_Text1_textChanged();
    void on_Command2_clicked();
    void on_cmddel_clicked();
    void on_mnuallclear_triggered();
    void on_mnuend_triggered();

private:
    void choose(QPushButton *option);
    void set_kettei_enabled(bool enabled);
    void add_learner();
    bool delete_book(const QString &name);
    bool write_list();
    QStringList names() const;
    void unload();

    Context &context_;
    int sentaku_ = 0;
};
