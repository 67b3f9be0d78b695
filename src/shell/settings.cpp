/*
 * Loads and stores what the program keeps between runs. The settings file holds four items in the
 * program folder, the results location file sits beside it, and a per-user flag records whether
 * the grade book is in use. Parsing and formatting work on bytes alone. The load and store
 * functions tie them to the program folder and to the shared state held by the Context.
 */
#include "settings.h"

namespace {

// These three names address the per-user store through Services. Any change to them reads and
// writes another key, so a value already stored would no longer be found.
const QString store_application = QStringLiteral("tanpopoapri");
const QString store_section = QStringLiteral("password");
const QString store_value = QStringLiteral("seiseki_siyou");

} // namespace

std::optional<SettingsRecord> parse_settings_file(const QByteArray &bytes) {
    std::optional<TextRecordReader> reader = TextRecordReader::from_bytes(bytes);
    if (!reader)
        return std::nullopt;
    // The order here, folder, font, bold and italic, must match format_settings_file. Any one item
    // missing or of the wrong type rejects the whole record.
    const std::optional<QString> path = reader->read_text();
    const std::optional<QString> font = reader->read_text();
    const std::optional<bool> bold = reader->read_boolean();
    const std::optional<bool> italic = reader->read_boolean();
    if (!path || !font || !bold || !italic)
        return std::nullopt;
    return SettingsRecord{*path, *font, *bold, *italic};
}

TextRecordWriter format_settings_file(const SettingsRecord &record) {
    TextRecordWriter writer;
    writer.write({record.problem_folder, record.font_name, record.font_bold, record.font_italic});
    return writer;
}

bool load_settings_file(Context &context) {
    const FileRead file = read_file_whole(context.program_file(settings_file_name));
    if (file.status != FileRead::Status::Read)
        return false;
    const std::optional<SettingsRecord> record = parse_settings_file(file.bytes);
    if (!record)
        return false;
    // The fields are assigned only after the parse has succeeded, so any failure leaves all four
    // as they were.
    context.state.problem_folder = record->problem_folder;
    context.state.font_name = record->font_name;
    context.state.font_bold = record->font_bold;
    context.state.font_italic = record->font_italic;
    return true;
}

// The given values are written, not those in context.state, and the state is left unchanged.
WriteResult store_settings_file(const Context &context, const QString &problem_folder,
                                const QString &font_name, bool font_bold, bool font_italic) {
    return format_settings_file({problem_folder, font_name, font_bold, font_italic})
        .save(context.program_file(settings_file_name));
}

void load_results_location(Context &context) {
    // A failed read gives the default location: the "app_path" folder with the history in SQLite.
    context.state.results_location =
        read_results_location(context.program_file(results_location_file_name))
            .value_or(ResultsLocation{});
}

WriteResult store_results_location(const Context &context, const ResultsLocation &location) {
    return write_results_location(context.program_file(results_location_file_name), location);
}

void load_grade_book_in_use(Context &context) {
    const QString value = context.services.read_user_setting(store_application, store_section,
                                                             store_value, QStringLiteral("False"));
    // The comparison is exact and case-sensitive, so "true" or "TRUE" gives false.
    context.state.grade_book_in_use = value == QStringLiteral("True");
}

void store_grade_book_in_use(Context &context) {
    // Only the two texts that load_grade_book_in_use recognises are written.
    context.services.write_user_setting(store_application, store_section, store_value,
                                        context.state.grade_book_in_use ? QStringLiteral("True")
                                                                        : QStringLiteral("False"));
}
