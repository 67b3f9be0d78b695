#pragma once

// Which written stroke is which stroke of a kanji: both are brought into one box, every written
// stroke is compared with every model stroke by where it starts and ends, and the cheapest
// one-to-one assignment is kept. The order and direction of the writing follow from it.

#include "ink.h"

#include <QLineF>
#include <QList>

struct StrokeMatch {
    // For each written stroke, the model stroke (0-based) it was taken for, or -1 for a stroke the
    // kanji does not have.
    QList<int> model_for;
    // For each written stroke, whether it runs from its model stroke's end to its start.
    QList<bool> reversed;
    // The distances of the matched strokes added up (in the unit box, start and end each) plus a
    // fixed price for each written or model stroke left over: lower fits better.
    double cost = 0;
    // The largest distance of a matched stroke, and their mean.
    double worst = 0;
    double mean = 0;
    int model_count = 0;

    // Model strokes (0-based) no written stroke was taken for.
    QList<int> missing() const;
    int extra() const { return int(model_for.count(-1)); }
};

// A written stroke as matching sees it: its first and last point.
QLineF stroke_ends(const Stroke &stroke);

StrokeMatch match_strokes(const QList<QLineF> &written, const QList<QLineF> &model);
