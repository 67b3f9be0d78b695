#pragma once

// The platform behind Services: Qt's message boxes and standard dialogs, an audio output in a
// module of its own, QSettings, a nested event loop for the pause, the clock, a clock-seeded random
// source and private files in the user's config folder for secrets.

#include "services.h"

#include <QDir>

#include <memory>
#include <random>

class SoundOutput;

class QtServices : public Services {
public:
    explicit QtServices(const QDir &programFolder);
    ~QtServices() override;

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

private:
    QDir programFolder_;
    // The sound module's output, loaded at the first sound; tried once a run.
    std::unique_ptr<SoundOutput> sound_output_;
    bool sound_module_tried_ = false;
    std::mt19937 generator_;
};
