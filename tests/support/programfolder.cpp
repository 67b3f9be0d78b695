/*
 * Copies every file under the data folder, except .ka6 problem sets, into a fresh temporary
 * folder, keeping their relative paths, and points the context at that folder. The helpers read
 * and write files there by relative name.
 */
#include "programfolder.h"

#include "shell/textrecord.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

ProgramFolder::ProgramFolder() : context{state, services, navigator, QDir()} {
    // temp_ is declared after context, so it exists only once the body runs. Only then can the
    // folder be given to the context.
    context.programFolder = dir();
    QDirIterator files(QStringLiteral(FUDEMARU_DATA_FOLDER), QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString name = QDir(QStringLiteral(FUDEMARU_DATA_FOLDER)).relativeFilePath(source);
        // The starter problem sets stay out: a test lays out the problem files it needs.
        if (name.endsWith(QStringLiteral(".ka6")))
            continue;
        // Subfolders of the data folder must exist before a copy can be made into them.
        dir().mkpath(QFileInfo(path(name)).path());
        QFile::copy(source, path(name));
        // Owner read and write lets a test overwrite or delete a copy whatever the source file
        // allowed.
        QFile(path(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

QByteArray ProgramFolder::bytes(const QString &name) const {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void ProgramFolder::write(const QString &name, const QByteArray &bytes) const {
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the fixture %s", qPrintable(name));
    file.write(bytes);
}

void ProgramFolder::write_cp932(const QString &name, const QString &text) const {
    write(name, cp932_bytes(text));
}

QByteArray cp932_bytes(const QString &text) {
    // encode gives nullopt when some character has no code page 932 bytes.
    const std::optional<QByteArray> bytes = cp932::encode(text);
    if (!bytes)
        qFatal("fixture text holds a character code page 932 cannot store");
    return *bytes;
}
