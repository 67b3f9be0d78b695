#pragma once

// The reading drill's kana keyboard as controls: a white panel of its push buttons, each placed,
// captioned, coloured, set in its font and switched on or off for a scale, and named kana_key_<i>.
// Making the ninety buttons was a third of the drill's opening: the cover makes the panel while
// the pupil chooses the problems, and the drill takes it.

#include "kanakeyboard.h"

#include <QWidget>

#include <array>

class QPushButton;

class KanaKeyboardPanel : public QWidget {
    Q_OBJECT
public:
    // An empty panel for the scale; add_keys or make_keys makes its keys.
    explicit KanaKeyboardPanel(float scale, QWidget *parent = nullptr);

    // Makes the keys from first on, count of them at most: in steps of a few keys when the panel is
    // made beforehand, so that no step holds up the event loop.
    void add_keys(int first, int count);
    // Every key, for the scale: the keys made for another scale are made anew.
    void make_keys(float scale);

    float scale() const { return scale_; }
    QPushButton *key(int i) const { return keys_[size_t(i)]; }

private:
    float scale_;
    std::array<QPushButton *, kana_key_count> keys_{};
};

// Keeps a panel made beforehand for this display's scale (see shell/prepared.h).
void keep_prepared_kana_keyboard(KanaKeyboardPanel *panel);
// The panel made beforehand, which is then the caller's, as far as it got (make_keys finishes it,
// or makes its keys anew for another scale); nullptr when there is none.
KanaKeyboardPanel *take_prepared_kana_keyboard();
