#pragma once

// Every data file of the program (settings, problem files, grade books, learner list) is text in
// code page 932 with CR LF line ends, made of write statements (quoted strings, plain integers,
// #TRUE#/#FALSE#) and print lines (numbers framed by spaces, bare texts). This module is the only
// place that turns such files into items and back.

#include "wholefile.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <optional>

// Code page 932 as the files hold it.
namespace cp932 {

// Replaces the JIS forms of a few characters (WAVE DASH and its kin, as a Linux input method
// types them) by their code page 932 twins, so that they can be stored.
QString to_storable(const QString &text);

// The first character of text (after to_storable) that code page 932 cannot hold, or an empty
// string when every character can be stored.
QString first_unstorable(const QString &text);

// Encodes text (after to_storable); nullopt when a character cannot be stored.
std::optional<QByteArray> encode(const QString &text);

// Decodes bytes; nullopt when they are not valid code page 932.
std::optional<QString> decode(const QByteArray &bytes);

} // namespace cp932

// Collects the lines of one file and writes them at once.
class TextRecordWriter {
public:
    // One item of a write statement: a quoted string, a signed 16-bit Integer or a Boolean.
    class Item {
    public:
        Item(const QString &text) : kind_(Kind::Text), text_(text) {}
        Item(int integer);
        Item(bool boolean) : kind_(Kind::Boolean), boolean_(boolean) {}
        Item(const char *) = delete; // say QStringLiteral: a bare literal would become a Boolean

        QString written() const;
        // The first character of a text that would end it early on reading; empty when none.
        QString cut() const;

    private:
        enum class Kind { Text, Integer, Boolean };
        Kind kind_;
        QString text_;
        int integer_ = 0;
        bool boolean_ = false;
    };

    // A write statement: the items separated by commas, then the line end.
    void write(std::initializer_list<Item> items);
    // Print statements: a number as its sign or a space, its digits and a trailing space; a text
    // bare, without quotes. Each on a line of its own.
    void print_number(int number);
    void print_text(const QString &text);

    const QString &text() const { return text_; }
    // The first character written so far that the file cannot hold: one code page 932 lacks, or
    // one the reader would take for the end of the item (a quote inside a quoted text; a comma, a
    // line end, an edge space or a leading quote in a bare text). Empty when the file reads back
    // exactly as written.
    QString unstorable() const;
    // Marks the file unstorable for a rule of its format beyond single items (culprit: what breaks
    // the rule), so that bytes() and save() refuse it.
    void refuse(const QString &culprit);
    // The file's bytes; nullopt when unstorable() is not empty.
    std::optional<QByteArray> bytes() const;
    WriteResult save(const QString &path) const;

private:
    QString text_;
    QString cut_; // the first character that would cut an item short on reading
};

// Reads items in order, whatever their distribution over lines: items are separated by commas or
// line ends, spaces before an item are skipped, a quoted string runs to its closing quote and an
// unquoted item to the next comma or line end, without its trailing spaces. Every read returns
// nullopt when the item is missing or cannot be converted.
class TextRecordReader {
public:
    explicit TextRecordReader(QString text) : text_(std::move(text)) {}

    // nullopt when the bytes are not code page 932.
    static std::optional<TextRecordReader> from_bytes(const QByteArray &bytes);
    // nullopt when the file is missing, is no regular file, is too large (read_file_whole) or its
    // bytes are not code page 932.
    static std::optional<TextRecordReader> from_file(const QString &path);

    std::optional<QString> read_text();
    std::optional<qint16> read_integer();
    std::optional<bool> read_boolean();

private:
    struct RawItem {
        QString text;
        bool quoted = false;
    };
    std::optional<RawItem> next_item();
    bool at_line_end(qsizetype at) const;
    void skip_delimiter();

    QString text_;
    qsizetype pos_ = 0;
};
