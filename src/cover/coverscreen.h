#pragma once

// The cover screen: choose a problem file and the drill, start the lesson, and reach the
// learners, the grade book, the problem editor and the settings.

#include "shell/context.h"

#include <QMainWindow>

class QAction;
class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;

class CoverScreen : public QMainWindow {
    Q_OBJECT

public:
    explicit CoverScreen(Context &context, QWidget *parent = nullptr);

    QPushButton *opyomi;
    QPushButton *opkaki;
    QLabel *lbl1;
    QListWidget *File1;
    // Takes File1's place when the problem folder does not exist.
    QLabel *lblnofolder;
    QPushButton *cmdok;
    QPushButton *cmdsiyosya;
    QPushButton *cmdseiseki;
    QPushButton *cmdmondai;
    // The picture, stretched to the control's box.
    QWidget *imghyosi;

    QAction *mnugakusyu;
    QAction *mnuotoari;
    QAction *mnuotonasi;
    QAction *mnugakusyusya;
    QAction *mnumondai;
    QAction *mnuseiseki;
    QAction *mnuend;
    QAction *mnuonsiyou;
    QAction *mnunosiyou;
    QAction *mnumondaihozon;
    QAction *mnufont;

    float scale = 1.0f;
    QString key_buffer;

public Q_SLOTS:
    void on_opyomi_clicked();
    void on_opkaki_clicked();
    void on_File1_clicked();
    void on_File1_doubleClicked();
    void on_cmdok_clicked();
    void on_cmdsiyosya_clicked();
    void on_cmdseiseki_clicked();
    void on_cmdmondai_clicked();
    void on_mnuotoari_triggered();
    void on_mnuotonasi_triggered();
    void on_mnuend_triggered();
    void on_mnuonsiyou_triggered();
    void on_mnunosiyou_triggered();
    void on_mnumondaihozon_triggered();
    void on_mnufont_triggered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void create_controls();
    void create_menus();
    void set_form();
    void show_problem_folder();
    void show_seiseki_controls();
    void on_key_down(int key);
    void hand_over();

    Context &context_;
    // The folder whose files File1 lists.
    QString file1_folder_;
    // The key press seen last; Qt hands a key that a control ignores on to its parents, and the
    // credit box must count it once.
    const QEvent *last_key_ = nullptr;
    // Set once the screen hands over, so that a second start cannot follow.
    bool closing_ = false;
};
