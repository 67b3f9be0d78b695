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

    QLineEdit *path_field;
    QComboBox *volume_list;
    QListWidget *folder_list;
    QPushButton *decide_button;
    QPushButton *cancel_button;
    QPushButton *restore_button;

    // The folder whose subfolders the folder list shows.
    QString shown_folder() const { return shown_folder_; }

public Q_SLOTS:
    void on_volume_list_currentIndexChanged();
    void on_folder_list_doubleClicked(QListWidgetItem *item);
    void on_decide_button_clicked();
    void on_cancel_button_clicked();
    void on_restore_button_clicked();

    void done(int result) override;

private:
    void show_volume(const QString &root);
    void show_folder(const QString &folder);
    void store_problem_folder(const QString &problem_folder);

    Context &context_;
    QString shown_folder_;
    // The folder last shown on each volume: choosing a volume again goes back there.
    QMap<QString, QString> volume_folders_;
};
