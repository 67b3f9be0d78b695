#pragma once

// What the handwriting judge found: for each kanji of the answer whether it is right and, if not,
// what to mend.

#include <QList>
#include <QString>

struct KanjiVerdict {
    QString kanji; // the kanji asked for
    bool right = false;
    bool shape_right = false; // the strokes make this kanji, whatever their order or direction
    int strokes_expected = 0;
    int strokes_written = 0;
    // Stroke numbers count from 1 as a pupil counts (３画目); 0 means none.
    int first_out_of_order = 0; // the first stroke of the kanji written after a later one
    int first_reversed = 0;     // the first stroke of the kanji drawn from its end to its start
    QList<int> missing;         // strokes of the kanji nothing was written for
    int extra = 0;              // written strokes the kanji does not have
    QString looks_like;         // the kanji the writing looks like when it is not this one

    // The written strokes given to this kanji (indices into the ink), and for each the stroke
    // number of the kanji it was taken for (0 for an extra one) and whether it was reversed:
    // what a canvas needs to mark strokes.
    QList<int> written;
    QList<int> taken_for;
    QList<bool> reversed;
};

struct Verdict {
    // False when the judge could not check this answer (no stroke data or model, or a character
    // without data); reason then says why, for a log, not for the pupil.
    bool checked = false;
    QString reason;
    QList<KanjiVerdict> kanji;

    bool right() const;
};
