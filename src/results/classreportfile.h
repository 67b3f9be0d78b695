#pragma once

// Saving the teacher's report (classreport.h) from a screen: the file chosen in a save dialog,
// then every book of the results folder (the shared book first, then each learner of the list)
// with the learner's weak kanji from the answer history, and a message that says where it went.
// The grade book's menu and the class view both offer it.

#include "shell/context.h"

// Asks for the file and writes the report; messages carry the title.
void save_class_report(Context &context, const QString &title);
