// Not a test: measures the time from a click on 確かめる to the verdict on screen in the real
// writing drill, full-screen on the display it runs on, with the fake services. Each round writes
// a kanji on the canvas with mouse events (right, a stroke reversed, two strokes swapped, a
// stroke missing), clicks 確かめる and times the click; the drill repaints the label and the canvas
// before the click returns. scripts/bench-check-time runs it on a 1920 x 1080 display.
//
// Usage: bench_check_time [ROUNDS]

#include "handwriting/judge.h"
#include "programfolder.h"
#include "shell/layout.h"
#include "strokes.h"
#include "writing/writingdrill.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

struct Kanji {
    const char *answer;
    QList<QList<QPointF>> strokes; // in a unit box, in writing order
};

// Written by hand with a little bend in the strokes, not taken from the stroke data.
const QList<Kanji> kanji{
    {"宇",
     {{{0.47, 0.10}, {0.50, 0.15}, {0.52, 0.22}},
      {{0.22, 0.25}, {0.21, 0.32}, {0.19, 0.40}},
      {{0.23, 0.28}, {0.50, 0.29}, {0.78, 0.28}, {0.76, 0.33}, {0.72, 0.38}},
      {{0.32, 0.43}, {0.48, 0.42}, {0.66, 0.41}},
      {{0.15, 0.58}, {0.50, 0.57}, {0.86, 0.55}},
      {{0.50, 0.43}, {0.51, 0.65}, {0.50, 0.86}, {0.45, 0.84}, {0.42, 0.80}}}},
    {"川",
     {{{0.30, 0.12}, {0.30, 0.40}, {0.27, 0.65}, {0.18, 0.88}},
      {{0.52, 0.25}, {0.52, 0.50}, {0.52, 0.72}},
      {{0.80, 0.08}, {0.80, 0.50}, {0.81, 0.92}}}},
    {"机",
     {{{0.10, 0.35}, {0.26, 0.34}, {0.42, 0.32}},
      {{0.28, 0.12}, {0.29, 0.50}, {0.29, 0.88}},
      {{0.28, 0.36}, {0.20, 0.55}, {0.12, 0.68}},
      {{0.32, 0.46}, {0.37, 0.50}, {0.41, 0.53}},
      {{0.50, 0.23}, {0.49, 0.55}, {0.44, 0.75}, {0.37, 0.86}},
      {{0.50, 0.24}, {0.68, 0.24}, {0.70, 0.60}, {0.74, 0.80}, {0.90, 0.78}}}},
    {"宙",
     {{{0.47, 0.08}, {0.50, 0.13}, {0.52, 0.18}},
      {{0.20, 0.22}, {0.20, 0.29}, {0.19, 0.36}},
      {{0.22, 0.25}, {0.50, 0.26}, {0.78, 0.25}, {0.76, 0.31}, {0.74, 0.36}},
      {{0.28, 0.45}, {0.29, 0.70}, {0.29, 0.92}},
      {{0.28, 0.45}, {0.50, 0.44}, {0.72, 0.45}, {0.71, 0.70}, {0.71, 0.92}},
      {{0.50, 0.32}, {0.51, 0.60}, {0.50, 0.90}},
      {{0.30, 0.68}, {0.50, 0.67}, {0.70, 0.68}},
      {{0.30, 0.90}, {0.50, 0.89}, {0.70, 0.90}}}},
};

// Two kanji written side by side, as the model answer shows a two-kanji answer.
Kanji side_by_side(const Kanji &left, const Kanji &right, const char *answer) {
    Kanji both{answer, {}};
    for (const auto &[part, offset] : {std::pair{&left, 0.0}, std::pair{&right, 0.5}})
        for (const QList<QPointF> &stroke : part->strokes) {
            QList<QPointF> placed;
            for (const QPointF &point : stroke)
                placed.append(QPointF(offset + point.x() / 2, 0.25 + point.y() / 2));
            both.strokes.append(placed);
        }
    return both;
}

// The answers of the rounds: single kanji and a two-kanji word.
const QList<Kanji> answers{kanji[0], kanji[1], kanji[2], side_by_side(kanji[0], kanji[3], "宇宙")};

// The strokes with one of the mistakes the judge names, by round.
QList<QList<QPointF>> with_mistake(QList<QList<QPointF>> strokes, int round) {
    switch (round % 4) {
    case 1:
        std::reverse(strokes[1].begin(), strokes[1].end());
        break;
    case 2:
        strokes.swapItemsAt(1, 2);
        break;
    case 3:
        strokes.removeLast();
        break;
    default:
        break;
    }
    return strokes;
}

