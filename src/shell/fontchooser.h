#pragma once

// The font chooser of the drills' display font: an installed face, bold and italic, with a sample.
// Size, colour and effects are each screen's own, so it offers none of them. The faces the program
// asks for by name have no bold or italic style of their own (Qt synthesises them), which is why
// bold and italic are boxes of their own and not styles of the face.

#include "services.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class FontChooser : public QDialog {
    Q_OBJECT

public:
    // Opens on the preset: the face that stands for its name, bold and italic as it has them.
    explicit FontChooser(const FontChoice &preset, QWidget *parent = nullptr);

    // The face chosen, by its installed name, with bold and italic.
    FontChoice choice() const;

    QComboBox *face_list;
    QCheckBox *bold_box;
    QCheckBox *italic_box;
    QLabel *sample;
    QPushButton *ok_button;
    QPushButton *cancel_button;

private:
    void show_sample();
};
