#pragma once

// The line thickness dialog of the writing drill: five choices from "もっとほそい" to
// "もっとふとい"; the one last clicked is left in thickness_choice when the dialog closes.

#include "shell/context.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QPushButton;

class ThicknessDialog : public QDialog {
    Q_OBJECT
public:
    explicit ThicknessDialog(Context &context, QWidget *parent = nullptr);

    // Thinnest to thickest: choice_buttons[i] chooses thickness i.
    std::array<QPushButton *, 5> choice_buttons{};
    QPushButton *ok_button = nullptr;

private Q_SLOTS:
    void on_choice_button_clicked(int choice);
    void on_ok_button_clicked();

private:
    QPushButton *create_choice_button(const QString &caption, int top);

    Context &context_;
    QButtonGroup *group_;
};
