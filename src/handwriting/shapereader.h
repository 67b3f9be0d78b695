#pragma once

// Reads the shape of a written kanji with the zinnia recogniser and its Japanese model (Debian's
// tegaki-zinnia-japanese): the kanji the strokes look like, best first.

#include "ink.h"

#include <QString>
#include <QStringList>

#include <memory>

class ShapeReader {
public:
    // Where Debian puts the Japanese model.
    static QString default_model();

    // Opens the model; is_open() tells whether that worked and problem() why not.
    explicit ShapeReader(const QString &model_path);
    ~ShapeReader();
    ShapeReader(const ShapeReader &) = delete;
    ShapeReader &operator=(const ShapeReader &) = delete;

    bool is_open() const { return recogniser_ != nullptr; }
    QString problem() const { return problem_; }

    // Up to count kanji the strokes look like, best first; empty without a model or strokes.
    QStringList read(const Ink &ink, int count) const;

private:
    struct Recogniser;
    std::unique_ptr<Recogniser> recogniser_;
    QString problem_;
};
