#pragma once

// The handwriting judge: given the strokes a pupil wrote and the answer (one or two kanji), says
// for each kanji whether it is right, and if not whether the stroke count, order or direction is
// off or the writing looks like another kanji. Needs no window.

#include "ink.h"
#include "shapereader.h"
#include "strokedata.h"
#include "verdict.h"

#include <optional>

class HandwritingJudge {
public:
    // The stroke data the build extracts and the zinnia model; either missing leaves a judge that
    // cannot check (can_check() false, problem() says why) and whose verdicts are unchecked.
    HandwritingJudge(const QString &stroke_file,
                     const QString &model_file = ShapeReader::default_model());

    bool can_check() const { return strokes_.has_value() && reader_.is_open(); }
    QString problem() const { return problem_; }

    // Two-kanji answers are written side by side, the first on the left.
    Verdict judge(const Ink &ink, const QString &answer) const;

private:
    KanjiVerdict judge_kanji(const Ink &ink, const QList<int> &written, const QString &kanji) const;
    // The drawn strokes (indices into ink) of a two-kanji answer split into the left and right
    // kanji's.
    std::pair<QList<int>, QList<int>> split(const Ink &ink, const QList<int> &drawn,
                                            const QString &left, const QString &right) const;

    std::optional<StrokeData> strokes_;
    ShapeReader reader_;
    QString problem_;
};
