#include "kanakeyboard.h"

#include <algorithm>

namespace {

// Row by row, left to right; a space marks a key without a kana.
constexpr char16_t rows[5][kana_key_columns + 1] = {
    u"ゃっぱばだざがんわらやまはなたさかあ", u"  ぴびぢじぎ  り みひにちしきい",
    u"ゅ ぷぶづずぐ  るゆむふぬつすくう",    u"  ぺべでぜげ  れ めへねてせけえ",
    u"ょ ぽぼどぞご をろよもほのとそこお",
};

constexpr std::array<int, 14> switched_off = {18, 19, 26, 28, 37, 43, 44,
                                              54, 55, 61, 62, 64, 73, 79};

} // namespace

QString kana_key_caption(int i) {
    const char16_t kana = rows[i / kana_key_columns][i % kana_key_columns];
    return kana == u' ' ? QString() : QString(QChar(kana));
}

bool kana_key_enabled(int i) {
    return std::find(switched_off.begin(), switched_off.end(), i) == switched_off.end();
}

quint32 kana_key_color(int i) {
    const int column = i % kana_key_columns;
    if (column <= 1)
        return 0x00808080; // grey: the small kana
    if (column == 2)
        return 0x00FFFF00; // light cyan: the semi-voiced column
    if (column <= 6)
        return 0x0000FF00; // green: the voiced columns
    return 0x0000FFFF;     // yellow: ん, わ, を and the plain kana
}

float kana_key_points(int i) {
    const bool small_kana = i == 0 || i == 1 || i == 36 || i == 72;
    return small_kana ? 20.0f : 28.0f;
}
