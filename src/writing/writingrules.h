#pragma once

// Rules of the writing lesson that need no window: the pen widths of the thickness choices, the
// captions of the question number and the score, the sizes of the answer and model texts, and
// where each question's cell lies on the answer sheet.

#include <QRect>
#include <QString>

#include <optional>

// The width in design units of each thickness choice, thinnest (0) to thickest (4).
inline constexpr int thickness_widths[5] = {3, 6, 10, 15, 20};
// The choice the lesson starts with and the thickness dialog opens on: "ふつう".
inline constexpr qint16 normal_thickness = 2;

// The pen width in pixels of a thickness choice; nullopt for a value outside 0 to 4.
std::optional<qint16> pen_width(qint16 thickness_choice, float scale);

// "第　1　問" for the first question (ideographic spaces), "第 2 問" to "第 10 問" after it.
QString writing_question_caption(qint16 question_index);

// The score as score_label shows it: right_answers x 10 followed by "点".
QString score_text(qint16 right_answers);

// Font sizes in design units of the correct kanji (answer_label) and of the model answer on the
// canvas: large for a one-character answer, smaller for longer ones.
struct QuestionFonts {
    float answer;
    float model;
    bool operator==(const QuestionFonts &) const = default;
};
QuestionFonts question_fonts(const QString &answer);

// The cell of the answer sheet that receives the canvas of lesson position question_index: five
// squares of 200 design units to a row.
QRect answer_cell(qint16 question_index, float scale);
