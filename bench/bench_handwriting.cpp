// The handwriting benchmark: judges the recorded samples and mistakes made from them, and prints
// how often the judge is right and how long it takes.
//
// Usage: bench_handwriting SAMPLES KANJI_OF_THE_YEAR [--failures]
// The mistakes are made from each sample that is judged right as written: two strokes swapped
// (each neighbouring pair and the first with the last), each stroke reversed, each stroke left
// out. A different kanji is each other kanji of the year given as the answer.

#include "handwriting/judge.h"
#include "handwriting/strokedata.h"
#include "handwriting/verdictsentence.h"
#include "samples.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Counts hits out of tries for one figure; for example 3 hits of 4 reads "75.0 % (3 of 4)", and
// with no tries the figure reads "-".
struct Tally {
    int hits = 0;
    int total = 0;
    void add(bool hit) {
        hits += hit ? 1 : 0;
        total += 1;
    }
    QString percent() const {
        return total == 0 ? QStringLiteral("-")
                          : QStringLiteral("%1 % (%2 of %3)")
                                .arg(100.0 * hits / total, 0, 'f', 1)
                                .arg(hits)
                                .arg(total);
    }
};

// Reverses the order of the points and mirrors their times about the stroke's span, so the times
// still rise from the same start to the same end. For example, points at 100, 250 and 400 ms
// become points at 100, 250 and 400 ms in the opposite order of place.
Stroke backwards(const Stroke &stroke) {
    Stroke turned;
    const qint64 first = stroke.first().ms, last = stroke.last().ms;
    for (auto point = stroke.rbegin(); point != stroke.rend(); ++point)
        turned.append({point->at, first + last - point->ms});
    return turned;
}

// One line of a kanji verdict's fields for the --failures output, with the missing stroke numbers
// joined by commas.
QString describe(const KanjiVerdict &kanji) {
    return QStringLiteral("%1 right=%2 shape=%3 strokes %4/%5 order %6 reversed %7 missing [%8] "
                          "extra %9 looks like %10")
        .arg(kanji.kanji)
        .arg(kanji.right)
        .arg(kanji.shape_right)
        .arg(kanji.strokes_written)
        .arg(kanji.strokes_expected)
        .arg(kanji.first_out_of_order)
        .arg(kanji.first_reversed)
        .arg([&] {
            QStringList numbers;
            for (int n : kanji.missing)
                numbers.append(QString::number(n));
            return numbers.join(QLatin1Char(','));
        }())
        .arg(kanji.extra)
        .arg(kanji.looks_like);
}

