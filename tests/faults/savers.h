#pragma once

// Every writer of the program's files, as the fault tests call them: each writes its file in a
// given folder in one of two versions whose bytes differ, so that a test can tell old content
// from new. The save-loop helper and the tests share this table.

#include "shell/textrecord.h"

#include <QDir>
#include <QList>
#include <QString>

#include <functional>

struct Saver {
    QString name; // the writer, for test rows
    QString file; // the file it writes
    std::function<WriteResult(const QDir &folder, int version)> save;
};

const QList<Saver> &all_savers();

// The teacher's report goes wherever the teacher saves it; here, beside the other files.
inline const QString class_report_file = QStringLiteral("みんなのせいせき.csv");
