/*
 * Reads the build's stroke file into a hash from each kanji to its strokes as start-to-end lines
 * in the unit box. load refuses anything but a plain file, or more than largest_file bytes, then
 * hands the bytes to parse. parse skips blank and '#' lines and splits each other line at its
 * first space. Every eight hex digits after it become one stroke. One broken line, or a file with
 * no kanji, fails the whole load.
 */
#include "strokedata.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Four two-digit coordinates a stroke: x1, y1, x2, y2.
constexpr qsizetype digits_per_stroke = 8;
// Far above the file the build extracts (some hundred kilobytes).
constexpr qint64 largest_file = 8 * 1024 * 1024;
// Two hex digits give 0 to 255, so "80" becomes 128 / 256 = 0.5 and "FF" about 0.996.
constexpr double box = 256.0;

// Two hex digits at position at, as a coordinate in the unit box; nullopt when not hex.
std::optional<double> coordinate(QStringView digits, qsizetype at) {
    int value = 0;
    for (const QChar digit : digits.mid(at, 2)) {
        // Lower-case hex digits are taken too.
        const int nibble = QStringLiteral("0123456789ABCDEF").indexOf(digit.toUpper());
        if (nibble < 0)
            return std::nullopt;
        value = value * 16 + nibble;
    }
    return value / box;
}

} // namespace

std::optional<StrokeData> StrokeData::load(const QString &path, QString *error) {
    // Only a plain file is opened: a FIFO would block the drill, a link to a device would never
    // end.
    if (const QFileInfo info(path); info.exists() && !info.isFile()) {
        *error = QStringLiteral("cannot read %1: not a plain file").arg(path);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // One byte past the limit tells a file that is too large from one exactly at it.
    const QByteArray text = file.read(largest_file + 1);
    if (text.size() > largest_file) {
        *error = QStringLiteral("cannot read %1: larger than %2 bytes").arg(path).arg(largest_file);
        return std::nullopt;
    }
    return parse(text, error);
}

std::optional<StrokeData> StrokeData::parse(const QByteArray &text, QString *error) {
    StrokeData data;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString line = lines[number].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto broken = [&] {
            *error = QStringLiteral("stroke data line %1 is broken").arg(number + 1);
            return std::nullopt;
        };
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        if (space <= 0)
            return broken();
        const QString kanji = line.left(space);
        // A second space lands among the digits, is no hex digit and breaks the line.
        const QStringView digits = QStringView(line).mid(space + 1);
        if (digits.isEmpty() || digits.size() % digits_per_stroke != 0)
            return broken();
        QList<QLineF> strokes;
        for (qsizetype at = 0; at < digits.size(); at += digits_per_stroke) {
            const auto x1 = coordinate(digits, at), y1 = coordinate(digits, at + 2),
                       x2 = coordinate(digits, at + 4), y2 = coordinate(digits, at + 6);
            if (!x1 || !y1 || !x2 || !y2)
                return broken();
            strokes.append(QLineF(*x1, *y1, *x2, *y2));
        }
        // A later line for the same kanji replaces the earlier one.
        data.strokes_.insert(kanji, strokes);
    }
    if (data.strokes_.isEmpty()) {
        *error = QStringLiteral("the stroke data holds no kanji");
        return std::nullopt;
    }
    return data;
}
