#pragma once

// The verdict in words a sixth-year pupil reads, such as 「３画目の書き順をたしかめよう」.

#include "verdict.h"

#include <QString>

// One line for each kanji to mend, the most telling thing first: another kanji it looks like,
// then the stroke count, the order, the direction. Empty when the verdict was not checked.
QString verdict_sentence(const Verdict &verdict);
