#pragma once

// Services for tests: records every message, sound and pause, and answers questions, dialogs,
// random draws and the date from a script set up by the test.

#include "shell/services.h"

#include <QMap>
#include <QQueue>

#include <functional>

class FakeServices : public Services {
public:
    struct Message {
        QString text;
        QString title;
        MessageButtons buttons;
    };

    // Scripted answers, taken in order. A Yes/No question with none left is answered No; an
    // exhausted random script gives 0.
    QQueue<MessageAnswer> answers;
    QQueue<std::optional<FontChoice>> fonts;
    QQueue<std::optional<QColor>> colors;
    QQueue<QString> open_names;
    QQueue<QString> save_names;
    QQueue<QString> folder_names;
    QQueue<float> randoms;
    QDate date = QDate(2026, 4, 2);
    // Runs inside every pause, as the events that arrive while the pause lets them run.
    std::function<void()> during_pause;
    // Runs when a message box is shown, before it is answered.
    std::function<void(const Message &)> on_message;

    // What happened.
    QList<Message> messages;
    QStringList sounds;
    QList<int> pauses;
    int seeds = 0;
    int font_dialogs = 0;
    int color_dialogs = 0;
    struct FileDialog {
        QString folder;
        QList<FileFilter> filters;
        QString default_suffix;
    };
    QList<FileDialog> open_dialogs;
    QList<FileDialog> save_dialogs;
    QStringList folder_dialogs;        // the folder each folder chooser opened on
    QMap<QString, QString> user_store; // "application/section/name" -> value
    QMap<QString, QString> secrets;
    bool secrets_writable = true;

    MessageAnswer message(const QString &text, const QString &title,
                          MessageButtons buttons) override;
    std::optional<FontChoice> choose_font(const FontChoice &preset) override;
    std::optional<QColor> choose_color() override;
    QString open_file_name(const QString &folder, const QList<FileFilter> &filters) override;
    QString save_file_name(const QString &folder, const QList<FileFilter> &filters,
                           const QString &default_suffix) override;
    QString choose_folder(const QString &folder) override;
    void play_sound(const QString &file_name) override;
    void pause(int milliseconds) override;
    void seed_random() override;
    float random() override;
    QDate today() override;
    QString read_user_setting(const QString &application, const QString &section,
                              const QString &name, const QString &fallback) override;
    void write_user_setting(const QString &application, const QString &section, const QString &name,
                            const QString &value) override;
    std::optional<QString> read_secret(const QString &name) override;
    bool write_secret(const QString &name, const QString &value) override;

    // The preset the font chooser was last opened with.
    FontChoice last_font_preset;
};
