#include "writingrules.h"

#include "shell/layout.h"

#include <QList>

std::optional<qint16> pen_width(qint16 futosa_no, float bairitu) {
    if (futosa_no < 0 || futosa_no > 4)
        return std::nullopt;
    return scaled(bairitu, static_cast<float>(futosa_widths[futosa_no]));
}

QString kaki_question_caption(qint16 mondai_no) {
    if (mondai_no == 0)
        return QStringLiteral("第　1　問");
    return QStringLiteral("第 %1 問").arg(mondai_no + 1);
}

QString score_text(qint16 seikaisu) {
    return QString::number(seikaisu * 10) + QStringLiteral("点");
}

QuestionFonts question_fonts(const QString &kotae_kaki) {
    // Characters, not UTF-16 units: a kanji outside the basic plane is one character too.
    if (kotae_kaki.toUcs4().size() == 1)
        return {200.0f, 280.0f};
    return {120.0f, 180.0f};
}

QRect answer_cell(qint16 mondai_no, float bairitu) {
    const qint16 side = scaled(bairitu, 200.0f);
    const float column = static_cast<float>(mondai_no % 5);
    const float row = static_cast<float>(mondai_no / 5);
    return QRect(scaled(column * bairitu, 200.0f), scaled(row * bairitu, 200.0f), side, side);
}