// The processor time the process has used, in milliseconds: on a busy machine the wall clock
// counts the other programs' turns too. The whole process's, since the judge reads a two-kanji
// answer's kanji on two threads.
double process_ms() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double percentile(QList<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, qsizetype(share * double(values.size())))];
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    substitute_font_faces();
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 120;

    ProgramFolder folder;
    if (!QFile::copy(QStringLiteral(STROKE_FILE),
                     folder.path(QStringLiteral("kanji-strokes.txt")))) {
        std::fprintf(stderr, "cannot copy the stroke data %s\n", STROKE_FILE);
        return 1;
    }
    SharedState &state = folder.state;
    state.last_index = 9;
    state.writing_mode = true;
    state.font_name = QStringLiteral("ＭＳ 明朝");

    QList<double> times;
    QList<double> pair_times; // the two-kanji answers' share of times
    QList<double> pair_cpu_times;
    int unmistaken = 0;
    int judged_right = 0;
    QList<double> cpu_times;
    QList<double> judge_times;
    const HandwritingJudge judge(folder.path(QStringLiteral("kanji-strokes.txt")));
    std::unique_ptr<WritingDrill> screen;
    int question = 0;
    int silent = 0;
    for (int round = 0; round < rounds; ++round) {
        const Kanji &written = answers[(round / 10) % answers.size()];
        if (!screen || question == 10) {
            // A lesson of ten questions with one answer; the next lesson, the next kanji.
            for (int i = 0; i < 10; ++i) {
                state.sentences[i] = QStringLiteral("かんじをかく");
                state.answers_for_writing[i] = QString::fromUtf8(written.answer);
                state.word_positions[i] = 1;
                state.word_lengths[i] = 3;
            }
            screen = std::make_unique<WritingDrill>(folder.context);
            screen->show();
            if (!QTest::qWaitForWindowExposed(screen.get())) {
                std::fprintf(stderr, "the drill did not show\n");
                return 1;
            }
            question = 0;
        }
        const QRectF area = screen->canvas->rect();
        const qreal side = std::min(area.width(), area.height()) * 0.85;
        write_kanji(screen->canvas, with_mistake(written.strokes, round),
                    QRectF(area.center() - QPointF(side, side) / 2, QSizeF(side, side)));
        QCoreApplication::processEvents();

        QElapsedTimer clock;
        clock.start();
        const double cpu_start = process_ms();
        QTest::mouseClick(screen->check_button, Qt::LeftButton);
        times.append(double(clock.nsecsElapsed()) / 1e6);
        const bool two_kanji = QString::fromUtf8(written.answer).size() == 2;
        if (two_kanji)
            pair_times.append(times.last());
        cpu_times.append(process_ms() - cpu_start);
        if (two_kanji)
            pair_cpu_times.append(cpu_times.last());
        if (screen->verdict_label->text().isEmpty())
            ++silent;
        // The judge alone on the same strokes, for the share of the time that is its own.
        const double judge_start = process_ms();
        const Verdict verdict =
            judge.judge(screen->canvas->board().strokes(), QString::fromUtf8(written.answer));
        judge_times.append(process_ms() - judge_start);
        // The fixture's own check: what is written without a mistake is judged right.
        if (round % 4 == 0) {
            ++unmistaken;
            if (verdict.right())
                ++judged_right;
        }
        QCoreApplication::processEvents();
        if (question < 9)
            QTest::mouseClick(screen->next_button, Qt::LeftButton);
        ++question;
    }
    screen.reset();

    const QSize display = QGuiApplication::primaryScreen()->size();
    std::printf("display %d x %d (%s), %d checks of 宇 川 机 宇宙, right and with one mistake\n",
                display.width(), display.height(), qPrintable(QGuiApplication::platformName()),
                rounds);
    std::printf("確かめる to verdict shown: median %.1f ms, 90th percentile %.1f ms, max %.1f ms\n",
                percentile(times, 0.5), percentile(times, 0.9), percentile(times, 1.0));
    if (!pair_times.isEmpty())
        std::printf(
            "  of them the two-kanji answer 宇宙: median %.1f ms, 90th percentile %.1f ms\n",
            percentile(pair_times, 0.5), percentile(pair_times, 0.9));
    std::printf("processor time of the same: median %.1f ms, 90th percentile %.1f ms\n",
                percentile(cpu_times, 0.5), percentile(cpu_times, 0.9));
    if (!pair_cpu_times.isEmpty())
        std::printf(
            "  of them the two-kanji answer 宇宙: median %.1f ms, 90th percentile %.1f ms\n",
            percentile(pair_cpu_times, 0.5), percentile(pair_cpu_times, 0.9));
    std::printf("of which the judge alone (processor time): median %.1f ms, 90th percentile "
                "%.1f ms\n",
                percentile(judge_times, 0.5), percentile(judge_times, 0.9));
    std::printf("written without a mistake and judged right: %d of %d\n", judged_right, unmistaken);
    if (silent > 0)
        std::printf("%d checks showed no verdict\n", silent);
    return silent > 0 ? 1 : 0;
}
