// Writes the tables of code page 932 that the program converts with (shell/textrecord.cpp), as a
// C++ source, from the converter the files were always read and written with: ICU's windows-31j.
// Run at build time. The program then converts with plain table look-ups: the converter's library
// code and data no longer load into the program, and a conversion no longer opens a converter.
//
// Code page 932 is stateless and no character's bytes begin another's, so converting a text is
// converting each character (or each byte sequence) on its own: these tables are the converter.

#include <QByteArray>
#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr auto codec_name = "windows-31j";
constexpr char16_t none = 0xFFFF; // not a character: no text holds U+FFFF from these files

// The one character these bytes decode to, or none.
char16_t decoded(const QByteArray &bytes) {
    QStringDecoder decoder(codec_name, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError() && text.size() == 1 ? text[0].unicode() : none;
}

void print_row(const char16_t *values, int count) {
    for (int i = 0; i < count; ++i)
        std::printf("%s0x%04X,", i % 12 == 0 ? "\n    " : " ", unsigned(values[i]));
}

} // namespace

// make_cp932_table OUTPUT
int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 2 || !std::freopen(argv[1], "w", stdout)) {
        std::fprintf(stderr, "usage: make_cp932_table OUTPUT\n");
        return 1;
    }
    if (!QStringDecoder(codec_name).isValid()) {
        std::fprintf(stderr, "make_cp932_table: Qt has no converter \"%s\"\n", codec_name);
        return 1;
    }

    // Decoding: each byte alone, and each byte that is no character alone followed by each byte.
    std::array<char16_t, 256> single{};
    std::array<int, 256> lead_slot{}; // 0: no character begins with the byte; else 1 + its row
    std::vector<std::array<char16_t, 256>> pairs;
    for (int byte = 0; byte < 256; ++byte) {
        single[byte] = decoded(QByteArray(1, char(byte)));
        if (single[byte] != none)
            continue;
        std::array<char16_t, 256> row{};
        bool any = false;
        for (int trail = 0; trail < 256; ++trail) {
            row[trail] = decoded(QByteArray(1, char(byte)) + char(trail));
            any = any || row[trail] != none;
        }
        if (any) {
            pairs.push_back(row);
            lead_slot[byte] = int(pairs.size());
        }
    }

    // Encoding: each UTF-16 unit that converts to bytes which convert back to it. A best-fit
    // mapping would change the text silently, so it counts as no mapping.
    std::array<std::array<char16_t, 256>, 256> code{}; // 0: cannot be stored (U+0000 apart)
    for (int unit = 1; unit < 0x10000; ++unit) {
        if (unit >= 0xD800 && unit < 0xE000)
            continue; // a surrogate, half of a character outside the code page
        const QString text{QChar(char16_t(unit))};
        QStringEncoder encoder(codec_name, QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder.encode(text);
        if (encoder.hasError() || bytes.isEmpty() || bytes.size() > 2)
            continue;
        QStringDecoder decoder(codec_name, QStringConverter::Flag::Stateless);
        if (decoder.decode(bytes) != text || decoder.hasError())
            continue;
        code[unit >> 8][unit & 0xFF] = bytes.size() == 1
                                           ? char16_t(uchar(bytes[0]))
                                           : char16_t(uchar(bytes[0]) << 8 | uchar(bytes[1]));
    }
    if (single[0] != 0) {
        std::fprintf(stderr, "make_cp932_table: byte 0 is not U+0000\n");
        return 1;
    }

    std::printf(
        "// Generated at build time by make_cp932_table from ICU's windows-31j. Not edited.\n\n"
        "namespace cp932::table {\n\n");
    std::printf("// What the decoding tables hold where bytes make no character.\n"
                "constexpr char16_t no_character = 0x%04X;\n\n",
                unsigned(none));
    std::printf("// The character of each byte on its own; 0xFFFF where it is none.\n"
                "constexpr char16_t single_byte[256] = {");
    print_row(single.data(), 256);
    std::printf("\n};\n\n// 1 + the row of pair_second below of each lead byte; 0 for others.\n"
                "constexpr unsigned char lead_row[256] = {");
    for (int byte = 0; byte < 256; ++byte)
        std::printf("%s%d,", byte % 16 == 0 ? "\n    " : " ", lead_slot[byte]);
    std::printf("\n};\n\n// The character of a lead byte followed by each byte; 0xFFFF where "
                "none.\nconstexpr char16_t pair_second[%zu][256] = {",
                pairs.size());
    for (const auto &row : pairs) {
        std::printf("\n  {");
        print_row(row.data(), 256);
        std::printf("\n  },");
    }
    std::vector<int> blocks;
    std::printf("\n};\n\n// 1 + the row of code_of below for each high byte of a UTF-16 unit; 0 "
                "where none can be stored.\nconstexpr unsigned char block_row[256] = {");
    int rows = 0;
    for (int high = 0; high < 256; ++high) {
        bool any = high == 0;
        for (char16_t value : code[high])
            any = any || value != 0;
        if (any)
            blocks.push_back(high);
        std::printf("%s%d,", high % 16 == 0 ? "\n    " : " ", any ? ++rows : 0);
    }
    std::printf(
        "\n};\n\n// The bytes of each unit: one byte below 0x100, else lead * 256 + trail; 0 "
        "where it cannot be stored (but U+0000 is byte 0).\n"
        "constexpr char16_t code_of[%zu][256] = {",
        blocks.size());
    for (int high : blocks) {
        std::printf("\n  {");
        print_row(code[high].data(), 256);
        std::printf("\n  },");
    }
    std::printf("\n};\n\n} // namespace cp932::table\n");
    return std::fclose(stdout) == 0 ? 0 : 1;
}
