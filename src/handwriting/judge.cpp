#include "judge.h"

#include "strokematch.h"

#include <algorithm>
#include <cstdlib>
#include <future>
#include <limits>
#include <utility>
#include <vector>

namespace {

// How many kanji the shape reader names.
constexpr int names_read = 10;
// A kanji whose matched strokes are further off than this on average (start and end distance
// added, in the unit box) is not the kanji written.
constexpr double fit_limit = 0.3;
// Another kanji is taken as the one written only when it fits clearly better than the answer.
constexpr double rival_margin = 0.05;
// A split of a two-kanji answer is tried only where one side is within this many strokes of its
// kanji's count.
constexpr int split_slack = 3;

QList<QLineF> ends_of(const Ink &ink, const QList<int> &which) {
    QList<QLineF> ends;
    for (int i : which)
        ends.append(stroke_ends(ink[i]));
    return ends;
}

// Starts work on a second thread, the machine's second core; without a thread to be had, the
// work is done when its result is asked for.
template <typename Work> auto on_second_thread(Work work) {
    return std::async(std::launch::async | std::launch::deferred, std::move(work));
}

} // namespace

HandwritingJudge::HandwritingJudge(const QString &stroke_file, const QString &model_file)
    : reader_(model_file) {
    QString error;
    strokes_ = StrokeData::load(stroke_file, &error);
    if (!strokes_)
        problem_ = error;
    else if (!reader_.is_open())
        problem_ = reader_.problem();
}

Verdict HandwritingJudge::judge(const Ink &ink, const QString &answer) const {
    Verdict verdict;
    if (!can_check()) {
        verdict.reason = problem_;
        return verdict;
    }
    QStringList kanji;
    for (const QChar character : answer.trimmed())
        kanji.append(character);
    if (kanji.isEmpty() || kanji.size() > 2) {
        verdict.reason = QStringLiteral("the answer %1 is not one or two kanji").arg(answer);
        return verdict;
    }
    for (const QString &one : kanji)
        if (!strokes_->has(one)) {
            verdict.reason = QStringLiteral("no stroke data for %1").arg(one);
            return verdict;
        }
    verdict.checked = true;
    // A stroke without points (a canvas may hand one over) is no stroke.
    QList<int> drawn;
    for (int i = 0; i < ink.size(); ++i)
        if (!ink[i].isEmpty())
            drawn.append(i);
    if (kanji.size() == 1) {
        verdict.kanji.append(judge_kanji(ink, drawn, kanji[0]));
    } else {
        const auto [left, right] = split(ink, drawn, kanji[0], kanji[1]);
        // Reading a kanji's shape is most of a check (zinnia weighs the writing against every
        // kanji it knows): the two are read at once, the left on a second thread. Judging reads
        // only what the judge holds, and zinnia's classify works on data of its own call.
        std::future<KanjiVerdict> left_verdict = on_second_thread(
            [this, &ink, left = left, first = kanji[0]] { return judge_kanji(ink, left, first); });
        const KanjiVerdict right_verdict = judge_kanji(ink, right, kanji[1]);
        verdict.kanji.append(left_verdict.get());
        verdict.kanji.append(right_verdict);
    }
    return verdict;
}

