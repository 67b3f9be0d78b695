#pragma once

// The writing lesson: ten questions of the problem set in a shuffled order; the pupil writes the
// marked kana part in kanji on the canvas, checks it against the answer and grades himself.

#include "canvas.h"
#include "shell/context.h"

#include <QMainWindow>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

class WritingDrill : public QMainWindow {
    Q_OBJECT
public:
    explicit WritingDrill(Context &context, QWidget *parent = nullptr);

    QLabel *lblkai;
    QLabel *lblten;
    QLabel *lblmondai;
    QLabel *lblkana;
    QLabel *lblkotae;
    Canvas *pickotae; // its board holds the undo snapshot, picback
    QWidget *pictool;
    Picture *pichozon;

    QPushButton *cmdtasikame;
    QPushButton *cmdmaru;
    QPushButton *cmdbatu;
    QPushButton *cmdrensyu;
    QPushButton *cmdtugi;

    QPushButton *cmdsen;
    QPushButton *cmdkesu;
    QPushButton *cmdyarinaosi;
    QPushButton *cmdclear;
    QPushButton *cmdfutosa;
    QPushButton *cmdcolor;

    QMenu *mnufile;
    QAction *mnutasikame;
    QAction *mnumaru;
    QAction *mnubatu;
    QAction *mnurensyu;
    QAction *mnutugi;
    QAction *mnumodoru;
    QAction *mnuend;
    QMenu *mnukinou;
    QAction *mnusen;
    QAction *mnukesigomu;
    QAction *mnuyarinaosu;
    QAction *mnuclear;
    QAction *mnufutosa;
    QAction *mnucolor;
    QMenu *mnuh;
    QAction *mnudasu;
    QAction *mnukakusu;
    QAction *mnuhelp;

    float scale = 1.0f;

private Q_SLOTS:
    void on_cmdtasikame_clicked();
    void on_cmdmaru_clicked();
    void on_cmdbatu_clicked();
    void on_cmdrensyu_clicked();
    void on_cmdtugi_clicked();
    void on_mnumodoru_triggered();
    void on_mnuend_triggered();
    void on_cmdsen_clicked();
    void on_cmdkesu_clicked();
    void on_cmdyarinaosi_clicked();
    void on_cmdclear_clicked();
    void on_cmdfutosa_clicked();
    void on_cmdcolor_clicked();
    void on_mnudasu_triggered();
    void on_mnukakusu_triggered();
    void on_mnuhelp_triggered();

private:
    void create_menus();
    void create_controls();
    void connect_handlers();
    void set_form();
    void jyunbi();
    void question_fonts();
    void set_checking_enabled(bool enabled);
    void set_grading_enabled(bool enabled);
    void end_of_lesson();
    qint16 current_question() const { return question_order[mondai_no]; }

    Context &context_;
    std::array<qint16, 10> question_order{};
    qint16 mondai_no = 0;
    bool rensyu_sita = false;
    bool kotae_mita = false;
};
