#include "sqlanswerhistory.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

namespace {

constexpr int create_attempts = 5;

// Dates and times are kept as ISO 8601 text: the same in every database, and sorted as text.
const QString date_format = QStringLiteral("yyyy-MM-dd");
const QString time_format = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

const QString create_table_statement = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS answers ("
    " learner VARCHAR(255) NOT NULL," // empty for the shared book
    " answered_at CHAR(23) NOT NULL," // yyyy-MM-ddTHH:mm:ss.zzz, local time
    " answered_on CHAR(10) NOT NULL," // yyyy-MM-dd, the day of answered_at
    " drill VARCHAR(8) NOT NULL,"     // reading or writing
    " practice INTEGER NOT NULL,"     // 1 in a practice lesson
    " problem_file VARCHAR(255) NOT NULL,"
    " sentence VARCHAR(255) NOT NULL,"
    " answer VARCHAR(255) NOT NULL,"
    " word_position INTEGER NOT NULL,"
    " word_length INTEGER NOT NULL,"
    " typed VARCHAR(1000),"              // reading: what the pupil entered
    " mark VARCHAR(8) NOT NULL,"         // ○ or ×
    " correct INTEGER NOT NULL,"         // 1 when the answer earned its points
    " handwriting_verdict VARCHAR(1000)" // writing: the handwriting check's words, if any
    ")");
// Holds every column that にがてな漢字 counts, so that it reads the index and not the table.
const QString create_index_statement =
    QStringLiteral("CREATE INDEX IF NOT EXISTS answers_by_learner"
                   " ON answers (learner, answered_on, correct, answer, answered_at)");

QString drill_name(DrillKind drill) {
    return drill == DrillKind::Writing ? QStringLiteral("writing") : QStringLiteral("reading");
}

// A text for a column that holds no nulls: Qt binds a null QString as NULL.
QVariant text(const QString &value) {
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QVariant nullable(const std::optional<QString> &text) {
    return text ? QVariant(*text) : QVariant(QMetaType(QMetaType::QString));
}

// The day and the time as stored; read by hand, since a format string reads them far slower and
// にがてな漢字 reads thousands of them.
QDate day_of(QStringView text) {
    if (text.size() != 10)
        return {};
    return QDate(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
}

QDateTime time_of(QStringView text) {
    if (text.size() != 23)
        return {};
    return QDateTime(day_of(text.left(10)),
                     QTime(text.mid(11, 2).toInt(), text.mid(14, 2).toInt(),
                           text.mid(17, 2).toInt(), text.mid(20, 3).toInt()));
}

std::optional<QString> optional_text(const QVariant &value) {
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

SqlAnswerHistory::SqlAnswerHistory(const QString &connection_name) : connection_(connection_name) {
    ok_ = create_table();
}

SqlAnswerHistory::~SqlAnswerHistory() {
    {
        QSqlDatabase database = QSqlDatabase::database(connection_, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

bool SqlAnswerHistory::create_table() {
    QSqlDatabase database = QSqlDatabase::database(connection_, false);
    QSqlQuery query(database);
    // On a database server, machines of a computer room that start at the same moment make the
    // table at the same moment: all but one fail on the catalogue's own keys, and find the table
    // there when they try again. A SQLite file waits for its lock by itself, and a damaged one is
    // not mended by waiting.
    const int attempts = database.driverName() == QStringLiteral("QSQLITE") ? 1 : create_attempts;
    for (const QString &statement : {create_table_statement, create_index_statement}) {
        bool done = false;
        for (int attempt = 1; attempt <= attempts && !done; ++attempt) {
            done = query.exec(statement);
            if (!done) {
                last_error_ = query.lastError().text();
                if (attempt < attempts)
                    QThread::msleep(20 * attempt);
            }
        }
        if (!done)
            return false;
    }
    return true;
}

bool SqlAnswerHistory::run_in_transaction(const QString &statement, const QVariantList &values) {
    QSqlDatabase database = QSqlDatabase::database(connection_, false);
    if (!database.transaction()) {
        last_error_ = database.lastError().text();
        return false;
    }
    {
        QSqlQuery query(database);
        bool done = query.prepare(statement);
        for (const QVariant &value : values)
            query.addBindValue(value);
        done = done && query.exec();
        if (!done) {
            last_error_ = query.lastError().text();
            query.finish();
            database.rollback();
            return false;
        }
    }
    if (!database.commit()) {
        last_error_ = database.lastError().text();
        database.rollback();
        return false;
    }
    return true;
}

bool SqlAnswerHistory::record(const AnswerRecord &answer) {
    static const QString insert = QStringLiteral(
        "INSERT INTO answers (learner, answered_at, answered_on, drill, practice, problem_file,"
        " sentence, answer, word_position, word_length, typed, mark, correct, handwriting_verdict)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    return run_in_transaction(
        insert, {text(answer.learner), answer.answered_at.toString(time_format),
                 answer.answered_at.date().toString(date_format), drill_name(answer.drill),
                 answer.practice ? 1 : 0, text(answer.problem_file), text(answer.sentence),
                 text(answer.answer), int(answer.word_position), int(answer.word_length),
                 nullable(answer.typed), text(answer.mark), answer.right ? 1 : 0,
                 nullable(answer.handwriting_verdict)});
}

std::optional<QList<AnswerTally>> SqlAnswerHistory::tallies(const QString &learner,
                                                            const QDate &since) {
    QList<AnswerTally> result;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    const auto run = [&](const QString &statement, const QDate &from) {
        query.prepare(statement);
        query.addBindValue(text(learner));
        query.addBindValue(from.toString(date_format));
        if (query.exec())
            return true;
        last_error_ = query.lastError().text();
        return false;
    };
    const auto finished = [&] {
        if (!query.lastError().isValid())
            return true;
        last_error_ = query.lastError().text();
        return false;
    };

    // The misses of each answer.
    if (!run(QStringLiteral("SELECT answer, MAX(answered_on), COUNT(*), MAX(answered_at)"
                            " FROM answers WHERE learner = ? AND answered_on >= ?"
                            " AND correct = 0 GROUP BY answer"),
             since))
        return std::nullopt;
    while (query.next()) {
        result.append({query.value(0).toString(), day_of(query.value(1).toString()), false,
                       query.value(2).toInt(), time_of(query.value(3).toString())});
    }
    if (!finished())
        return std::nullopt;
    if (result.isEmpty())
        return result;

    // The days each answer was right on, after the earliest of the answers' last misses: every
    // kanji missed was missed last on that day or later, and the rule counts only the days after.
    // Only answer and day are read: there can be thousands of them.
    QDate first_last_miss = result.first().day;
    for (const AnswerTally &miss : std::as_const(result))
        first_last_miss = qMin(first_last_miss, miss.day);
    if (!run(QStringLiteral("SELECT answer, answered_on FROM answers WHERE learner = ?"
                            " AND answered_on > ? AND correct = 1 GROUP BY answer, answered_on"),
             first_last_miss))
        return std::nullopt;
    while (query.next())
        result.append({query.value(0).toString(), day_of(query.value(1).toString()), true, 1, {}});
    if (!finished())
        return std::nullopt;
    return result;
}

std::optional<QList<MissedQuestion>> SqlAnswerHistory::missed_questions(const QString &learner,
                                                                        const QDate &since) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT problem_file, sentence, answer, word_position, word_length, MAX(answered_at)"
        " FROM answers WHERE learner = ? AND answered_on >= ? AND correct = 0"
        " GROUP BY problem_file, sentence, answer, word_position, word_length"));
    query.addBindValue(text(learner));
    query.addBindValue(since.toString(date_format));
    if (!query.exec()) {
        last_error_ = query.lastError().text();
        return std::nullopt;
    }
    QList<MissedQuestion> result;
    while (query.next()) {
        result.append({query.value(0).toString(), query.value(1).toString(),
                       query.value(2).toString(), qint16(query.value(3).toInt()),
                       qint16(query.value(4).toInt()), time_of(query.value(5).toString())});
    }
    if (query.lastError().isValid()) {
        last_error_ = query.lastError().text();
        return std::nullopt;
    }
    return result;
}

std::optional<QList<AnswerRecord>> SqlAnswerHistory::answers(const QString &learner) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT answered_at, drill, practice, problem_file, sentence, answer, word_position,"
        " word_length, typed, mark, correct, handwriting_verdict FROM answers"
        " WHERE learner = ? ORDER BY answered_at"));
    query.addBindValue(text(learner));
    if (!query.exec()) {
        last_error_ = query.lastError().text();
        return std::nullopt;
    }
    QList<AnswerRecord> result;
    while (query.next()) {
        AnswerRecord answer;
        answer.learner = learner;
        answer.answered_at = time_of(query.value(0).toString());
        answer.drill = query.value(1).toString() == QStringLiteral("writing") ? DrillKind::Writing
                                                                              : DrillKind::Reading;
        answer.practice = query.value(2).toInt() != 0;
        answer.problem_file = query.value(3).toString();
        answer.sentence = query.value(4).toString();
        answer.answer = query.value(5).toString();
        answer.word_position = qint16(query.value(6).toInt());
        answer.word_length = qint16(query.value(7).toInt());
        answer.typed = optional_text(query.value(8));
        answer.mark = query.value(9).toString();
        answer.right = query.value(10).toInt() != 0;
        answer.handwriting_verdict = optional_text(query.value(11));
        result.append(answer);
    }
    if (query.lastError().isValid()) {
        last_error_ = query.lastError().text();
        return std::nullopt;
    }
    return result;
}

bool SqlAnswerHistory::forget_learner(const QString &learner) {
    return run_in_transaction(QStringLiteral("DELETE FROM answers WHERE learner = ?"),
                              {text(learner)});
}
