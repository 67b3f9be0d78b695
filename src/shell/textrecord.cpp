/*
 * Converts text to and from code page 932 by table lookups, and builds and reads the program's
 * record files on top of that conversion. A TextRecordWriter gathers the whole file in text_ and
 * keeps in cut_ the first character the reader would take differently; bytes() and save() refuse
 * the file when cut_ is set or encoding fails. A TextRecordReader decodes the whole file first,
 * then next_item() moves pos_ over one item and its delimiter, and the typed reads convert that
 * item.
 */
#include "textrecord.h"

#include "cp932table.inc"

#include <limits>

namespace cp932 {

namespace {

// Typed on Linux, these characters come in their JIS forms; code page 932 holds their twins.
constexpr std::pair<char16_t, char16_t> jis_twins[] = {
    {u'\u301C', u'\uFF5E'}, // WAVE DASH -> FULLWIDTH TILDE
    {u'\u2016', u'\u2225'}, // DOUBLE VERTICAL LINE -> PARALLEL TO
    {u'\u2212', u'\uFF0D'}, // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
    {u'\u2014', u'\u2015'}, // EM DASH -> HORIZONTAL BAR
    {u'\u00A2', u'\uFFE0'}, // CENT SIGN -> FULLWIDTH CENT SIGN
    {u'\u00A3', u'\uFFE1'}, // POUND SIGN -> FULLWIDTH POUND SIGN
    {u'\u00AC', u'\uFFE2'}, // NOT SIGN -> FULLWIDTH NOT SIGN
};

// The bytes of a UTF-16 unit (one byte below 0x100, else lead * 256 + trail), or -1 when code page
// 932 cannot hold it.
int code_of(char16_t unit) {
    // The tables use 0 for a unit they do not hold, so NUL is answered before the lookup.
    if (unit == 0)
        return 0;
    // The high byte picks a row of code_of and the low byte a column; a row of 0 means no unit of
    // that block is held, hence row - 1. For example, unit 0x3042 looks at block_row[0x30], then
    // code_of[row - 1][0x42].
    const int row = table::block_row[unit >> 8];
    const int code = row ? table::code_of[row - 1][unit & 0xFF] : 0;
    return code ? code : -1;
}

} // namespace

QString to_storable(const QString &text) {
    QString result = text;
    for (QChar &c : result) {
        // Units are compared one by one, so each JIS form is a single UTF-16 unit here and no
        // surrogate pair is touched.
        for (auto [jis, twin] : jis_twins) {
            if (c.unicode() == jis)
                c = QChar(twin);
        }
    }
    return result;
}

QString first_unstorable(const QString &text) {
    const QString storable = to_storable(text);
    // Checks the converted text, so a JIS form that has a twin is never reported.
    for (qsizetype i = 0; i < storable.size(); ++i) {
        if (code_of(storable[i].unicode()) >= 0)
            continue;
        // A whole surrogate pair where there is one.
        const qsizetype length =
            storable.at(i).isHighSurrogate() && i + 1 < storable.size() ? 2 : 1;
        return storable.mid(i, length);
    }
    return {};
}

std::optional<QByteArray> encode(const QString &text) {
    const QString storable = to_storable(text);
    QByteArray bytes;
    // Two bytes per unit is the most any unit takes, so the appends below do not reallocate.
    bytes.reserve(storable.size() * 2);
    for (const QChar character : storable) {
        const int code = code_of(character.unicode());
        if (code < 0)
            return std::nullopt;
        // A code above 0xFF is lead * 256 + trail and is written lead byte first; a code up to
        // 0xFF is one byte.
        if (code > 0xFF)
            bytes.append(char(code >> 8));
        bytes.append(char(code & 0xFF));
    }
    return bytes;
}

std::optional<QString> decode(const QByteArray &bytes) {
    // Each byte or byte pair gives one unit, so one unit per byte is enough; the unused tail is
    // cut off at the end.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = uchar(bytes[i]);
        // single_byte answers no_character both for a lead byte and for a byte of no character;
        // lead_row tells the two apart.
        char16_t character = table::single_byte[byte];
        if (character == table::no_character) {
            // A lead byte and its trail byte; anything else is no text of this code page.
            const int row = table::lead_row[byte];
            // A lead byte as the last byte has no trail byte.
            if (!row || i + 1 == bytes.size())
                return std::nullopt;
            // The pre-increment consumes the trail byte, so the loop resumes after the pair.
            character = table::pair_second[row - 1][uchar(bytes[++i])];
            if (character == table::no_character)
                return std::nullopt;
        }
        *out++ = QChar(character);
    }
    text.truncate(out - text.constData());
    return text;
}

} // namespace cp932

