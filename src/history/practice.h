#pragma once

// Practice lessons: the questions missed in the lesson just ended (まちがえた問題だけ) or the
// questions where the weak kanji were missed (にがてな漢字), drilled again in a lesson of their
// own. A practice lesson goes into the answer history but never into the grade book.

#include "shell/sharedstate.h"
#include "weakkanji.h"

// The number of questions of the current lesson: a practice lesson asks its entries 0 to
// last_index, any other lesson the ten of its problem set.
int lesson_question_count(const SharedState &state);

// The problem file that entry n of the current lesson came from, without its folder.
QString question_file(const SharedState &state, int entry);

// How many questions of the lesson just ended earned nothing.
int missed_count(const SharedState &state);

// Turns the problem set into a practice lesson of the entries missed in the lesson just ended,
// in their order, for the same drill. Nothing changes when none was missed.
void keep_missed_questions(SharedState &state);

// Makes the problem set a practice lesson of these questions (at most ten) for the drill chosen
// by writing_mode.
void set_up_weak_kanji_lesson(SharedState &state, const QList<MissedQuestion> &questions);

// The lesson description a weak-kanji lesson shows.
QString weak_kanji_lesson_description(bool writing_mode);

// Whether a lesson waits to be started by the screen beneath; clears the flag.
bool take_waiting_lesson(SharedState &state);
