#pragma once

// The reading drill: ten questions of the problem set in a new order, each showing a sentence with
// one word in kanji whose reading the pupil types or enters on the kana keyboard.

#include "shell/context.h"

#include <QMainWindow>

#include <array>

class ClickLabel;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class ReadingDrill : public QMainWindow {
    Q_OBJECT

public:
    explicit ReadingDrill(Context &context, QWidget *parent = nullptr);

private Q_SLOTS:
    void on_cmdtasikame_clicked();
    void on_cmdkesu_clicked();
    void on_cmdmodoru_clicked();
    void on_lblhinto_clicked();
    void on_lbl1_clicked(int index);
    void on_mnuback_triggered();
    void on_mnuend_triggered();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void create_controls();
    QPushButton *create_key();
    QLabel *create_score_label();
    void set_gamen();
    void set_font();
    void mondai_hyouji();
    void jyunbi();
    void saiten();
    void naosi_saiten();
    void owari_syori();
    void show_overlay(const QString &text);
    // The problem set entry of the current question.
    int current_entry() const { return question_order[mondai_no]; }

    Context &context;

    // The lesson.
    std::array<qint16, 10> question_order{};
    qint16 mondai_no = 0;
    bool saiten_chu = false;
    qint16 naosi = 0;
    float scale = 1.0f;

    // A close that arrives while a check waits in its pause: the window closes at once, and its
    // deletion waits until the check handler has returned.
    bool pausing_ = false;
    bool closed_in_pause_ = false;
    bool delete_after_pause_ = false;

    // Controls.
    QLabel *lblkai = nullptr;
    QLabel *lblmondai = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtkana = nullptr;
    ClickLabel *lblhinto = nullptr;
    QLabel *lblmaru = nullptr;
    QPushButton *cmdmodoru = nullptr;
    QPushButton *cmdtasikame = nullptr;
    QPushButton *cmdkesu = nullptr;
    QWidget *picten = nullptr;
    std::array<QLabel *, 10> lblten{};
    QWidget *picboard = nullptr;
    std::array<QPushButton *, 90> lbl1{};
    QMenu *mnufile = nullptr;
    QAction *mnuback = nullptr;
    QAction *mnuend = nullptr;
};
