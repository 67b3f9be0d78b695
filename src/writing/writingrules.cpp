/*
 * Pure helpers for the writing lesson: map a thickness choice to a scaled pen width, build the
 * question and score captions, pick the font sizes by the answer's length, and place each lesson
 * position in a five-column grid on the answer sheet.
 */
#include "writingrules.h"

#include "shell/layout.h"

#include <QList>

std::optional<qint16> pen_width(qint16 thickness_choice, float scale) {
    if (thickness_choice < 0 || thickness_choice > 4)
        return std::nullopt;
    return scaled(scale, static_cast<float>(thickness_widths[thickness_choice]));
}

QString writing_question_caption(qint16 question_index) {
    if (question_index == 0)
        return QStringLiteral("第　1　問");
    return QStringLiteral("第 %1 問").arg(question_index + 1);
}

QString score_text(qint16 right_answers) {
    return QString::number(right_answers * 10) + QStringLiteral("点");
}

QuestionFonts question_fonts(const QString &answer) {
    // Characters, not UTF-16 units: a kanji outside the basic plane is one character too.
    if (answer.toUcs4().size() == 1)
        return {200.0f, 280.0f};
    return {120.0f, 180.0f};
}

QRect answer_cell(qint16 question_index, float scale) {
    const qint16 side = scaled(scale, 200.0f);
    // Position modulo 5 gives the column and position divided by 5 the row, so position 7 lies in
    // column 2 of row 1.
    const float column = static_cast<float>(question_index % 5);
    const float row = static_cast<float>(question_index / 5);
    return QRect(scaled(column * scale, 200.0f), scaled(row * scale, 200.0f), side, side);
}
