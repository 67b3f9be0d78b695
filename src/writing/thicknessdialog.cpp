#include "thicknessdialog.h"

#include "shell/controls.h"
#include "shell/layout.h"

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

    Option1 = option(QStringLiteral("もっとほそい"), 16);
    Option2 = option(QStringLiteral("ほそい"), 48);
    Option3 = option(QStringLiteral("ふつう"), 80);
    Option4 = option(QStringLiteral("ふとい"), 112);
    Option5 = option(QStringLiteral("もっとふとい"), 144);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setFont(face_font(QStringLiteral("ＭＳ Ｐゴシック"), 15.75, true));
    Command1->setToolTip(QStringLiteral("太さをえらんだらおしてね"));
    Command1->setDefault(true);
    place(Command1, 97, 33, 32, 192);

    connect(Option1, &QPushButton::clicked, this, &ThicknessDialog::on_Option1_clicked);
    connect(Option2, &QPushButton::clicked, this, &ThicknessDialog::on_Option2_clicked);
    connect(Option3, &QPushButton::clicked, this, &ThicknessDialog::on_Option3_clicked);
    connect(Option4, &QPushButton::clicked, this, &ThicknessDialog::on_Option4_clicked);
    connect(Option5, &QPushButton::clicked, this, &ThicknessDialog::on_Option5_clicked);
    connect(Command1, &QPushButton::clicked, this, &ThicknessDialog::on_Command1_clicked);

    // Load: centred, and always opening on "ふつう", whatever was chosen the last time.
    centre_window(this);
    Option3->setChecked(true);
    on_Option3_clicked();
}

QPushButton *ThicknessDialog::option(const QString &caption, int top) {
    auto *button = new QPushButton(caption, this);
    // Graphical options: buttons that stay pressed in while chosen, one at a time.
    make_option_button(button);
    group_->addButton(button);
    set_back_color(button, QColor(255, 255, 0));
    button->setFont(face_font(QStringLiteral("ＭＳ Ｐゴシック"), 14.25, true));
    place(button, 129, 33, 16, static_cast<qint16>(top));
    return button;
}

void ThicknessDialog::on_Option1_clicked() {
    context_.state.thickness_choice = 0;
}

void ThicknessDialog::on_Option2_clicked() {
    context_.state.thickness_choice = 1;
}

void ThicknessDialog::on_Option3_clicked() {
    context_.state.thickness_choice = 2;
}

void ThicknessDialog::on_Option4_clicked() {
    context_.state.thickness_choice = 3;
}

void ThicknessDialog::on_Option5_clicked() {
    context_.state.thickness_choice = 4;
}

void ThicknessDialog::on_Command1_clicked() {
    accept();
}
