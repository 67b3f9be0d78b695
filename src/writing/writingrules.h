#pragma once

// Rules of the writing lesson that need no window: the pen widths of the thickness options, the
// captions of the question number and the score, the sizes of the answer and model texts, and
// where each question's cell lies on the answer sheet.

#include <QRect>
#include <QString>

#include <optional>

// The width in design units of each thickness option, thinnest (0) to thickest (4).
inline constexpr int futosa_widths[5] = {3, 6, 10, 15, 20};
// The option the lesson starts with and the thickness dialog opens on: "ふつう".
inline constexpr qint16 futosa_futuu = 2;

// The pen width in pixels of a thickness option; nullopt for a value outside 0 to 4.
std::optional<qint16> pen_width(qint16 thickness_choice, float scale);

// "第　1　問" for the first question (ideographic spaces), "第 2 問" to "第 10 問" after it.
QString kaki_question_caption(qint16 mondai_no);

// The score as lblten shows it: right_answers x 10 followed by "点".
QString score_text(qint16 right_answers);

// Font sizes in design units of the correct kanji (lblkotae) and of the model answer on the
// canvas: large for a one-character answer, smaller for longer ones.
struct QuestionFonts {
    float kotae;
    float model;
    bool operator==(const QuestionFonts &) const = default;
};
QuestionFonts question_fonts(const QString &answers_for_writing);

// The cell of the answer sheet that receives the canvas of lesson position mondai_no: five
// squares of 200 design units to a row.
QRect answer_cell(qint16 mondai_no, float scale);
