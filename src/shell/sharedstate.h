#pragma once

// The one record of state that all screens share. Screens hand data to each other only through
// it; each field is written and read directly by the screens that own it.

#include "resultslocation.h"

#include <QString>

#include <array>

// The part of the shared state that one problem file fills: ten problems, indexes 0 to 9.
struct ProblemSet {
    // The index of the last problem (9 for a full set), never above 9.
    qint16 last_index = 0;
    std::array<QString, 10> sentences;           // sentences, the word to learn written in kana
    std::array<QString, 10> answers_for_writing; // answers a drill checks against (see the drills)
    std::array<QString, 10> answers_for_reading; // kanji answers of a reading lesson
    std::array<qint16, 10> word_positions{};     // first character of the kana word, counted from 1
    std::array<qint16, 10> word_lengths{};       // length of the kana word in characters

    bool operator==(const ProblemSet &) const = default;
};

struct SharedState : ProblemSet {
    // Choices of the cover screen.
    bool writing_mode = false;      // True: writing drill; False: reading drill
    bool sound_on = false;          // sound effects of the writing drill on
    bool grade_book_in_use = false; // the grade book is in use (per-user setting)

    // The settings file.
    QString problem_folder; // problem folder, or "app_path" for the program folder
    QString font_name;      // display font of the two drills
    bool font_bold = false;
    bool font_italic = false;

    // The results location file: where grade books, learner list and answer history live.
    ResultsLocation results_location;

    qint16 thickness_choice = 0; // line thickness choice of the writing drill, 0 to 4

    // The learner chosen on the learner screen.
    bool personal_grade_book = false; // a named learner's own grade book is used
    QString learner_name;             // empty when the class learns together

    // The current lesson.
    std::array<QString, 10> shown_sentences; // sentences as the reading drill shows them
    qint16 right_answers = 0;                // right answers; the score is right_answers x 10
    QString lesson_description;              // lesson description for the grade book
    bool record_pending = false; // a finished lesson waits to be entered in the grade book

    // Learning from mistakes: practice lessons and the answer history.
    bool practice_lesson = false; // the lesson drills questions missed before: kept in the
                                  // answer history, never in the grade book
    std::array<QString, 10> practice_files; // practice: the problem file each entry came from
    std::array<bool, 10> missed{};          // entries that earned nothing in the lesson just ended
    bool lesson_waiting = false;       // a screen opened waiting prepared a lesson for the screen
                                       // beneath it to start
    bool history_trouble_told = false; // the user has been told the answer history is unusable
};

// The marker that stands for the program folder in problem_folder.
inline const QString app_path_marker = QStringLiteral("app_path");