// ---- writer ----

namespace {

// The first character of text that would end a quoted item early. A quoted item runs to its
// closing quote across line ends, so only a quote does.
QString cuts_quoted(const QString &text) {
    // Quoted items have no escape, so any quote inside cuts the item.
    return text.contains(u'"') ? QStringLiteral("\"") : QString();
}

// The first character of text that would end or trim a bare item.
QString cuts_bare(const QString &text) {
    for (const QChar c : text) {
        if (c == u',' || c == u'\r' || c == u'\n')
            return c;
    }
    // The reader skips leading spaces and tabs, and a leading quote would open a quoted item.
    if (text.startsWith(u' ') || text.startsWith(u'\t') || text.startsWith(u'"'))
        return text.front();
    // The reader chops trailing spaces and tabs from a bare item.
    if (text.endsWith(u' ') || text.endsWith(u'\t'))
        return text.back();
    return {};
}

} // namespace

// The assertion holds the range that read_integer accepts back, so written integers read back
// unchanged.
TextRecordWriter::Item::Item(int integer) : kind_(Kind::Integer), integer_(integer) {
    Q_ASSERT(integer >= std::numeric_limits<qint16>::min() &&
             integer <= std::numeric_limits<qint16>::max());
}

QString TextRecordWriter::Item::cut() const {
    // Integers and Booleans are written without characters that could cut them.
    return kind_ == Kind::Text ? cuts_quoted(text_) : QString();
}

QString TextRecordWriter::Item::written() const {
    switch (kind_) {
    case Kind::Text:
        // Written without escaping: a quote inside is reported through cut() instead.
        return u'"' + text_ + u'"';
    case Kind::Integer:
        return QString::number(integer_);
    case Kind::Boolean:
        // read_boolean accepts these only unquoted.
        return boolean_ ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    }
    return {};
}

void TextRecordWriter::write(std::initializer_list<Item> items) {
    bool first = true;
    for (const Item &item : items) {
        // Only the first cut is kept, so unstorable() names the earliest one in the file.
        if (cut_.isEmpty())
            cut_ = item.cut();
        if (!first)
            text_ += u',';
        text_ += item.written();
        first = false;
    }
    text_ += QStringLiteral("\r\n");
}

void TextRecordWriter::print_number(int number) {
    // A leading space stands in for the plus sign: 5 gives " 5 \r\n" and -5 gives "-5 \r\n". The
    // reader skips the leading space and chops the trailing one.
    text_ += (number < 0 ? QString::number(number) : u' ' + QString::number(number)) +
             QStringLiteral(" \r\n");
}

void TextRecordWriter::print_text(const QString &text) {
    if (cut_.isEmpty())
        cut_ = cuts_bare(text);
    text_ += text + QStringLiteral("\r\n");
}

void TextRecordWriter::refuse(const QString &culprit) {
    if (cut_.isEmpty())
        cut_ = culprit.isEmpty() ? QStringLiteral(" ") : culprit;
}

QString TextRecordWriter::unstorable() const {
    // A cut found while writing comes first; only without one is the text searched for a character
    // the code page lacks.
    return cut_.isEmpty() ? cp932::first_unstorable(text_) : cut_;
}

std::optional<QByteArray> TextRecordWriter::bytes() const {
    if (!cut_.isEmpty())
        return std::nullopt;
    return cp932::encode(text_);
}

WriteResult TextRecordWriter::save(const QString &path) const {
    const std::optional<QByteArray> encoded = bytes();
    // The file on disk is left untouched; the result carries the culprit.
    if (!encoded)
        return {WriteResult::Status::Unstorable, unstorable(), {}};
    return write_file_whole(path, *encoded);
}

// ---- reader ----

