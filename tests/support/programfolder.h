#pragma once

// A temporary program folder holding fresh copies of the files the program ships with (all but
// the starter problem sets, so that each test lays out its own problem files), and a Context on it
// with the fake services and navigator.

#include "fakenavigator.h"
#include "fakeservices.h"
#include "shell/context.h"

#include <QByteArray>
#include <QTemporaryDir>

class ProgramFolder {
public:
    ProgramFolder();

    QDir dir() const { return QDir(temp_.path()); }
    QString path(const QString &name) const { return dir().filePath(name); }

    // Reads and writes a file of the folder as raw bytes.
    QByteArray bytes(const QString &name) const;
    void write(const QString &name, const QByteArray &bytes) const;
    // Writes text as code page 932 bytes with nothing else changed.
    void write_cp932(const QString &name, const QString &text) const;
    bool exists(const QString &name) const { return dir().exists(name); }

    SharedState state;
    FakeServices services;
    FakeNavigator navigator;
    Context context;

private:
    QTemporaryDir temp_;
};

// Code page 932 bytes of a text; the test fails on a character that cannot be stored.
QByteArray cp932_bytes(const QString &text);
