/*
 * Reads and writes the per-user switch for the handwriting check, finds the stroke data file, and
 * turns the canvas's ink into what the drill shows after checking. check_handwriting tries an
 * empty canvas first, then a part-wiped stroke, before asking the judge.
 */
#include "handwritingcheck.h"

#include "handwriting/judge.h"
#include "handwriting/verdictsentence.h"

#include <QDebug>

namespace {

const QString store_application = QStringLiteral("tanpopoapri");
const QString store_section = QStringLiteral("writing");
const QString store_value = QStringLiteral("check_handwriting");

} // namespace

QString stroke_file(const Context &context) {
    // The starter folder is used when the context has one; otherwise the program folder is used.
    return context.starterFolder.value_or(context.programFolder).filePath(stroke_file_name);
}

bool handwriting_check_on(Services &services) {
    // The fallback "True" keeps the check on when nothing is stored, and only the exact string
    // "False" turns it off.
    return services.read_user_setting(store_application, store_section, store_value,
                                      QStringLiteral("True")) != QStringLiteral("False");
}

void store_handwriting_check(Services &services, bool on) {
    services.write_user_setting(store_application, store_section, store_value,
                                on ? QStringLiteral("True") : QStringLiteral("False"));
}

CheckResult check_handwriting(const HandwritingJudge &judge, const Ink &ink, bool checkable,
                              const QString &answer) {
    if (ink.isEmpty())
        return {};
    if (!checkable)
        return {QStringLiteral("けしごむでとちゅうまで消した線があるので、しらべられないよ"), {}};
    const Verdict verdict = judge.judge(ink, answer);
    // An unchecked verdict gives the pupil nothing, and its reason goes to the log.
    if (!verdict.checked) {
        qWarning().noquote() << "The handwriting was not checked:" << verdict.reason;
        return {};
    }
    return {verdict_sentence(verdict), stroke_marks(verdict), verdict.right()};
}
