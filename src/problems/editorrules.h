#pragma once

// The problem editor's rules: moving text between the four fields and the problem tables,
// deleting a problem, emptying the set, the labels, and what keeps a set from being saved.

#include "shell/sharedstate.h"

// A position or length field read as a decimal number: leading spaces skipped, an optional sign,
// then the digits up to the first other character; an empty field or a non-digit gives 0.
qint16 field_number(const QString &text);

// True when i is an index of the problem tables, 0 to 9.
bool in_problem_table(int i);

// Keeps the four fields in entry i of sentences, answers_for_writing, word_positions and
// word_lengths. An i outside the tables changes nothing.
void keep_fields(ProblemSet &problems, int i, const QString &sentence, const QString &answer,
                 const QString &position, const QString &length);

// Moves entries index + 1 to last_index of the four tables down by one place and empties entry
// last_index. last_index itself is left to the caller. False, and nothing changed, unless
// 0 <= index <= last_index <= 9.
bool delete_problem(ProblemSet &problems, int index);

// Empties entries 0 to 9 of the four tables the editor writes and sets last_index to 0; the
// reading answers are not the editor's and stay.
void clear_problems(ProblemSet &problems);

// "第 3 問" for index 2, and "全部で 10 問です。" for last_index 9.
QString problem_label(int i);
QString count_label(int last_index);

// The message that refuses to save the set, or an empty string when it can be saved: a sentence
// or answer holding a double quote could not be read back whole, and a character code page 932
// cannot hold could not be written at all.
QString save_refusal(const ProblemSet &problems);
inline const QString save_refusal_title = QStringLiteral("保存できません");
