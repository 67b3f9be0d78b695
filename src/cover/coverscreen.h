#pragma once

// The cover screen: choose a problem file and the drill, start the lesson, and reach the
// learners, the grade book, the problem editor and the settings.

#include "shell/context.h"
#include "shell/glyphwarmup.h"

#include <QMainWindow>
#include <QStringList>

#include <vector>

class CoverPicture;
class QAction;
class QButtonGroup;
class QLabel;
class QListView;
class QPushButton;
class QStringListModel;

// The captions the cover draws in its first paint on this display, in the fonts it draws them in,
// with the problem files listed (those in view at the top of the list, besides digits and
// letters): what the score screen gets ready while the pupil looks at the score.
std::vector<Caption> cover_screen_captions(const QStringList &file_names);

class CoverScreen : public QMainWindow {
    Q_OBJECT

public:
    explicit CoverScreen(Context &context, QWidget *parent = nullptr);

    QPushButton *reading_option;
    QPushButton *writing_option;
    QLabel *prompt_label;
    // The problem files' names, straight from the folder's listing: no item object per name.
    QListView *file_list;
    // Shown over the file list when the problem folder does not exist.
    QLabel *missing_folder_label;
    QPushButton *start_button;
    QPushButton *learners_button;
    QPushButton *grade_book_button;
    QPushButton *problem_editor_button;
    // The picture, stretched to the control's box.
    CoverPicture *cover_picture;

    QAction *start_item;
    QAction *sound_on_item;
    QAction *sound_off_item;
    QAction *learners_item;
    QAction *problem_editor_item;
    QAction *grade_book_item;
    QAction *quit_item;
    QAction *grade_book_on_item;
    QAction *grade_book_off_item;
    QAction *problem_folder_item;
    QAction *results_location_item;
    QAction *font_item;

    float scale = 1.0f;
    QString key_buffer;

public Q_SLOTS:
    void on_reading_option_clicked();
    void on_writing_option_clicked();
    void on_file_list_clicked();
    void on_file_list_doubleClicked();
    void on_start_button_clicked();
    void on_learners_button_clicked();
    void on_grade_book_button_clicked();
    void on_problem_editor_button_clicked();
    void on_sound_on_item_triggered();
    void on_sound_off_item_triggered();
    void on_quit_item_triggered();
    void on_grade_book_on_item_triggered();
    void on_grade_book_off_item_triggered();
    void on_problem_folder_item_triggered();
    void on_results_location_item_triggered();
    void on_font_item_triggered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void create_controls();
    void create_menus();
    void lay_out();
    void show_problem_folder();
    void show_grade_book_controls();
    void on_key_down(int key);
    void hand_over();
    // The name chosen in the list; empty when none is.
    QString chosen_file_name() const;
    // Asks the navigator to get the drill the start button opens ready in idle time, for the
    // chosen problem file's lesson too.
    void prepare_chosen_drill();

    Context &context_;
    QStringListModel *file_names_;
    // The folder whose problem files the list shows.
    QString listed_folder_;
    // The key press seen last; Qt hands a key that a control ignores on to its parents, and the
    // credit box must count it once.
    const QEvent *last_key_ = nullptr;
    // Set once the screen hands over, so that a second start cannot follow.
    bool closing_ = false;
};
