#pragma once

// Whether a screen's preparation draws what a control of the screen shows.

#include "shell/glyphwarmup.h"

#include <QWidget>

#include <algorithm>
#include <vector>

// True when one caption has the control's face, size, weight and slant and every character of
// the text.
inline bool caption_prepared(const std::vector<Caption> &captions, const QWidget *control,
                             const QString &text) {
    const QFont font = control->font();
    return std::any_of(captions.begin(), captions.end(), [&](const Caption &caption) {
        return caption.font.family() == font.family() &&
               caption.font.pointSizeF() == font.pointSizeF() &&
               caption.font.bold() == font.bold() && caption.font.italic() == font.italic() &&
               std::all_of(text.begin(), text.end(),
                           [&caption](QChar c) { return caption.text.contains(c); });
    });
}
