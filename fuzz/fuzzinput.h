#pragma once

// Helpers shared by the fuzz targets: the input as a QByteArray, a check that aborts (so that
// libFuzzer reports the input that broke it), and texts drawn from the input with a bias to the
// characters that matter to the file formats.

#include <QByteArray>
#include <QDir>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

inline QByteArray input_bytes(const uint8_t *data, size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A template for QTemporaryDir of the targets that need files: in memory where there is a tmpfs,
// since they write a file on every run. libFuzzer ends a run without running static destructors,
// so scripts/fuzz hands over a folder of its own in FUZZ_SCRATCH and removes it afterwards.
inline QString scratch_folder_template(const QString &name) {
    const QString given = qEnvironmentVariable("FUZZ_SCRATCH");
    const QString shm = QStringLiteral("/dev/shm");
    const QString base = !given.isEmpty() ? given : QDir(shm).exists() ? shm : QDir::tempPath();
    return QDir(base).filePath(name + QStringLiteral("-XXXXXX"));
}

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// A text of up to max_length characters: mostly from a list of characters that delimit, trim,
// end or cannot be stored in the files, and some arbitrary UTF-16 units.
inline QString fuzzed_text(FuzzedDataProvider &input, int max_length = 12) {
    static const char16_t telling[] = {u'"',
                                       u',',
                                       u'\r',
                                       u'\n',
                                       u' ',
                                       u'\t',
                                       u'#',
                                       u'-',
                                       u'0',
                                       u'9',
                                       u'a',
                                       u'Z',
                                       u'/',
                                       u'\\',
                                       u'.',
                                       u'\0',
                                       u'\x7f',
                                       u'あ',
                                       u'川',
                                       u'ア',
                                       u'ｱ',
                                       u'\u3000',
                                       u'\u301C',
                                       u'\uFF5E',
                                       u'\u2212',
                                       u'é',
                                       u'¥',
                                       char16_t(0xD83D),
                                       char16_t(0xDE00),
                                       u'\uFFFD',
                                       u'点',
                                       u'年'};
    const int length = input.ConsumeIntegralInRange<int>(0, max_length);
    QString text;
    for (int i = 0; i < length && input.remaining_bytes() > 0; ++i) {
        const uint8_t choice = input.ConsumeIntegral<uint8_t>();
        if (choice < 224)
            text += QChar(telling[choice % std::size(telling)]);
        else
            text += QChar(input.ConsumeIntegral<char16_t>());
    }
    return text;
}
