/*
 * Stands in for the program's services in tests. Each call is recorded in a public list or
 * counter, and its answer is taken from the matching queue the test filled. When that queue is
 * empty, the answer falls back to cancel, empty, No or zero. The hooks on_message and during_pause
 * let a test act in the middle of a call. Settings and secrets live in maps, so what one call
 * writes a later call reads.
 */
#include "fakeservices.h"

MessageAnswer FakeServices::message(const QString &text, const QString &title,
                                    MessageButtons buttons) {
    messages.append({text, title, buttons});
    // The message is appended first, so the hook already finds it as messages.constLast().
    if (on_message)
        on_message(messages.constLast());
    // A box with only Ok takes no scripted answer, so the answers queue holds only replies to
    // questions. With [Yes] queued, an Ok box and then a Yes/No box get Ok, then Yes.
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (answers.isEmpty())
        return MessageAnswer::No;
    return answers.dequeue();
}

std::optional<FontChoice> FakeServices::choose_font(const FontChoice &preset) {
    ++font_dialogs;
    last_font_preset = preset;
    // A queued nullopt reads as a cancelled chooser, the same as an empty queue.
    return fonts.isEmpty() ? std::nullopt : fonts.dequeue();
}

std::optional<QColor> FakeServices::choose_color() {
    ++color_dialogs;
    return colors.isEmpty() ? std::nullopt : colors.dequeue();
}

QString FakeServices::open_file_name(const QString &folder, const QList<FileFilter> &filters) {
    // An open dialog has no default suffix, so an empty one is recorded.
    open_dialogs.append({folder, filters, {}});
    return open_names.isEmpty() ? QString() : open_names.dequeue();
}

QString FakeServices::save_file_name(const QString &folder, const QList<FileFilter> &filters,
                                     const QString &default_suffix) {
    save_dialogs.append({folder, filters, default_suffix});
    return save_names.isEmpty() ? QString() : save_names.dequeue();
}

QString FakeServices::choose_folder(const QString &folder) {
    folder_dialogs.append(folder);
    return folder_names.isEmpty() ? QString() : folder_names.dequeue();
}

void FakeServices::play_sound(const QString &file_name) {
    sounds.append(file_name);
}

void FakeServices::pause(int milliseconds) {
    // The pause is recorded before the hook runs, so the hook sees its own pause in pauses.
    pauses.append(milliseconds);
    if (during_pause)
        during_pause();
}

void FakeServices::seed_random() {
    ++seeds;
}

float FakeServices::random() {
    return randoms.isEmpty() ? 0.0f : randoms.dequeue();
}

QDate FakeServices::today() {
    return date;
}

QString FakeServices::read_user_setting(const QString &application, const QString &section,
                                        const QString &name, const QString &fallback) {
    // The key joins the three parts with '/', so ("app", "sec", "name") reads "app/sec/name". A
    // missing key returns the fallback.
    return user_store.value(application + u'/' + section + u'/' + name, fallback);
}

void FakeServices::write_user_setting(const QString &application, const QString &section,
                                      const QString &name, const QString &value) {
    user_store.insert(application + u'/' + section + u'/' + name, value);
}

std::optional<QString> FakeServices::read_secret(const QString &name) {
    // The contains check is what tells a missing name (nullopt) apart from a stored one.
    if (!secrets.contains(name))
        return std::nullopt;
    return secrets.value(name);
}

bool FakeServices::write_secret(const QString &name, const QString &value) {
    // With secrets_writable false, nothing is stored, earlier secrets stay, and false is returned.
    if (secrets_writable)
        secrets.insert(name, value);
    return secrets_writable;
}
