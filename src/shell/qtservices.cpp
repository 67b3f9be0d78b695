/*
 * Puts the Services calls on Qt. Each dialog is parented to the active window and run modally. The
 * sound output is loaded on the first play_sound, and only once a run. The random source is a
 * Mersenne Twister seeded from the system clock when the object is built. User settings go to
 * per-user INI files through QSettings. Secrets are delegated to the secret-file functions in the
 * user's config folder.
 */
#include "qtservices.h"

#include "fontchooser.h"
#include "secretfile.h"
#include "soundoutput.h"
#include "wavefile.h"

#include <QApplication>
#include <QColorDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

#include <chrono>

namespace {

// Joins each filter as "description (pattern)" with ";;", the separator Qt's file dialogs expect.
// For example, {"Problems", "*.ka6"} and {"All", "*"} give "Problems (*.ka6);;All (*)".
QString filter_text(const QList<FileFilter> &filters) {
    QStringList parts;
    for (const FileFilter &filter : filters)
        parts << QStringLiteral("%1 (%2)").arg(filter.description, filter.pattern);
    return parts.join(QStringLiteral(";;"));
}

// Settings files of the per-user store: one INI file per application in the user's config folder.
QSettings user_store(const QString &application) {
    // The application text fills Qt's organization slot and no application name is given, so the
    // INI file is named after that text alone.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, application);
}

} // namespace

// Seeding here lets random() be used without an earlier seed_random call.
QtServices::QtServices(const QDir &programFolder) : programFolder_(programFolder) {
    seed_random();
}

QtServices::~QtServices() = default;

MessageAnswer QtServices::message(const QString &text, const QString &title,
                                  MessageButtons buttons) {
    // CRLF pairs are replaced before lone CRs, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    QMessageBox box(QMessageBox::NoIcon, title, shown,
                    buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                     : QMessageBox::Ok,
                    QApplication::activeWindow());
    const int answer = box.exec();
    // With the Ok button, any way of closing the box answers Ok. With YesNo, anything but Yes,
    // closing included, answers No.
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::optional<FontChoice> QtServices::choose_font(const FontChoice &preset) {
    FontChooser chooser(preset, QApplication::activeWindow());
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.choice();
}

std::optional<QColor> QtServices::choose_color() {
    // getColor gives an invalid colour when cancelled; the chooser opens on black.
    const QColor chosen = QColorDialog::getColor(Qt::black, QApplication::activeWindow());
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

QString QtServices::open_file_name(const QString &folder, const QList<FileFilter> &filters) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), folder,
                                        filter_text(filters));
}

QString QtServices::save_file_name(const QString &folder, const QList<FileFilter> &filters,
                                   const QString &default_suffix) {
    // A dialog object is used here so that the default suffix can be set. AnyFile accepts a name
    // that does not exist yet.
    QFileDialog dialog(QApplication::activeWindow(), QString(), folder, filter_text(filters));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(default_suffix);
    // A cancelled dialog, or one with nothing selected, gives an empty name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtServices::choose_folder(const QString &folder) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString(), folder);
}

void QtServices::play_sound(const QString &file_name) {
    // A failed load is logged once, and every later call then returns at the next check without
    // sound.
    if (!sound_module_tried_) {
        sound_module_tried_ = true;
        QString problem;
        sound_output_ = load_sound_output(programFolder_, &problem);
        if (!sound_output_)
            qWarning("fudemaru: no sound: %s", qUtf8Printable(problem));
    }
    if (!sound_output_)
        return;
    // Stopping before the file is opened means a new request silences the old sound even when the
    // new file is missing or is not a WAV that read_wave accepts.
    sound_output_->stop();
    QFile file(programFolder_.filePath(file_name));
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (const std::optional<WaveSound> wave = read_wave(file.readAll()))
        sound_output_->play(*wave);
}

void QtServices::pause(int milliseconds) {
    // The nested loop handles pending events while it waits. The timer quits only this loop,
    // because the loop is the timer's context.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void QtServices::seed_random() {
    // The clock's tick count is converted to the generator's seed type, which keeps its low bits.
    generator_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
}

float QtServices::random() {
    // Uniform in [0, 1) in single precision: 24 random bits over 2^24.
    return static_cast<float>(generator_() >> 8) / 16777216.0f;
}

QDate QtServices::today() {
    return QDate::currentDate();
}

QString QtServices::read_user_setting(const QString &application, const QString &section,
                                      const QString &name, const QString &fallback) {
    QSettings store = user_store(application);
    // The key is "section/name". For example, section "password" with name "seiskei" gives
    // "password/seiskei". fallback is returned when the key is absent.
    return store.value(section + u'/' + name, fallback).toString();
}

void QtServices::write_user_setting(const QString &application, const QString &section,
                                    const QString &name, const QString &value) {
    QSettings store = user_store(application);
    store.setValue(section + u'/' + name, value);
    store.sync(); // the program may end at once afterwards
}

std::optional<QString> QtServices::read_secret(const QString &name) {
    return read_secret_file(user_secret_folder(), name);
}

bool QtServices::write_secret(const QString &name, const QString &value) {
    // Only whether the write succeeded is passed on; the WriteResult's other details are dropped.
    return write_secret_file(user_secret_folder(), name, value).ok();
}
