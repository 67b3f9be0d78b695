/*
 * A verdict is right only when checked and every kanji is right.
 */
#include "verdict.h"

#include <algorithm>

bool Verdict::right() const {
    return checked && std::all_of(kanji.begin(), kanji.end(),
                                  [](const KanjiVerdict &verdict) { return verdict.right; });
}
