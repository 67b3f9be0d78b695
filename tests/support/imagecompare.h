#pragma once

// Comparing what was painted with what was expected.

#include <QImage>

#include <algorithm>
#include <cstdlib>

// The largest difference of a colour channel between two images of one size.
inline int worst_channel_difference(const QImage &one, const QImage &other) {
    int worst = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y), b = other.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    return worst;
}