std::optional<TextRecordReader> TextRecordReader::from_bytes(const QByteArray &bytes) {
    // One invalid byte anywhere rejects the whole file.
    std::optional<QString> text = cp932::decode(bytes);
    if (!text)
        return std::nullopt;
    return TextRecordReader(std::move(*text));
}

std::optional<TextRecordReader> TextRecordReader::from_file(const QString &path) {
    const FileRead read = read_file_whole(path);
    // A missing file and an unreadable one both give nullopt.
    if (read.status != FileRead::Status::Read)
        return std::nullopt;
    return from_bytes(read.bytes);
}

bool TextRecordReader::at_line_end(qsizetype at) const {
    return at < text_.size() && (text_.at(at) == u'\r' || text_.at(at) == u'\n');
}

void TextRecordReader::skip_delimiter() {
    if (pos_ >= text_.size())
        return;
    // Exactly one delimiter is consumed: a comma, CR LF, a lone CR or a lone LF. So "a\r\n\r\nb"
    // reads as "a", an empty item, then "b", and ",," reads as an empty item too.
    if (text_.at(pos_) == u',') {
        ++pos_;
    } else if (text_.at(pos_) == u'\r') {
        ++pos_;
        if (pos_ < text_.size() && text_.at(pos_) == u'\n')
            ++pos_;
    } else if (text_.at(pos_) == u'\n') {
        ++pos_;
    }
}

std::optional<TextRecordReader::RawItem> TextRecordReader::next_item() {
    // Skipping stops at a line end, so spaces before a line end still form an empty bare item.
    while (pos_ < text_.size() && (text_.at(pos_) == u' ' || text_.at(pos_) == u'\t'))
        ++pos_;
    if (pos_ >= text_.size())
        return std::nullopt;

    RawItem item;
    if (text_.at(pos_) == u'"') {
        // The search runs across line ends, so a quoted item may span lines.
        const qsizetype close = text_.indexOf(u'"', pos_ + 1);
        // A quote with no closing quote leaves no item.
        if (close < 0)
            return std::nullopt;
        item.text = text_.mid(pos_ + 1, close - pos_ - 1);
        item.quoted = true;
        pos_ = close + 1;
        // Whatever stands between the closing quote and the next delimiter is not part of it.
        while (pos_ < text_.size() && text_.at(pos_) != u',' && !at_line_end(pos_))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_.at(pos_) != u',' && !at_line_end(pos_))
            ++pos_;
        item.text = text_.mid(start, pos_ - start);
        // The item ends at the comma or line end, so only its trailing spaces and tabs need
        // chopping.
        while (item.text.endsWith(u' ') || item.text.endsWith(u'\t'))
            item.text.chop(1);
    }
    skip_delimiter();
    return item;
}

std::optional<QString> TextRecordReader::read_text() {
    std::optional<RawItem> item = next_item();
    if (!item)
        return std::nullopt;
    return item->text;
}

std::optional<qint16> TextRecordReader::read_integer() {
    std::optional<RawItem> item = next_item();
    if (!item)
        return std::nullopt;
    const QString digits = item->text.trimmed();
    // One sign is allowed, so "+12" and "-12" pass while "--12" fails the digit check.
    qsizetype first_digit = digits.startsWith(u'-') || digits.startsWith(u'+') ? 1 : 0;
    // A bare sign or an empty item is no number.
    if (digits.size() == first_digit)
        return std::nullopt;
    // Only ASCII digits follow, so "1.5" or "12a" gives nullopt.
    for (qsizetype i = first_digit; i < digits.size(); ++i) {
        if (digits.at(i) < u'0' || digits.at(i) > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int value = digits.toInt(&ok);
    // toInt fails on values beyond int; the qint16 check then refuses the rest, so "40000" gives
    // nullopt.
    if (!ok || value < std::numeric_limits<qint16>::min() ||
        value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(value);
}

std::optional<bool> TextRecordReader::read_boolean() {
    std::optional<RawItem> item = next_item();
    // A quoted "#TRUE#" is text, not a Boolean.
    if (!item || item->quoted)
        return std::nullopt;
    if (item->text.compare(QStringLiteral("#TRUE#"), Qt::CaseInsensitive) == 0)
        return true;
    if (item->text.compare(QStringLiteral("#FALSE#"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}
