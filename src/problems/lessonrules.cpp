/*
 * Works out the shuffled question order of a lesson and the place and text of a sentence's marked
 * word, using the Services random source and plain arithmetic.
 */
#include "lessonrules.h"

#include <algorithm>
#include <cmath>
#include <utility>

std::array<qint16, 10> shuffled_order(Services &services, int count) {
    count = std::clamp(count, 1, 10);
    std::array<qint16, 10> question_order{};
    for (qint16 i = 0; i < 10; ++i)
        question_order[i] = i;
    services.seed_random();
    // Never a position with itself: positions 1 to count - 1 end as one single cycle.
    for (int n = count - 1; n >= 2; --n) {
        const float r = services.random();
        // a is drawn from 1 to n - 1 and never equals n, which is what closes positions 1 to count
        // - 1 into one cycle; the min keeps a below n even if r reaches 1. With count 3, n = 2
        // gives a = 1, so positions 1 and 2 swap.
        const int a =
            std::min(static_cast<int>(std::floor(static_cast<float>(n - 1) * r)) + 1, n - 1);
        std::swap(question_order[n], question_order[a]);
    }
    const float r = services.random();
    const int a = std::min(static_cast<int>(std::floor(static_cast<float>(count) * r)), count - 1);
    std::swap(question_order[0], question_order[a]);
    return question_order;
}

float marked_part_left(float sentence_left, float font_points, qint16 word_position) {
    // With 12 points and word_position 3: two characters before it give sentence_left + 12 × 1.32
    // × 2 = sentence_left + 31.68.
    return sentence_left + font_points * 1.32f * static_cast<float>(word_position - 1);
}

QString marked_part_text(const QString &sentence, qint16 word_position, qint16 word_length) {
    // mid stops at the sentence's end, so a length past it gives only the characters that exist.
    if (word_position < 1 || word_length < 1 || word_position > sentence.size())
        return {};
    return sentence.mid(word_position - 1, word_length);
}
