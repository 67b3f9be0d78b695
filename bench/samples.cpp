/*
 * Reads the benchmark's recorded samples from a text file into Sample values, each line giving an
 * answer, a writer and ink made of strokes of timed points.
 */
#include "samples.h"

#include <QFile>
#include <QStringList>

QList<Sample> read_samples(const QString &path, QString *error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    QList<Sample> samples;
    int number = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Blank lines are counted too, so an error names the line as it stands in the file.
        ++number;
        if (line.isEmpty())
            continue;
        const QStringList halves = line.split(QLatin1Char('\t'));
        const QStringList label = halves.first().split(QLatin1Char(' '));
        // The first fault ends the read with an empty list, never a partial one; a line without a
        // tab splits into one half and is rejected here.
        if (halves.size() != 2 || label.size() != 2) {
            *error = QStringLiteral("%1:%2: not a sample").arg(path).arg(number);
            return {};
        }
        Sample sample{label[0], label[1], {}};
        for (const QString &text : halves[1].split(QStringLiteral(" / "))) {
            Stroke stroke;
            for (const QString &point : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QStringList xyt = point.split(QLatin1Char(','));
                if (xyt.size() != 3) {
                    *error =
                        QStringLiteral("%1:%2: broken point %3").arg(path).arg(number).arg(point);
                    return {};
                }
                // Unparsable numbers become zero rather than an error.
                stroke.append({QPointF(xyt[0].toDouble(), xyt[1].toDouble()), xyt[2].toLongLong()});
            }
            sample.ink.append(stroke);
        }
        samples.append(sample);
    }
    return samples;
}
