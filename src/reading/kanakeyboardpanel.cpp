/*
 * Builds the kana keyboard's buttons, and keeps a prepared panel aside until the drill takes it. A
 * slot in keys_ stays null until its key is made. add_keys skips keys already made, so it can
 * finish a partly made panel. make_keys deletes every key when the scale changes, then fills the
 * gaps.
 */
#include "kanakeyboardpanel.h"

#include "shell/controls.h"
#include "shell/layout.h"
#include "shell/prepared.h"

#include <QPushButton>

#include <algorithm>

namespace {

const QString gothic = QStringLiteral("ＭＳ ゴシック");
const QString prepared_name = QStringLiteral("kana_keyboard");
constexpr float key_side = 40.0f;

} // namespace

KanaKeyboardPanel::KanaKeyboardPanel(float scale, QWidget *parent)
    : QWidget(parent), scale_(scale) {
    setObjectName(QStringLiteral("kana_keyboard"));
    set_back_color(this, designed_color(0x00FFFFFF));
}

void KanaKeyboardPanel::add_keys(int first, int count) {
    const int side = scaled(scale_, key_side);
    for (int i = first; i < std::min(first + count, kana_key_count); ++i) {
        if (keys_[size_t(i)])
            continue;
        auto *key = new QPushButton(kana_key_caption(i), this);
        key->setObjectName(QStringLiteral("kana_key_%1").arg(i));
        // Its font once, at its size: each change of a font sends its events through the button.
        key->setFont(face_font(gothic, scale_ * kana_key_points(i)));
        // Column and row times the key side: key 20 lies in column 2, row 1, at 80, 40 when the
        // scale is 1.
        key->setGeometry(scaled(scale_, key_side * static_cast<float>(i % kana_key_columns)),
                         scaled(scale_, key_side * static_cast<float>(i / kana_key_columns)), side,
                         side);
        key->setEnabled(kana_key_enabled(i));
        set_back_color(key, designed_color(kana_key_color(i)));
        keys_[size_t(i)] = key;
    }
}

void KanaKeyboardPanel::make_keys(float scale) {
    // At an equal scale the keys already made are kept, and only missing ones are added.
    if (scale != scale_) {
        for (QPushButton *&key : keys_) {
            delete key;
            key = nullptr;
        }
        scale_ = scale;
    }
    add_keys(0, kana_key_count);
}

void keep_prepared_kana_keyboard(KanaKeyboardPanel *panel) {
    keep_prepared_widget(prepared_name, panel);
}

KanaKeyboardPanel *take_prepared_kana_keyboard() {
    QWidget *taken = take_prepared_widget(prepared_name);
    if (auto *panel = qobject_cast<KanaKeyboardPanel *>(taken))
        return panel;
    // A kept widget that is not a panel is deleted, so that nothing kept is left without an owner.
    delete taken;
    return nullptr;
}
