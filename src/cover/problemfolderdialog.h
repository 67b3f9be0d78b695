#pragma once

// The problem folder dialog: choose the folder whose problem files the cover screen lists, and
// keep the choice in the settings file.

#include "shell/context.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class ProblemFolderDialog : public QDialog {
    Q_OBJECT

public:
    explicit ProblemFolderDialog(Context &context, QWidget *parent = nullptr);

    QLineEdit *txthenko;
    QComboBox *Drive1;
    QListWidget *Dir1;
    QPushButton *cmdhenko;
    QPushButton *CMDCANCEL;
    QPushButton *cmdmodoru;

    // The folder Dir1 shows.
    QString dir1_path() const { return dir1_path_; }

public Q_SLOTS:
    void on_Drive1_currentIndexChanged();
    void on_Dir1_doubleClicked(QListWidgetItem *item);
    void on_cmdhenko_clicked();
    void on_CMDCANCEL_clicked();
    void on_cmdmodoru_clicked();

    void done(int result) override;

private:
    void show_drive(const QString &root);
    void show_folder(const QString &folder);
    void store_problem_folder(const QString &problem_folder);

    Context &context_;
    QString dir1_path_;
    // The folder last shown on each volume: choosing a volume again goes back there.
    QMap<QString, QString> drive_folders_;
};
