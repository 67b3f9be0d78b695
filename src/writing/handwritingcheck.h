#pragma once

// The handwriting check of the writing drill: whether it is on (a per-user value, on unless a
// teacher turned it off), the stroke data file the build puts in the program folder, and what the
// drill shows after 確かめる.

#include "shell/context.h"
#include "strokemarks.h"

#include "handwriting/ink.h"

#include <QString>

class HandwritingJudge;

inline const QString stroke_file_name = QStringLiteral("kanji-strokes.txt");

// The stroke data is installed with the program: in the program folder, or, where the program
// folder is the user's own data folder, beside the starter sets.
QString stroke_file(const Context &context);

// "False" in the per-user store turns the check off; anything else, or nothing, leaves it on.
bool handwriting_check_on(Services &services);
void store_handwriting_check(Services &services, bool on);

// The sentence for the pupil and the strokes to mark on the canvas.
struct CheckResult {
    QString sentence;
    QList<StrokeMark> marks;
    bool right = false;
};

// Nothing for an empty canvas or an answer the judge cannot check (it says why in the log); a
// note that the strokes cannot be checked while the eraser has cut one part way; else the
// judge's verdict in words and its marks.
CheckResult check_handwriting(const HandwritingJudge &judge, const Ink &ink, bool checkable,
                              const QString &answer);
