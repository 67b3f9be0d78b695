#pragma once

// The benchmark's recorded samples (bench/samples.txt, written by bench/write-samples): one a line,
// "ANSWER WRITER<tab>strokes", the strokes separated by " / ", each point "x,y,ms".

#include "handwriting/ink.h"

#include <QList>
#include <QString>

struct Sample {
    QString answer; // one or two kanji
    QString writer;
    Ink ink;
};

// The samples of the file; an empty list with the reason in error when it cannot be read.
QList<Sample> read_samples(const QString &path, QString *error);