std::pair<QList<int>, QList<int>> HandwritingJudge::split(const Ink &ink, const QList<int> &drawn,
                                                          const QString &left,
                                                          const QString &right) const {
    const QList<QLineF> left_model = strokes_->strokes(left);
    const QList<QLineF> right_model = strokes_->strokes(right);
    const auto cost = [&](const QList<int> &first, const QList<int> &second) {
        return match_strokes(ends_of(ink, first), left_model).cost +
               match_strokes(ends_of(ink, second), right_model).cost;
    };
    const int n = int(drawn.size());
    // Splits to try: the first p strokes written and the rest, and the strokes left of each gap
    // across x and the rest.
    QList<QList<int>> firsts;
    const QList<int> &in_writing_order = drawn;
    QList<int> across(drawn);
    std::stable_sort(across.begin(), across.end(), [&](int a, int b) {
        const QLineF ea = stroke_ends(ink[a]), eb = stroke_ends(ink[b]);
        return ea.center().x() < eb.center().x();
    });
    // Only splits that give the left kanji about its own count of strokes, or the right kanji
    // about its own, are worth a match; and the whole writing as either kanji alone.
    const auto near = [](int count, int wanted) { return std::abs(count - wanted) <= split_slack; };
    for (int p = 0; p <= n; ++p) {
        if (p != 0 && p != n && !near(p, int(left_model.size())) &&
            !near(n - p, int(right_model.size())))
            continue;
        firsts.append(in_writing_order.mid(0, p));
        QList<int> leftmost = across.mid(0, p);
        std::sort(leftmost.begin(), leftmost.end());
        // A pupil who writes the left kanji first gives the same split both ways: try it once.
        if (leftmost != firsts.last())
            firsts.append(leftmost);
    }
    QList<std::pair<QList<int>, QList<int>>> splits;
    for (const QList<int> &first : std::as_const(firsts)) {
        QList<int> second;
        for (int i : drawn)
            if (!first.contains(i))
                second.append(i);
        splits.append({first, second});
    }
    // Matching the splits is a quarter of a check: half of them are matched on a second thread.
    std::vector<double> costs(splits.size());
    const auto match_splits = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            costs[i] = cost(splits.at(i).first, splits.at(i).second);
    };
    const qsizetype half = splits.size() / 2;
    std::future<void> first_half = on_second_thread([&] { match_splits(0, half); });
    match_splits(half, splits.size());
    first_half.get();
    // The cheapest; of equal ones, the first tried.
    std::pair<QList<int>, QList<int>> best;
    double best_cost = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < splits.size(); ++i) {
        if (costs[i] < best_cost) {
            best_cost = costs[i];
            best = splits.at(i);
        }
    }
    return best;
}

KanjiVerdict HandwritingJudge::judge_kanji(const Ink &ink, const QList<int> &written,
                                           const QString &kanji) const {
    const QList<QLineF> lines = ends_of(ink, written);
    const StrokeMatch match = match_strokes(lines, strokes_->strokes(kanji));

    KanjiVerdict verdict;
    verdict.kanji = kanji;
    verdict.strokes_expected = match.model_count;
    verdict.strokes_written = int(written.size());
    verdict.written = written;
    verdict.extra = match.extra();
    for (int j : match.missing())
        verdict.missing.append(j + 1);
    int latest = -1;
    int out_of_order = std::numeric_limits<int>::max();
    int reversed = std::numeric_limits<int>::max();
    for (qsizetype i = 0; i < written.size(); ++i) {
        const int j = match.model_for[i];
        verdict.taken_for.append(j + 1);
        verdict.reversed.append(match.reversed[i]);
        if (j < 0)
            continue;
        if (j < latest)
            out_of_order = std::min(out_of_order, j);
        latest = std::max(latest, j);
        if (match.reversed[i])
            reversed = std::min(reversed, j);
    }
    if (out_of_order != std::numeric_limits<int>::max())
        verdict.first_out_of_order = out_of_order + 1;
    if (reversed != std::numeric_limits<int>::max())
        verdict.first_reversed = reversed + 1;

    // The shape: the reader names what the strokes look like; a named kanji whose strokes match
    // the written ones one for one and fit clearly better than the answer's is the one written.
    // (A kanji short of the written strokes could fit a part better: 大 without its ノ is no 一.)
    Ink strokes;
    for (int i : written)
        strokes.append(ink[i]);
    const QStringList names = reader_.read(strokes, names_read);
    QString rival;
    double rival_cost = match.cost - rival_margin;
    // Only a kanji the reader puts before the answer can be the one written: the reader and the
    // stroke match must agree.
    const qsizetype answer_rank = names.contains(kanji) ? names.indexOf(kanji) : names.size();
    for (const QString &name : names.first(answer_rank)) {
        if (!strokes_->has(name))
            continue;
        const StrokeMatch other = match_strokes(lines, strokes_->strokes(name));
        if (other.extra() == 0 && other.missing().isEmpty() && other.cost < rival_cost) {
            rival = name;
            rival_cost = other.cost;
        }
    }
    const bool shape_right = !written.isEmpty() && rival.isEmpty() && match.mean <= fit_limit;
    if (!shape_right && !written.isEmpty()) {
        verdict.looks_like = rival;
        for (qsizetype i = 0; i < names.size() && verdict.looks_like.isEmpty(); ++i)
            if (names[i] != kanji)
                verdict.looks_like = names[i];
    }
    verdict.shape_right = shape_right;
    verdict.right = shape_right && verdict.missing.isEmpty() && verdict.extra == 0 &&
                    verdict.first_out_of_order == 0 && verdict.first_reversed == 0;
    return verdict;
}
