#pragma once

// The kana keyboard of the reading drill: 90 keys in 5 rows of 18, the kana table read from right
// to left (あ column at the right edge, the small kana at the left edge). Key i sits in row i / 18
// and column i % 18.

#include <QString>

#include <array>

inline constexpr int kana_key_count = 90;
inline constexpr int kana_key_columns = 18;

// The kana of key i; empty for a key without one.
QString kana_key_caption(int i);
// Whether key i can be pressed: every key with a kana, and key 25 (empty but not switched off).
bool kana_key_enabled(int i);
// The background colour of key i as &H00BBGGRR&, by column.
quint32 kana_key_color(int i);
// The font size of key i in points at scale 1: the small kana are drawn smaller.
float kana_key_points(int i);
