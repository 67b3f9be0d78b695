#pragma once

// Rules that the reading and the writing drill share: the question order and where the marked
// word of a sentence stands.

#include "shell/services.h"

#include <QString>

#include <array>

// The question order of a lesson of count questions (ten, or fewer in a practice lesson): entry p
// is the problem asked at lesson position p. Seeds the random source from the clock, then turns
// positions 1 to count - 1 into one single cycle (no position keeps its own index) and finally
// exchanges position 0 with a random position. Entries from count on keep their own index.
std::array<qint16, 10> shuffled_order(Services &services, int count = 10);

// Left edge, in pixels, of the word that starts at character word_position (counted from 1) of a
// sentence whose label starts at sentence_left and uses a font of font_points points: every
// character before it counts as 1.32 pixels per point.
float marked_part_left(float sentence_left, float font_points, qint16 word_position);

// The word_length characters of the sentence from character word_position on (counted from 1);
// fewer when the sentence ends first, none when it ends before that position.
QString marked_part_text(const QString &sentence, qint16 word_position, qint16 word_length);
