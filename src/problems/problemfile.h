#pragma once

// Problem files ("*.ka6", and "*.kam" in the editor's open dialog): a count line holding the index
// of the last record, then one record per problem of sentence, answer, position and length.

#include "shell/sharedstate.h"
#include "shell/textrecord.h"

// Which table of the problem set receives the answer item of each record.
enum class AnswerTable {
    Writing, // answers_for_writing: a writing lesson and the problem editor
    Reading, // answers_for_reading: a reading lesson
};

// Fills last_index and entries 0 to last_index of the four tables from the bytes of a problem
// file. On failure (bytes not code page 932, an item missing or not a number, a count below 0 or
// above 9) the set is left exactly as it was before the call.
bool parse_problem_file(ProblemSet &problems, const QByteArray &bytes, AnswerTable answers);
// The same from the file at path; a file missing or unreadable (read_file_whole) fails as well.
bool load_problem_file(ProblemSet &problems, const QString &path, AnswerTable answers);

// last_index and entries 0 to last_index of sentences, answers_for_writing, word_positions and
// word_lengths, as a problem file holds them.
TextRecordWriter format_problem_file(const ProblemSet &problems);
// Writes them, the file created or replaced whole.
WriteResult store_problem_file(const ProblemSet &problems, const QString &path);

// The lesson description for the grade book: "かく," or "よむ," followed by the file name without
// its folder and its last four characters (test1.ka6 read gives よむ,test1), as close as the grade
// book can hold it: a double quote as "＂", a character code page 932 lacks as "？".
QString describe_lesson(const QString &file_name, bool writing_mode);

// The message and title a failed load shows.
inline const QString load_failure_text = QStringLiteral("この問題は読み込めません。");
inline const QString load_failure_title = QStringLiteral("エラー");
