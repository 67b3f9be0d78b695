#pragma once

// Rules of the problem folder dialog: the volumes the drive list offers, the folders the folder
// list shows, and what the user is told when the settings file cannot be written.

#include "shell/textrecord.h"

#include <QString>
#include <QStringList>

// The root paths of the mounted volumes, "/" first, then by name.
QStringList volume_roots();
// The root of the volume that holds the path; "/" when the path names nothing that exists.
QString volume_root_of(const QString &path);
// A volume whose folders can be listed now (mounted, ready and readable).
bool volume_readable(const QString &root);

// The folders inside the folder, by name, hidden folders left out.
QStringList subfolder_names(const QString &folder);
// The full path of a folder as the text box shows it.
QString shown_path(const QString &folder);

// The message when 決定 is pressed with no folder in the text box.
inline const QString empty_folder_text = QStringLiteral("保存場所のフォルダが入っていません。\r"
                                                        "フォルダを選んでから「決定」をおしてね。\r"
                                                        "保存場所は変わっていません。");

// The message when the dialog could not store the chosen folder in the settings file.
QString settings_write_failure_text(const WriteResult &result);
