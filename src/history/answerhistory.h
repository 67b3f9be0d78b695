#pragma once

// The answer history: every question a pupil answered while the grade book was in use, kept
// beside the grade books (which stay as they are). The screens and the drills see only this
// interface; where the answers live is a matter of HistorySettings.

#include "shell/context.h"
#include "weakkanji.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

enum class DrillKind { Reading, Writing };

// One checked answer.
struct AnswerRecord {
    QString learner;       // the learner's name; empty for the shared book
    QDateTime answered_at; // local date and time of the check
    DrillKind drill = DrillKind::Reading;
    bool practice = false; // part of a practice lesson (まちがえた問題だけ, にがてな漢字)
    QString problem_file; // the problem file's name, without its folder
    QString sentence;     // as the problem file holds it: the word in kana
    QString answer;       // the problem file's answer: the kanji
    qint16 word_position = 0;
    qint16 word_length = 0;
    std::optional<QString> typed; // reading: what the pupil entered
    QString mark;                 // "○" or "×": shown by the reading drill, pressed in writing
    bool right = false;           // the answer earned its 10 points
    std::optional<QString> handwriting_verdict; // writing: what the handwriting check said

    bool operator==(const AnswerRecord &) const = default;
};

class AnswerHistory {
public:
    virtual ~AnswerHistory() = default;

    // Stores one answer in a transaction of its own; false when it could not be stored, and then
    // nothing of it is stored.
    virtual bool record(const AnswerRecord &answer) = 0;
    // The learner's answers from the day since on, as far as the rule of the weak kanji needs
    // them: the misses of each answer (their number, the latest and its day) and each day an
    // answer was right on after the earliest of those last misses (one tally a day, counted
    // once). nullopt when they cannot be read.
    virtual std::optional<QList<AnswerTally>> tallies(const QString &learner,
                                                      const QDate &since) = 0;
    // The questions the learner missed from the day since on, each once with its latest miss.
    virtual std::optional<QList<MissedQuestion>> missed_questions(const QString &learner,
                                                                  const QDate &since) = 0;
    // Every answer of the learner, oldest first (for tests and reports).
    virtual std::optional<QList<AnswerRecord>> answers(const QString &learner) = 0;
    // Removes every answer of the learner; false when that failed, and then nothing is removed.
    virtual bool forget_learner(const QString &learner) = 0;
    // What went wrong last, in the database's words.
    virtual QString last_error() const = 0;
};

// Where the history lives. The program keeps it in one SQLite file of the program folder; the
// other fields serve a database server.
struct HistorySettings {
    QString driver = QStringLiteral("QSQLITE"); // the Qt SQL driver
    QString database; // SQLite: the file's path; a server: the database's name
    QString host;
    int port = -1;
    QString user;
    QString password;
};

// The history's file in the program folder.
inline const QString history_file_name = QStringLiteral("kiroku.sqlite");

// The history that a results location names: the program folder's SQLite file, or the database
// server with the user's password.
HistorySettings history_settings(const QDir &program_folder, const HistoryServer &server,
                                 const QString &password);

// The history of this run: the results location's, with the password from the user's private
// store.
HistorySettings history_settings(const Context &context);

// Where the history lives, in words for the user: the SQLite file's name, or the database and its
// server.
QString history_place(const HistorySettings &settings);

// Opens the history the settings name, creating its table where it is missing. On failure:
// nullptr, with the reason in problem.
std::unique_ptr<AnswerHistory> open_answer_history(const HistorySettings &settings,
                                                   QString *problem);

// The learner whose history the shared state chooses: the named learner, or the shared book's
// empty name.
QString history_learner(const SharedState &state);

// Opens the history of the context's program folder for a screen. When it cannot be used, the
// user is told once in the run (later failures stay quiet) and nullptr is returned.
std::unique_ptr<AnswerHistory> open_history_for(Context &context);

// Loads the database driver that the context's history opens with and, for a history file that
// does not exist yet, makes it with its table and journal, so that a drill opened later waits for
// neither. Connects to no server and tells nothing: a history that cannot be made is the drill's to
// tell.
void get_history_ready(const Context &context);

// Removes every answer of a learner deleted on the learner screen; a history that cannot be used
// is told once.
void forget_learner_history(Context &context, const QString &learner);

// Tells the user once in the run that the history cannot be used; detail is the database's words.
void tell_history_trouble(Context &context, const QString &detail);
