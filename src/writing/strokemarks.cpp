#include "strokemarks.h"

#include <algorithm>

QList<StrokeMark> stroke_marks(const Verdict &verdict) {
    QList<StrokeMark> marks;
    if (!verdict.checked)
        return marks;
    for (const KanjiVerdict &kanji : verdict.kanji) {
        if (!kanji.shape_right)
            continue;
        // The strokes the kanji has, as written; sorted, they give each place its due number.
        // A stroke whose number differs from its place's is out of place: for 1 3 2 4 that is
        // both 3 and 2, so the pupil sees the two that were swapped.
        QList<int> written_numbers;
        for (int number : kanji.taken_for)
            if (number > 0)
                written_numbers.append(number);
        QList<int> due = written_numbers;
        std::sort(due.begin(), due.end());
        qsizetype place = 0;
        for (qsizetype i = 0; i < kanji.written.size(); ++i) {
            const int number = kanji.taken_for[i];
            if (number <= 0)
                continue;
            const bool out_of_place = number != due[place++];
            if (out_of_place || kanji.reversed[i])
                marks.append(StrokeMark{kanji.written[i], number, bool(kanji.reversed[i])});
        }
    }
    std::sort(marks.begin(), marks.end(),
              [](const StrokeMark &a, const StrokeMark &b) { return a.stroke < b.stroke; });
    return marks;
}
