/*
 * A dialog that offers the installed font families, plus the preset's face when it is not
 * installed, with bold and italic boxes. Every change to the list or a box redraws a sample label
 * in that face, and choice() reads the three controls back when the dialog closes.
 */
#include "fontchooser.h"

#include "layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FontChooser::FontChooser(const FontChoice &preset, QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("フォントの変更"));

    face_list = new QComboBox(this);
    face_list->addItems(QFontDatabase::families());
    // A face that is not installed here (a settings file from another computer) stays offered,
    // so that OK without a change keeps it.
    const QString face = face_standing_for(preset.name);
    if (face_list->findText(face) < 0)
        face_list->insertItem(0, face);
    // The index is looked up again after the insert, so a face missing here is found at index 0.
    face_list->setCurrentIndex(face_list->findText(face));

    bold_box = new QCheckBox(QStringLiteral("太字"), this);
    bold_box->setChecked(preset.bold);
    italic_box = new QCheckBox(QStringLiteral("斜体"), this);
    italic_box->setChecked(preset.italic);

    sample = new QLabel(QStringLiteral("漢字のよみかき　あア亜"), this);
    sample->setMinimumHeight(60);
    sample->setAlignment(Qt::AlignCenter);
    sample->setFrameShape(QFrame::StyledPanel);

    auto *buttons = new QDialogButtonBox(this);
    ok_button = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancel_button = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    ok_button->setDefault(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("フォント名"), face_list);
    form->addRow(QString(), bold_box);
    form->addRow(QString(), italic_box);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sample);
    layout->addWidget(buttons);

    // The list and both boxes feed the same slot, so the sample always shows all three settings
    // together.
    connect(face_list, &QComboBox::currentIndexChanged, this, &FontChooser::show_sample);
    connect(bold_box, &QCheckBox::toggled, this, &FontChooser::show_sample);
    connect(italic_box, &QCheckBox::toggled, this, &FontChooser::show_sample);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Called once here so the sample shows the preset before the user changes anything.
    show_sample();
}

FontChoice FontChooser::choice() const {
    // The face is the list's text, so a preset face that is not installed comes back unchanged.
    return {face_list->currentText(), bold_box->isChecked(), italic_box->isChecked()};
}

void FontChooser::show_sample() {
    QFont font(face_list->currentText());
    // A fixed size for the sample only, since each screen sets its own size.
    font.setPointSize(20);
    font.setBold(bold_box->isChecked());
    font.setItalic(italic_box->isChecked());
    sample->setFont(font);
}
