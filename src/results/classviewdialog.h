#pragma once

// The class view for the teacher (grade book → えらぶ → クラスのせいせき): every learner of the
// results location, with the number of lessons, the mean score and the last lessons with their
// scores, the shared book last, and the class's report as a CSV file. With a shared results
// folder this is the whole class, whichever machine each pupil used.

#include "classsummary.h"
#include "shell/context.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

class ClassViewDialog : public QDialog {
    Q_OBJECT

public:
    explicit ClassViewDialog(Context &context, QWidget *parent = nullptr);

    // The lessons shown for each learner.
    static constexpr int latest_lessons = 5;

    QLabel *folder_label = nullptr;
    QTreeWidget *class_tree = nullptr;
    QPushButton *report_button = nullptr;
    QPushButton *close_button = nullptr;

private Q_SLOTS:
    void on_report_button_clicked();

private:
    void show_summary(const ClassSummary &summary);

    Context &context_;
};
