#include "readinglesson.h"

#include "problems/lessonrules.h"

PreparedQuestion prepare_question(const QString &mondai_bun, const QString &kotae_yomi,
                                  qint16 kotae_ichi, qint16 kotae_mojisu) {
    PreparedQuestion prepared;
    const int p = kotae_ichi;
    const int m = kotae_mojisu;
    const int length = static_cast<int>(mondai_bun.size());
    if (p < 1 || m < 0)
        return prepared;
    prepared.kotae_kaki = marked_part_text(mondai_bun, kotae_ichi, kotae_mojisu);
    const int word_end = p + m - 1; // last character of the word, counted from 1
    if (word_end > length)
        return prepared;
    prepared.hyouji_bun = mondai_bun.left(p - 1) + kotae_yomi + mondai_bun.right(length - word_end);
    prepared.usable = true;
    return prepared;
}

bool prepare_entry(SharedState &state, int n) {
    const PreparedQuestion prepared = prepare_question(state.mondai_bun[n], state.kotae_yomi[n],
                                                       state.kotae_ichi[n], state.kotae_mojisu[n]);
    if (prepared.kotae_kaki)
        state.kotae_kaki[n] = *prepared.kotae_kaki;
    if (prepared.hyouji_bun)
        state.hyouji_bun[n] = *prepared.hyouji_bun;
    return prepared.usable;
}

bool reading_is_right(const QString &answer, const QString &kotae_kaki) {
    return answer == kotae_kaki;
}

QString hint_text(const QString &kotae_kaki) {
    return kotae_kaki.left(1);
}

QString yomi_question_caption(qint16 mondai_no) {
    return QStringLiteral("だい%1もん").arg(mondai_no + 1);
}
