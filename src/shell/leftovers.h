#pragma once

// The start-up clean-up of saves cut short. A save writes "<file>.XXXXXX" (six letters) beside its
// file and renames it over the file; a program killed between the two leaves the temporary file
// behind for good, unless the next start removes it.

#include <QDir>
#include <QStringList>

// Removes, from the program folder, the plain files named "<file>.XXXXXX" where <file> is one the
// program writes there: the settings file "yomisettei.dat", the results location file
// "kirokusettei.dat", the shared grade book "kanji26.dat",
// the learner list "k6siyou.dat" and the learners' books "k6*.dat". Nothing else is touched, not
// even a link or a folder of that name. Returns the names removed.
QStringList remove_save_leftovers(const QDir &program_folder);
