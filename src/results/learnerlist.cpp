/*
 * Reads, writes and checks the learner list. The reader turns the file into names or refuses the
 * whole file, and the writer refuses any list that the reader would refuse. learner_name_problem
 * runs its checks in a fixed order on the name in its stored form and reports the first that
 * fails. name_problem_message turns that result into the text shown to the user.
 */
#include "learnerlist.h"

#include "gradebook.h"

// Missing and Unreadable both carry an empty list, so callers that need to know the difference
// must look at status.
LearnerListRead read_learner_list(const QString &path) {
    const FileRead file = read_file_whole(path);
    switch (file.status) {
    case FileRead::Status::Missing:
        return {LearnerListRead::Status::Missing, {}};
    case FileRead::Status::Unreadable:
        return {LearnerListRead::Status::Unreadable, {}};
    case FileRead::Status::Read:
        break;
    }
    return parse_learner_list(file.bytes);
}

LearnerListRead parse_learner_list(const QByteArray &bytes) {
    const LearnerListRead unreadable{LearnerListRead::Status::Unreadable, {}};
    std::optional<TextRecordReader> reader = TextRecordReader::from_bytes(bytes);
    if (!reader)
        return unreadable;
    const std::optional<qint16> count = reader->read_integer();
    // A count of zero reads as an empty list. A negative count, or fewer names than the count,
    // makes the whole file unreadable; bytes after the counted names are not looked at.
    if (!count || *count < 0)
        return unreadable;
    QStringList names;
    for (int i = 0; i < *count; ++i) {
        const std::optional<QString> name = reader->read_text();
        // A name edited into the file by hand must not lead a book out of the program folder.
        if (!name || !learner_file_name_fits(*name))
            return unreadable;
        names.append(*name);
    }
    return {LearnerListRead::Status::Read, names};
}

namespace {

// What keeps name from making a plain file name: its first separator or control character, or
// the whole name when it is too long. Empty when it fits.
QString unfit_part(const QString &name) {
    // Separators and control characters are reported on their own. For example, "a/b" yields "/",
    // while a name too long to fit yields the whole name.
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return c;
    }
    return learner_file_name_fits(name) ? QString() : name;
}

} // namespace

TextRecordWriter format_learner_list(const QStringList &names) {
    TextRecordWriter writer;
    writer.print_number(int(names.size()));
    for (const QString &name : names) {
        // The offending part is passed to refuse, and the name is still printed, so the writer's
        // output keeps the name's place in the list.
        if (const QString unfit = unfit_part(name); !unfit.isEmpty())
            writer.refuse(unfit);
        writer.print_text(name);
    }
    return writer;
}

WriteResult write_learner_list(const QString &path, const QStringList &names) {
    return format_learner_list(names).save(path);
}

namespace {

// Counts both the ASCII space and the ideographic space U+3000 as edge spaces.
bool is_space(QChar c) {
    return c == u' ' || c == u'\u3000';
}

// Returns a pointer into names, so the result is valid only while that list is unchanged.
const QString *case_twin(const QString &name, const QStringList &names) {
    for (const QString &other : names) {
        if (other.compare(name, Qt::CaseInsensitive) == 0)
            return &other;
    }
    return nullptr;
}

} // namespace

NameProblem learner_name_problem(const QString &typed, const QStringList &names) {
    // Checked in the form it will be stored in, so a character that the conversion changes is
    // judged as stored. Empty is tested first, so front() and back() below always have a character
    // to read.
    const QString name = cp932::to_storable(typed);
    if (name.isEmpty())
        return NameProblem::Empty;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return NameProblem::ControlCharacter;
    }
    if (name.contains(u'/') || name.contains(u'\\'))
        return NameProblem::PathSeparator;
    if (name.startsWith(u'.'))
        return NameProblem::LeadingDot;
    if (is_space(name.front()) || is_space(name.back()))
        return NameProblem::EdgeSpace;
    if (name.contains(u',') || name.contains(u'"'))
        return NameProblem::CommaOrQuote;
    if (!cp932::first_unstorable(name).isEmpty())
        return NameProblem::Unstorable;
    if (learner_book_is_the_list(name))
        return NameProblem::ListFile;
    if (!learner_file_name_fits(name))
        return NameProblem::TooLong;
    // The exact match comes first, so DiffersInCase means only case differs. With "Taro" listed,
    // "Taro" is a Duplicate and "taro" DiffersInCase.
    if (names.contains(name))
        return NameProblem::Duplicate;
    if (case_twin(name, names))
        return NameProblem::DiffersInCase;
    return NameProblem::None;
}

QString name_problem_message(NameProblem problem, const QString &typed, const QStringList &names) {
    // Converted as learner_name_problem converts it, so the message quotes the name and character
    // that were actually checked.
    const QString name = cp932::to_storable(typed);
    switch (problem) {
    case NameProblem::None:
    case NameProblem::Empty:
        return {};
    case NameProblem::ControlCharacter:
        return QStringLiteral("名前に使えない文字が入っています。");
    case NameProblem::PathSeparator:
        return QStringLiteral("名前に「/」や「\\」は使えません。");
    case NameProblem::LeadingDot:
        return QStringLiteral("名前を「.」で始めることはできません。");
    case NameProblem::EdgeSpace:
        return QStringLiteral("名前の前やうしろに空白を入れないでください。");
    case NameProblem::CommaOrQuote:
        return QStringLiteral("名前に「,」や「\"」は使えません。");
    case NameProblem::Unstorable:
        return QStringLiteral("「%1」という文字は名前に使えません。")
            .arg(cp932::first_unstorable(name));
    case NameProblem::ListFile:
        return QStringLiteral("「%1」という名前は使えません。\rほかの名前にしてください。")
            .arg(name);
    case NameProblem::TooLong:
        return QStringLiteral("名前が長すぎます。\r短い名前にしてください。");
    case NameProblem::Duplicate:
        return QStringLiteral("同じ名前はだめです。");
    case NameProblem::DiffersInCase:
        // Dereferenced without a check: the problem must have come from learner_name_problem with
        // the same names, which guarantees a case twin exists.
        return QStringLiteral("「%1」と大文字・小文字だけがちがう名前はだめです。")
            .arg(*case_twin(name, names));
    }
    return {};
}
