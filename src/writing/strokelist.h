#pragma once

// The strokes the pen wrote on the canvas, kept as data beside the picture so that the
// handwriting judge can read them: each stroke's points with the time each was reached.
//
// The eraser wipes pixels, as the pupil knows it; the list follows what it leaves:
// - a stroke whose centre line is wiped for the most part leaves the list: what remains of it on
//   the picture is a scrap, not a stroke;
// - a stroke only nicked (a small part of its centre line wiped) stays as written: the nick does
//   not change where it starts and ends or what it looks like;
// - a stroke wiped part way between those is neither, and no list can say what the picture then
//   shows (one stroke? two? shorter?), so the kanji is marked not checkable until that stroke is
//   wiped further, undone or cleared. A wrong verdict would mislead the pupil more than none.

#include "handwriting/ink.h"

#include <QPolygonF>

class StrokeList {
public:
    // A pen stroke starts here; it joins the list when the pen first moves, as its ink shows.
    void start(const QPointF &at, qint64 ms);
    void extend(const QPointF &at, qint64 ms);
    // The pen is lifted: later extends belong to no stroke.
    void finish() { writing_ = false; }

    // The eraser went along the line with the given reach (half its width): the parts of the
    // strokes' centre lines within reach are wiped.
    void erase_along(const QPolygonF &line, qreal reach);

    void clear() { *this = StrokeList(); }

    const Ink &ink() const { return ink_; }
    // False while a stroke is wiped part way: see above.
    bool checkable() const;

private:
    // Points along a stroke's centre line and which of them the eraser has wiped.
    struct Wiping {
        QList<QPointF> samples;
        QList<bool> wiped;
        qsizetype wiped_count = 0;
        qreal share() const { return samples.isEmpty() ? 0 : qreal(wiped_count) / samples.size(); }
    };

    Ink ink_;
    QList<Wiping> wiping_; // one for each stroke of ink_
    InkPoint first_;       // the press of a stroke that has not moved yet
    bool pressed_ = false; // a press waits for its first move
    bool writing_ = false; // the last stroke of ink_ is still being written
};
