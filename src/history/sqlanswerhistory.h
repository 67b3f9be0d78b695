#pragma once

// The answer history in a database reached through Qt SQL. The statements are plain standard SQL
// with bound values, so that any driver with transactions serves; what one database needs beyond
// them (SQLite's journal and sync settings) is done where the connection is opened.

#include "answerhistory.h"

class SqlAnswerHistory : public AnswerHistory {
public:
    // Takes over the open connection of that name and makes sure the table exists; ok() says
    // whether it could.
    explicit SqlAnswerHistory(const QString &connection_name);
    ~SqlAnswerHistory() override;
    SqlAnswerHistory(const SqlAnswerHistory &) = delete;
    SqlAnswerHistory &operator=(const SqlAnswerHistory &) = delete;

    bool ok() const { return ok_; }

    bool record(const AnswerRecord &answer) override;
    std::optional<QList<AnswerTally>> tallies(const QString &learner, const QDate &since) override;
    std::optional<QList<MissedQuestion>> missed_questions(const QString &learner,
                                                          const QDate &since) override;
    std::optional<QList<AnswerRecord>> answers(const QString &learner) override;
    bool forget_learner(const QString &learner) override;
    QString last_error() const override { return last_error_; }

private:
    bool create_table();
    bool run_in_transaction(const QString &statement, const QVariantList &values);

    QString connection_;
    bool ok_ = false;
    QString last_error_;
};
