#pragma once

// The settings of the last run: the settings file "yomisettei.dat" in the program folder (problem
// folder and display font) and the per-user value "seiseki_siyou" (grade book in use).

#include "context.h"
#include "textrecord.h"

inline const QString settings_file_name = QStringLiteral("yomisettei.dat");
// The font of a settings file that is missing or broken.
inline const QString default_font_name = QStringLiteral("ＭＳ 明朝");

// Reads the four items of the settings file into problem_folder and the three font fields. Items
// after the fourth are ignored. False, with the fields untouched, when the file is missing, cannot
// be read, is short or holds an item of the wrong type.
bool load_settings_file(Context &context);

// Creates or replaces the settings file with its one line of four items. Unstorable, with nothing
// written, when the folder or the font name holds a quote or a character code page 932 lacks.
WriteResult store_settings_file(const Context &context, const QString &problem_folder,
                                const QString &font_name, bool font_bold, bool font_italic);

// The per-user value: "True" gives True; absent or any other text gives False.
void load_grade_book_in_use(Context &context);
void store_grade_book_in_use(Context &context);
