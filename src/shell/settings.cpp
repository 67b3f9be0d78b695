#include "settings.h"

namespace {

const QString store_application = QStringLiteral("tanpopoapri");
const QString store_section = QStringLiteral("password");
const QString store_value = QStringLiteral("seiseki_siyou");

} // namespace

bool load_settings_file(Context &context) {
    std::optional<TextRecordReader> reader =
        TextRecordReader::from_file(context.program_file(settings_file_name));
    if (!reader)
        return false;
    const std::optional<QString> path = reader->read_text();
    const std::optional<QString> font = reader->read_text();
    const std::optional<bool> bold = reader->read_boolean();
    const std::optional<bool> italic = reader->read_boolean();
    if (!path || !font || !bold || !italic)
        return false;
    context.state.problem_folder = *path;
    context.state.font_name = *font;
    context.state.font_bold = *bold;
    context.state.font_italic = *italic;
    return true;
}

WriteResult store_settings_file(const Context &context, const QString &problem_folder,
                                const QString &font_name, bool font_bold, bool font_italic) {
    // A quoted item ends at the next quote: a quote inside the folder or the font name would cut
    // it when the file is read back.
    for (const QString &text : {problem_folder, font_name})
        if (text.contains(u'"'))
            return {WriteResult::Status::Unstorable, QStringLiteral("\""), {}};
    TextRecordWriter writer;
    writer.write({problem_folder, font_name, font_bold, font_italic});
    return writer.save(context.program_file(settings_file_name));
}

void load_grade_book_in_use(Context &context) {
    const QString value = context.services.read_user_setting(store_application, store_section,
                                                             store_value, QStringLiteral("False"));
    context.state.grade_book_in_use = value == QStringLiteral("True");
}

void store_grade_book_in_use(Context &context) {
    context.services.write_user_setting(store_application, store_section, store_value,
                                        context.state.grade_book_in_use ? QStringLiteral("True")
                                                                        : QStringLiteral("False"));
}
