#pragma once

// The teacher's report: every learner's grade book and weak kanji in one CSV file, UTF-8 with a
// byte-order mark so that a spreadsheet opens it with its Japanese intact.
//
// One table, one line a grade book record or a weak kanji:
//   学習者, 種類, 回, 名前, 学習した日, 学年, 学習した内容, 得点, 漢字, まちがえた回数,
//   さいごにまちがえた日
// 学習者 is the learner's name, or 「みんなで学習する」 for the shared book; 種類 is せいせき or
// にがてな漢字, or a line that says a book could not be read.

#include "gradebook.h"
#include "history/weakkanji.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct LearnerReport {
    QString learner; // empty for the shared book
    bool book_read = true;
    GradeBook book;
    QList<WeakKanji> weak;
};

// One field as CSV writes it: quoted when it holds a comma, a quote or a line end, and a text
// that a spreadsheet would take for a formula kept as text.
QString csv_field(const QString &text);

// The whole file: the byte-order mark, the header line and the lines of every learner, each line
// ended with CR LF.
QByteArray class_report_csv(const QList<LearnerReport> &learners);

// The name the shared book goes by in the report.
inline const QString shared_book_learner = QStringLiteral("みんなで学習する");
