#pragma once

// The stroke order of each kanji as straight start-to-end lines, read from the file the build
// extracts (scripts/extract-strokes): one kanji a line, "漢 " and eight hex digits a stroke.

#include <QHash>
#include <QLineF>
#include <QList>
#include <QString>

#include <optional>

class StrokeData {
public:
    // Reads the file; nullopt with the reason in error when it is missing, unreadable or broken.
    static std::optional<StrokeData> load(const QString &path, QString *error);
    static std::optional<StrokeData> parse(const QByteArray &text, QString *error);

    bool has(const QString &kanji) const { return strokes_.contains(kanji); }
    // The strokes in writing order, each from its start to its end, in a box from 0 to 1 with y
    // pointing down; empty for a kanji without data.
    QList<QLineF> strokes(const QString &kanji) const { return strokes_.value(kanji); }
    qsizetype size() const { return strokes_.size(); }

private:
    QHash<QString, QList<QLineF>> strokes_;
};
