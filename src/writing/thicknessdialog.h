#pragma once

// The line thickness dialog of the writing drill: five options from "もっとほそい" to
// "もっとふとい"; the one last clicked is left in thickness_choice when the dialog closes.

#include "shell/context.h"

#include <QDialog>

class QButtonGroup;
class QPushButton;

class ThicknessDialog : public QDialog {
    Q_OBJECT
public:
    explicit ThicknessDialog(Context &context, QWidget *parent = nullptr);

    QPushButton *Option1;
    QPushButton *Option2;
    QPushButton *Option3;
    QPushButton *Option4;
    QPushButton *Option5;
    QPushButton *Command1;

private Q_SLOTS:
    void on_Option1_clicked();
    void on_Option2_clicked();
    void on_Option3_clicked();
    void on_Option4_clicked();
    void on_Option5_clicked();
    void on_Command1_clicked();

private:
    QPushButton *option(const QString &caption, int top);

    Context &context_;
    QButtonGroup *group_;
};
