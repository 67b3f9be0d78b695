/*
 * Builds the teacher's CSV report as one text. csv_field guards and quotes each value, and
 * csv_line joins a row and ends it with CR LF. class_report_csv writes the header and then, for
 * each learner, a line if the book could not be read, one line per grade record numbered from 1,
 * and one line per weak kanji in the last three columns. The result is encoded as UTF-8 behind a
 * byte-order mark.
 */
#include "classreport.h"

#include <QStringList>

namespace {

const QStringList header = {QStringLiteral("学習者"),
                            QStringLiteral("種類"),
                            QStringLiteral("回"),
                            QStringLiteral("名前"),
                            QStringLiteral("学習した日"),
                            QStringLiteral("学年"),
                            QStringLiteral("学習した内容"),
                            QStringLiteral("得点"),
                            QStringLiteral("漢字"),
                            QStringLiteral("まちがえた回数"),
                            QStringLiteral("さいごにまちがえた日")};

QString csv_line(const QStringList &fields) {
    QStringList written;
    for (const QString &field : fields)
        written.append(csv_field(field));
    return written.join(u',') + QStringLiteral("\r\n");
}

} // namespace

QString csv_field(const QString &text) {
    QString field = text;
    // A spreadsheet runs a cell that starts like a formula; a learner's name must not.
    static const QString formula_starts = QStringLiteral("=+-@\t\r");
    // The apostrophe goes in before the quoting check, so =SUM(A1),x is written as "'=SUM(A1),x"
    // with the guard inside the quotes.
    if (!field.isEmpty() && formula_starts.contains(field.front()))
        field.prepend(u'\'');
    if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
        field.contains(u'\r'))
        field = u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return field;
}

QByteArray class_report_csv(const QList<LearnerReport> &learners) {
    QString text = csv_line(header);
    for (const LearnerReport &learner : learners) {
        const QString name = learner.learner.isEmpty() ? shared_book_learner : learner.learner;
        // This two-field line stands for the whole book, so its row is shorter than the header's
        // eleven columns.
        if (!learner.book_read)
            text += csv_line({name, QStringLiteral("せいせきが読めません")});
        for (qsizetype i = 0; i < learner.book.records.size(); ++i) {
            const GradeRecord &record = learner.book.records[i];
            text += csv_line({name, QStringLiteral("せいせき"), QString::number(i + 1), record.name,
                              record.date, record.year, record.lesson, record.score});
        }
        for (const WeakKanji &weak : learner.weak) {
            // The seven empty fields put the kanji, the miss count and the last-missed time under
            // header columns 9 to 11.
            text += csv_line({name,
                              QStringLiteral("にがてな漢字"),
                              {},
                              {},
                              {},
                              {},
                              {},
                              {},
                              weak.kanji,
                              QString::number(weak.misses),
                              weak.last_missed.toString(QStringLiteral("yyyy/MM/dd HH:mm"))});
        }
    }
    // These three bytes are the UTF-8 byte-order mark.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
