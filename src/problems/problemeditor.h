#pragma once

// The problem editor: a teacher writes a set of ten problems (sentence, answer, position,
// length), pages through them, deletes, starts over, loads a problem file and saves the set.

#include "shell/context.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class ProblemEditor : public QMainWindow {
    Q_OBJECT

public:
    explicit ProblemEditor(Context &context, QWidget *parent = nullptr);

    // Where the controls are placed: the window less its menu bar.
    static constexpr QSize client_size{473, 233};

    QLabel *Label1;
    QLabel *Label2;
    QPushButton *cmdyomikomu;
    QLabel *Label3;
    QLineEdit *Text1;
    QLabel *Label4;
    QLineEdit *Text2;
    QLabel *Label5;
    QLineEdit *Text3;
    QLabel *Label6;
    QLineEdit *Text4;
    QPushButton *cmdmodoru;
    QPushButton *cmdtugi;
    QPushButton *cmdkesu;
    QPushButton *cmdhozon;
    QPushButton *CMDCANCEL;

    QMenu *mnufile;
    QAction *mnuyomikomu;
    QAction *mnuhajimekara;
    QAction *mnuhozon;
    QAction *mnucancel;
    QAction *mnuend;
    QMenu *mnumondai;
    QAction *mnutugi;
    QAction *mnumodoru;
    QAction *mnukesu;
    QAction *mnusetumei;

public Q_SLOTS:
    void on_cmdtugi_clicked();
    void on_cmdmodoru_clicked();
    void on_cmdkesu_clicked();
    void on_cmdhozon_clicked();
    void on_cmdyomikomu_clicked();
    void on_CMDCANCEL_clicked();
    void on_mnuhajimekara_triggered();
    void on_mnuend_triggered();
    void on_mnusetumei_triggered();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void create_controls();
    void create_menus();
    void connect_handlers();
    void keep_fields();
    void show_entry(int i);
    void show_fields(const QString &sentence, const QString &answer, const QString &position,
                     const QString &length);

    Context &context_;
    ProblemSet &problems_;
    qint16 mondai_no = 0;
    bool yomikomi = false;
};
