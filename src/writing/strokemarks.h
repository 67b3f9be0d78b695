#pragma once

// Which written strokes the canvas shows in another colour after the check, and with which
// number: the strokes written out of their place in the stroke order, and the strokes drawn the
// wrong way.

#include "handwriting/verdict.h"

#include <QList>

struct StrokeMark {
    qsizetype stroke = 0;  // the written stroke, an index into the ink
    int number = 0;        // its stroke number in the kanji, from 1
    bool reversed = false; // drawn from its end to its start: the number goes where it should start
    bool operator==(const StrokeMark &) const = default;
};

// The marks of a verdict, in the order the strokes were written. A kanji whose shape the judge
// did not recognise gets none: which stroke is which is then a guess.
QList<StrokeMark> stroke_marks(const Verdict &verdict);
