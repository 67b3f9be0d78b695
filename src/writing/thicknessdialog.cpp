#include "thicknessdialog.h"

#include "shell/controls.h"
#include "shell/layout.h"
#include "writingrules.h"

#include <QButtonGroup>
#include <QPushButton>

ThicknessDialog::ThicknessDialog(Context &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      context_(context), group_(new QButtonGroup(this)) {
    setWindowTitle(QStringLiteral("線の太さ"));
    // The design's outer size, given to the inside so that the OK button is not cut off by the
    // title bar.
    setFixedSize(164, 230);

    const std::array<QString, 5> captions{QStringLiteral("もっとほそい"), QStringLiteral("ほそい"),
                                          QStringLiteral("ふつう"), QStringLiteral("ふとい"),
                                          QStringLiteral("もっとふとい")};
    for (int choice = 0; choice < 5; ++choice)
        choice_buttons[choice] = create_choice_button(captions[choice], 16 + 32 * choice);

    ok_button = new QPushButton(QStringLiteral("OK"), this);
    ok_button->setFont(face_font(QStringLiteral("ＭＳ Ｐゴシック"), 15.75, true));
    ok_button->setToolTip(QStringLiteral("太さをえらんだらおしてね"));
    ok_button->setDefault(true);
    place(ok_button, 97, 33, 32, 192);

    for (int choice = 0; choice < 5; ++choice)
        connect(choice_buttons[choice], &QPushButton::clicked, this,
                [this, choice] { on_choice_button_clicked(choice); });
    connect(ok_button, &QPushButton::clicked, this, &ThicknessDialog::on_ok_button_clicked);

    // Load: centred, and always opening on "ふつう", whatever was chosen the last time.
    centre_window(this);
    choice_buttons[normal_thickness]->setChecked(true);
    on_choice_button_clicked(normal_thickness);
}

QPushButton *ThicknessDialog::create_choice_button(const QString &caption, int top) {
    auto *button = new QPushButton(caption, this);
    // Buttons that stay pressed in while chosen, one at a time.
    make_option_button(button);
    group_->addButton(button);
    set_back_color(button, QColor(255, 255, 0));
    button->setFont(face_font(QStringLiteral("ＭＳ Ｐゴシック"), 14.25, true));
    place(button, 129, 33, 16, static_cast<qint16>(top));
    return button;
}

void ThicknessDialog::on_choice_button_clicked(int choice) {
    context_.state.thickness_choice = static_cast<qint16>(choice);
}

void ThicknessDialog::on_ok_button_clicked() {
    accept();
}
