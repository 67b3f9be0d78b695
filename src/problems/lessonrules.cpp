#include "lessonrules.h"

#include <algorithm>
#include <cmath>
#include <utility>

std::array<qint16, 10> ransu(Services &services) {
    std::array<qint16, 10> jyunban{};
    for (qint16 i = 0; i < 10; ++i)
        jyunban[i] = i;
    services.seed_random();
    // Never a position with itself: positions 1 to 9 end as one single cycle.
    for (int n = 9; n >= 2; --n) {
        const float r = services.random();
        const int a =
            std::min(static_cast<int>(std::floor(static_cast<float>(n - 1) * r)) + 1, n - 1);
        std::swap(jyunban[n], jyunban[a]);
    }
    const float r = services.random();
    const int a = std::min(static_cast<int>(std::floor(10.0f * r)), 9);
    std::swap(jyunban[0], jyunban[a]);
    return jyunban;
}

float marked_part_left(float sentence_left, float font_points, qint16 kotae_ichi) {
    return sentence_left + font_points * 1.32f * static_cast<float>(kotae_ichi - 1);
}

QString marked_part_text(const QString &sentence, qint16 kotae_ichi, qint16 kotae_mojisu) {
    if (kotae_ichi < 1 || kotae_mojisu < 1 || kotae_ichi > sentence.size())
        return {};
    return sentence.mid(kotae_ichi - 1, kotae_mojisu);
}
