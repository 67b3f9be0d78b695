#pragma once

// The results location dialog (オプション → 成績の保存場所について): where the grade books and
// the learner list live (the program folder, or a shared folder that every machine of a computer
// room chooses), and where the answer history lives (this machine's SQLite file, or a database
// server). The choice goes into the results location file; the password into the user's private
// store, never into a settings file.

#include "shell/context.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ResultsLocationDialog : public QDialog {
    Q_OBJECT

public:
    explicit ResultsLocationDialog(Context &context, QWidget *parent = nullptr);

    QLabel *results_label = nullptr;
    QRadioButton *program_folder_option = nullptr;
    QRadioButton *shared_folder_option = nullptr;
    QLineEdit *folder_field = nullptr;
    QPushButton *browse_button = nullptr;
    QLabel *history_label = nullptr;
    QRadioButton *this_machine_option = nullptr;
    QRadioButton *server_option = nullptr;
    QLineEdit *host_field = nullptr;
    QLineEdit *port_field = nullptr;
    QLineEdit *database_field = nullptr;
    QLineEdit *user_field = nullptr;
    QLineEdit *password_field = nullptr;
    QPushButton *try_button = nullptr;
    QPushButton *decide_button = nullptr;
    QPushButton *cancel_button = nullptr;

private Q_SLOTS:
    void on_folder_option_toggled();
    void on_history_option_toggled();
    void on_browse_button_clicked();
    void on_try_button_clicked();
    void on_decide_button_clicked();

private:
    QLabel *field_label(const QString &caption, qint16 left, qint16 top);
    void show_location(const ResultsLocation &location);
    // The server as typed, after a message when it cannot be one.
    std::optional<HistoryServer> typed_server();
    // The password typed, or the one kept when none is typed.
    QString typed_or_kept_password();
    // Says what is wrong with the choice and where; false when the choice can be stored.
    bool refuse(const QString &problem, QLineEdit *field);

    Context &context_;
};
