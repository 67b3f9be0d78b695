/*
 * Turns a checked verdict into advice for the pupil: one line for each wrong kanji, naming the one
 * most telling thing to mend.
 */
#include "verdictsentence.h"

#include <QStringList>

namespace {

// Numbers as the pupil's books print them: full-width digits.
QString full_width(int number) {
    QString digits = QString::number(number);
    // Full-width digits lie in the same order as the ASCII ones, so shifting each digit by one
    // fixed offset turns 12 into １２.
    for (QChar &digit : digits)
        digit = QChar(digit.unicode() - u'0' + u'０');
    return digits;
}

QString quoted(const QString &kanji) {
    return QStringLiteral("「%1」").arg(kanji);
}

// What to mend in one kanji; about names the kanji when the answer has two.
QString mend(const KanjiVerdict &kanji, const QString &about) {
    if (!kanji.looks_like.isEmpty())
        return QStringLiteral("%1ではなく%2に見えるよ")
            .arg(quoted(kanji.kanji), quoted(kanji.looks_like));
    if (kanji.strokes_written != kanji.strokes_expected)
        return QStringLiteral("%1画数がちがうよ（正しくは%2画）")
            .arg(about, full_width(kanji.strokes_expected));
    if (kanji.first_out_of_order > 0)
        return QStringLiteral("%1%2画目の書き順をたしかめよう")
            .arg(about, full_width(kanji.first_out_of_order));
    if (kanji.first_reversed > 0)
        return QStringLiteral("%1%2画目の向きが反対だよ")
            .arg(about, full_width(kanji.first_reversed));
    // Reached only when the stroke count, order and direction all pass, so only the shape is left
    // to mend.
    return QStringLiteral("%1形をたしかめよう").arg(about);
}

} // namespace

QString verdict_sentence(const Verdict &verdict) {
    if (!verdict.checked)
        return {};
    if (verdict.right())
        return QStringLiteral("よく書けました");
    QStringList lines;
    for (const KanjiVerdict &kanji : verdict.kanji)
        if (!kanji.right)
            lines.append(
                mend(kanji, verdict.kanji.size() > 1 ? quoted(kanji.kanji) + u'の' : QString()));
    // The lines follow the order of the kanji in the answer, and right kanji add none.
    return lines.join(QLatin1Char('\n'));
}
