/*
 * Builds the kanji dictionary from KANJIDIC2 XML, read straight from disk or piped through an
 * external gzip process. A streaming pass starts a fresh entry at each character element and fills
 * it from the literal, grade and reading children. The closing tag stores the entry under its
 * literal, and order_ keeps file order for of_grade. On readings become hiragana, kun readings are
 * cut to their stem, and other reading types are ignored; failure leaves nullopt with the reason
 * in error.
 */
#include "kanjidic.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

std::optional<Kanjidic> Kanjidic::load(const QString &path, QString *error) {
    QByteArray xml;
    if (path.endsWith(QStringLiteral(".gz"))) {
        QProcess gzip;
        gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
        // Waits up to 60 seconds; a timeout, a crash or a non-zero exit all fail, and the message
        // joins gzip's stderr with QProcess's error text.
        if (!gzip.waitForFinished(60000) || gzip.exitStatus() != QProcess::NormalExit ||
            gzip.exitCode() != 0) {
            *error = QStringLiteral("gzip cannot read %1: %2")
                         .arg(path, QString::fromLocal8Bit(gzip.readAllStandardError()) +
                                        gzip.errorString());
            return std::nullopt;
        }
        xml = gzip.readAllStandardOutput();
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
            return std::nullopt;
        }
        xml = file.readAll();
    }
    return from_xml(xml, error);
}

std::optional<Kanjidic> Kanjidic::from_xml(const QByteArray &xml, QString *error) {
    Kanjidic dictionary;
    QXmlStreamReader reader(xml);
    QString literal;
    Entry entry;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto name = reader.name();
            if (name == QLatin1String("character")) {
                literal.clear();
                // Resets per character so a character with no grade element keeps grade 0 and no
                // readings carry over from the one before.
                entry = Entry();
            } else if (name == QLatin1String("literal")) {
                literal = reader.readElementText();
            } else if (name == QLatin1String("grade")) {
                entry.grade = reader.readElementText().toInt();
            } else if (name == QLatin1String("reading")) {
                // The attribute must be read first: readElementText moves the reader past the
                // start element, and its attributes are then gone.
                const QString type = reader.attributes().value(QLatin1String("r_type")).toString();
                const QString text = reader.readElementText();
                QString reading;
                if (type == QLatin1String("ja_on"))
                    reading = to_hiragana(text);
                else if (type == QLatin1String("ja_kun"))
                    reading = kun_stem(text);
                // Readings are stored only when they are non-empty and not yet present, so two kun
                // readings with the same stem are listed once.
                if (!reading.isEmpty() && !entry.readings.contains(reading))
                    entry.readings.append(reading);
            }
        } else if (reader.isEndElement() && reader.name() == QLatin1String("character") &&
                   !literal.isEmpty()) {
            dictionary.entries_.insert(literal, entry);
            dictionary.order_.append(literal);
        }
    }
    if (reader.hasError()) {
        *error = QStringLiteral("KANJIDIC2 is not readable XML: %1 (line %2)")
                     .arg(reader.errorString())
                     .arg(reader.lineNumber());
        return std::nullopt;
    }
    // Well-formed XML that holds no character elements is still reported as an error.
    if (dictionary.entries_.isEmpty()) {
        *error = QStringLiteral("KANJIDIC2 holds no characters");
        return std::nullopt;
    }
    return dictionary;
}

// Scans order_ rather than the hash so the result follows the file's order.
QStringList Kanjidic::of_grade(int grade) const {
    QStringList kanji;
    for (const QString &literal : order_)
        if (entries_.value(literal).grade == grade)
            kanji.append(literal);
    return kanji;
}

QString to_hiragana(const QString &text) {
    QString result = text;
    for (QChar &c : result)
        if (c >= QChar(0x30A1) && c <= QChar(0x30F6))
            c = QChar(c.unicode() - 0x60);
    return result;
}

QString kun_stem(const QString &kun) {
    QString stem = kun;
    while (stem.startsWith(QLatin1Char('-')))
        stem.remove(0, 1);
    while (stem.endsWith(QLatin1Char('-')))
        stem.chop(1);
    // Hyphens are stripped from both ends first, then everything from the first dot on is cut:
    // "わ.が-" gives "わ.が", then わ.
    return stem.section(QLatin1Char('.'), 0, 0);
}
