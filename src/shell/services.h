#pragma once

// Everything the screens need of the platform goes through Services, so that every screen can be
// driven in a test by a fake that records what was shown and answers from a script.

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// A font as the drills use it: the face, bold and italic. The size is each screen's own.
struct FontChoice {
    QString name;
    bool bold = false;
    bool italic = false;

    bool operator==(const FontChoice &) const = default;
};

// One filter of a file dialog: a description and a pattern such as "*.ka6".
struct FileFilter {
    QString description;
    QString pattern;
};

class Services {
public:
    virtual ~Services() = default;

    // A message box without icon; a carriage return in text breaks the line.
    virtual MessageAnswer message(const QString &text, const QString &title,
                                  MessageButtons buttons = MessageButtons::Ok) = 0;

    // The font chooser, opened on the face that stands for the preset's name (see
    // face_standing_for), bold and italic as the preset has them; the face chosen by its installed
    // name, or nullopt when cancelled.
    virtual std::optional<FontChoice> choose_font(const FontChoice &preset) = 0;
    // The colour chooser; nullopt when cancelled.
    virtual std::optional<QColor> choose_color() = 0;
    // The open and save file dialogs; an empty name when cancelled. The save dialog adds
    // default_suffix to a name typed without one and asks before replacing a file.
    virtual QString open_file_name(const QString &folder, const QList<FileFilter> &filters) = 0;
    virtual QString save_file_name(const QString &folder, const QList<FileFilter> &filters,
                                   const QString &default_suffix) = 0;

    // The folder chooser, opened on folder; an empty path when cancelled.
    virtual QString choose_folder(const QString &folder) = 0;

    // Plays a WAV file of the program folder without waiting; a new sound replaces one still
    // playing, and a missing file is silent.
    virtual void play_sound(const QString &file_name) = 0;
    // Waits, letting pending user events run meanwhile.
    virtual void pause(int milliseconds) = 0;

    // A new random sequence seeded from the clock, and its next uniform value in [0, 1).
    virtual void seed_random() = 0;
    virtual float random() = 0;
    virtual QDate today() = 0;

    // The per-user settings store, addressed by application, section and value name.
    virtual QString read_user_setting(const QString &application, const QString &section,
                                      const QString &name, const QString &fallback) = 0;
    virtual void write_user_setting(const QString &application, const QString &section,
                                    const QString &name, const QString &value) = 0;

    // A secret of the user (the database password), kept where only the user can read it and
    // never shown or logged; nullopt when none is kept. Writing says whether it was kept.
    virtual std::optional<QString> read_secret(const QString &name) = 0;
    virtual bool write_secret(const QString &name, const QString &value) = 0;
};
