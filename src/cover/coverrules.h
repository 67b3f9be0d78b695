#pragma once

// Rules of the cover screen: which problem files the list offers, the key sequence of the hidden
// credit box, and what the user is told when the problem folder is missing.

#include "shell/sharedstate.h"
#include "shell/textrecord.h"

#include <QString>
#include <QStringList>

// The "*.ka6" files of the folder (any case of the suffix, no hidden files, links only to files),
// sorted by name regardless of case; empty when the folder does not exist.
//
// The last listing is kept while the folder stays as it was (the same folder, its times
// unchanged): a pupil comes back to the cover screen after every lesson, and reading and sorting
// a shared folder of thousands of names took a third of the screen's opening. A name added,
// removed or renamed changes the folder's time. Not kept: a listing with links (their targets can
// change unseen), or one taken within two seconds of the folder's last change, since a file
// system that counts time in whole seconds (two on FAT) could change it again unseen.
QStringList problem_file_names(const QString &folder);
// How many times problem_file_names has read a folder, the kept listings not counted.
int problem_folder_reads();

// Every character a lesson of these problems shows in the pupil's font (its sentences and
// answers), each once.
QString lesson_text(const ProblemSet &problems);

// Typing this word on the cover screen shows the credit box.
inline const QString credit_code = QStringLiteral("hanabi");
inline const QString credit_title = QStringLiteral("制作");
inline const QString credit_text = QStringLiteral("ふでまる　６年\r漢字ドリル\rふでまる開発チーム");

// key_buffer after a key press (a Qt::Key): a letter key whose letter occurs in the code is
// appended in lower case, whatever the modifiers; any other key empties the buffer. Only the
// last six letters are kept.
QString next_key_buffer(const QString &key_buffer, int key);

// Shown in place of the list when the problem folder does not exist: where the program looked
// and how to choose another folder.
QString missing_folder_text(const QString &folder);

// The message when the font command could not store the chosen font in the settings file.
QString font_write_failure_text(const WriteResult &result);
