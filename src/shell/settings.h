#pragma once

// The settings of the last run: the settings file "yomisettei.dat" in the program folder (problem
// folder and display font), the results location file beside it and the per-user value
// "seiseki_siyou" (grade book in use).

#include "context.h"
#include "resultslocation.h"
#include "textrecord.h"

inline const QString settings_file_name = QStringLiteral("yomisettei.dat");
// The font of a settings file that is missing or broken.
inline const QString default_font_name = QStringLiteral("ＭＳ 明朝");

// The four items of the settings file.
struct SettingsRecord {
    QString problem_folder;
    QString font_name;
    bool font_bold = false;
    bool font_italic = false;

    bool operator==(const SettingsRecord &) const = default;
};

// The record in the bytes of a settings file; items after the fourth are ignored. nullopt when
// the bytes are not code page 932, are short or hold an item of the wrong type.
std::optional<SettingsRecord> parse_settings_file(const QByteArray &bytes);
// The settings file's one line of four items.
TextRecordWriter format_settings_file(const SettingsRecord &record);

// Reads the settings file into problem_folder and the three font fields. False, with the fields
// untouched, when the file is missing, cannot be read (read_file_whole) or does not parse.
bool load_settings_file(Context &context);

// Creates or replaces the settings file with its one line of four items. Unstorable, with nothing
// written, when the folder or the font name holds a quote or a character code page 932 lacks.
WriteResult store_settings_file(const Context &context, const QString &problem_folder,
                                const QString &font_name, bool font_bold, bool font_italic);

// Reads the results location file into the shared state; a missing or broken file leaves results
// in the program folder, as they always were.
void load_results_location(Context &context);

// Creates or replaces the results location file.
WriteResult store_results_location(const Context &context, const ResultsLocation &location);

// The per-user value: "True" gives True; absent or any other text gives False.
void load_grade_book_in_use(Context &context);
void store_grade_book_in_use(Context &context);