// The whole process's processor time: the judge reads a two-kanji answer's kanji on two threads.
double process_ms() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // Seconds and nanoseconds are summed into milliseconds, so two readings can be subtracted
    // directly.
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void print(const QString &text) {
    // Converted to UTF-8 so the Japanese answers and sentences reach the terminal whole.
    std::printf("%s\n", text.toUtf8().constData());
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // The samples file and the year's kanji are required; a usage error exits with 2, while
    // unreadable samples or a judge that cannot check exit with 1.
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: bench_handwriting SAMPLES KANJI_OF_THE_YEAR [--failures]\n");
        return 2;
    }
    const bool failures = arguments.contains(QStringLiteral("--failures"));
    QString error;
    const QList<Sample> samples = read_samples(arguments[1], &error);
    if (samples.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QString year = arguments[2];

    // Only the judge's construction is timed here, and it is reported as the opening time.
    QElapsedTimer clock;
    clock.start();
    const HandwritingJudge judge(QStringLiteral(STROKE_FILE));
    const qint64 opening_ms = clock.elapsed();
    if (!judge.can_check()) {
        std::fprintf(stderr, "cannot check: %s\n", qPrintable(judge.problem()));
        return 1;
    }
    // Wall-clock time and the processor time of this thread: on a busy machine the first grows
    // with the load of other programs, the second does not.
    QList<double> times, processor_times;
    // Each verdict adds one wall time and one processor time; the two lists are sorted separately
    // at the end, so their entries no longer pair up.
    const auto timed = [&](const Ink &ink, const QString &answer) {
        QElapsedTimer watch;
        watch.start();
        const double processor_start = process_ms();
        Verdict verdict = judge.judge(ink, answer);
        processor_times.append(process_ms() - processor_start);
        times.append(watch.nsecsElapsed() / 1e6);
        return verdict;
    };

    // Read from the same stroke file as the judge, only to learn each kanji's expected stroke
    // count.
    const std::optional<StrokeData> strokes = StrokeData::load(QStringLiteral(STROKE_FILE), &error);
    Tally right, pairs_right, other_right, swapped, reversed, missing;
    int other_count_differs = 0;
    QSet<QString> kanji_written;
    for (const Sample &sample : samples) {
        const Verdict verdict = timed(sample.ink, sample.answer);
        // A two-kanji answer counts only toward the pair figure; no other kanji or mistakes are
        // tried from it.
        if (sample.answer.size() == 2) {
            pairs_right.add(verdict.right());
            if (failures && !verdict.right())
                for (const KanjiVerdict &kanji : verdict.kanji)
                    print(QStringLiteral("pair %1 %2: %3")
                              .arg(sample.answer, sample.writer, describe(kanji)));
            continue;
        }
        kanji_written.insert(sample.answer);
        right.add(verdict.right());
        if (failures && !verdict.right())
            print(QStringLiteral("right %1: %2 「%3」")
                      .arg(sample.writer, describe(verdict.kanji.value(0)),
                           verdict_sentence(verdict)));

        // Only a kanji of the written stroke count can be judged right at all (a count that is
        // off is said before anything else), so those are the ones worth trying.
        for (const QChar other : year) {
            // Both the sample's own kanji and a kanji with a different stroke count are skipped
            // and added to other_count_differs.
            if (QString(other) == sample.answer ||
                strokes->strokes(QString(other)).size() != sample.ink.size()) {
                other_count_differs += 1;
                continue;
            }
            const Verdict wrong = timed(sample.ink, QString(other));
            other_right.add(wrong.right());
            if (failures && wrong.right())
                print(QStringLiteral("other %1 %2 judged right as %3")
                          .arg(sample.answer, sample.writer, other));
        }
        // Mistakes are made only from samples judged right as written, so any wrong verdict comes
        // from the change made.
        if (!verdict.right())
            continue;

        // For example, four strokes give the swaps (0,1), (1,2), (2,3) and (0,3); two strokes give
        // only (0,1), since first-with-last would repeat it, and one stroke gives none.
        const int n = int(sample.ink.size());
        QList<std::pair<int, int>> swaps;
        for (int i = 0; i + 1 < n; ++i)
            swaps.append({i, i + 1});
        if (n > 2)
            swaps.append({0, n - 1});
        for (const auto &[a, b] : swaps) {
            Ink ink = sample.ink;
            ink.swapItemsAt(a, b);
            const KanjiVerdict kanji = timed(ink, sample.answer).kanji.value(0);
            // The verdict numbers strokes from 1, so swapping indices 1 and 2 counts as a hit only
            // if stroke 2 is named first out of order and the kanji is judged wrong.
            const bool hit = kanji.first_out_of_order == a + 1 && !kanji.right;
            swapped.add(hit);
            if (failures && !hit)
                print(QStringLiteral("swap %1 %2 %3-%4: %5")
                          .arg(sample.answer, sample.writer)
                          .arg(a + 1)
                          .arg(b + 1)
                          .arg(describe(kanji)));
        }
        for (int i = 0; i < n; ++i) {
            Ink ink = sample.ink;
            ink[i] = backwards(ink[i]);
            const KanjiVerdict kanji = timed(ink, sample.answer).kanji.value(0);
            // A hit needs the reversed stroke, counted from 1, named as the first reversed one,
            // and the kanji judged wrong.
            const bool hit = kanji.first_reversed == i + 1 && !kanji.right;
            reversed.add(hit);
            if (failures && !hit)
                print(QStringLiteral("reverse %1 %2 %3: %4")
                          .arg(sample.answer, sample.writer)
                          .arg(i + 1)
                          .arg(describe(kanji)));
        }
        for (int i = 0; i < n; ++i) {
            Ink ink = sample.ink;
            ink.removeAt(i);
            const KanjiVerdict kanji = timed(ink, sample.answer).kanji.value(0);
            // The missing list must be exactly the one removed stroke; removing index 0 must give
            // [1], and naming any extra stroke is a miss.
            const bool hit = kanji.missing == QList<int>{i + 1} && !kanji.right;
            missing.add(hit);
            if (failures && !hit)
                print(QStringLiteral("missing %1 %2 %3: %4")
                          .arg(sample.answer, sample.writer)
                          .arg(i + 1)
                          .arg(describe(kanji)));
        }
    }
    std::sort(times.begin(), times.end());
    std::sort(processor_times.begin(), processor_times.end());
    // For an even count this takes the upper middle: with four times it reads index 2.
    const double median = times.isEmpty() ? 0 : times[times.size() / 2];
    const double slowest = times.isEmpty() ? 0 : times.last();
    const double processor_median =
        processor_times.isEmpty() ? 0 : processor_times[processor_times.size() / 2];
    print(QStringLiteral("samples: %1 kanji written, %2 single samples, %3 pairs")
              .arg(kanji_written.size())
              .arg(right.total)
              .arg(pairs_right.total));
    print(QStringLiteral("right kanji judged right:        %1").arg(right.percent()));
    print(QStringLiteral("two-kanji answers judged right:  %1").arg(pairs_right.percent()));
    // The second figure spreads the hits over every kanji tried or skipped; for example, 2 hits
    // with 40 same-count tries and 60 skipped gives 2.00 %, and max(1, …) keeps an empty run from
    // dividing by zero.
    print(QStringLiteral("a different kanji judged right:  %1 of the same stroke count; %2 % "
                         "of all %3 (the %4 of another count are never right)")
              .arg(other_right.percent())
              .arg(100.0 * other_right.hits / std::max(1, other_right.total + other_count_differs),
                   0, 'f', 2)
              .arg(other_right.total + other_count_differs)
              .arg(other_count_differs));
    print(QStringLiteral("swapped order named:             %1").arg(swapped.percent()));
    print(QStringLiteral("reversed stroke named:           %1").arg(reversed.percent()));
    print(QStringLiteral("missing stroke named:            %1").arg(missing.percent()));
    print(QStringLiteral("judge time: median %1 ms (processor %2 ms), slowest %3 ms over %4 "
                         "verdicts; opening the judge %5 ms")
              .arg(median, 0, 'f', 2)
              .arg(processor_median, 0, 'f', 2)
              .arg(slowest, 0, 'f', 1)
              .arg(times.size())
              .arg(opening_ms));
    // The run reports its figures and exits with 0, whatever the accuracy or the times.
    return 0;
}
