#include "lessonscript.h"

#include "cover/coverscreen.h"
#include "paintclock.h"
#include "results/gradebookdialog.h" // before the score screen, which holds one
#include "results/scorescreen.h"
#include "shell/sharedstate.h"
#include "writing/writingdrill.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>

// Under valgrind --tool=callgrind --collect-atstart=no, FUDEMARU_BENCH_PROFILE names the one
// figure whose instructions are collected: from its event to its pixels.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TOGGLE_PROFILE() CALLGRIND_TOGGLE_COLLECT
#else
#define TOGGLE_PROFILE() ((void)0)
#endif

namespace {

// The pause between one figure and the next event. Under valgrind the program runs some fifty
// times slower, so a profiled run rests longer: the work the screens do in idle time (the next
// screen's preparation) is then done before the next event, as it is in a run at full speed.
int rest_ms() {
    static const int rest = qEnvironmentVariableIsSet("FUDEMARU_BENCH_PROFILE") ? 3000 : 60;
    return rest;
}

QString reading_next_figure(int question) {
    return question < 10 ? QStringLiteral("reading: one question to the next")
                         : QStringLiteral("reading drill → score screen");
}

// The end of a writing lesson asks whether to see the answers; a pupil says no.
void answer_no_when_asked() {
    QTimer::singleShot(200, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            if (QAbstractButton *no = box->button(QMessageBox::No))
                no->click();
    });
}

} // namespace

LessonScript::LessonScript(PaintClock &clock, QObject *parent) : QObject(parent), clock_(clock) {}

void LessonScript::after_rest(std::function<void()> step) {
    QTimer::singleShot(rest_ms(), this, std::move(step));
}

void LessonScript::await(const char *window_class, const QString &figure, qint64 since,
                         std::function<void(QWidget *)> then) {
    after_paint_ = std::move(then);
    // The event follows at once, or has just happened, in this thread.
    const qint64 cpu_since = thread_cpu_ns();
    const bool profiled =
        !figure.isEmpty() && qEnvironmentVariable("FUDEMARU_BENCH_PROFILE") == figure;
    if (profiled)
        TOGGLE_PROFILE();
    clock_.painted = [this, window_class, figure, since, cpu_since, profiled](QWidget *window,
                                                                              qint64 ns) {
        if (!window->inherits(window_class))
            return;
        if (profiled)
            TOGGLE_PROFILE();
        clock_.painted = nullptr;
        if (!figure.isEmpty() && measured)
            measured(figure, ns - since, thread_cpu_ns() - cpu_since);
        std::function<void(QWidget *)> then = std::move(after_paint_);
        after_paint_ = nullptr;
        QPointer<QWidget> alive(window);
        after_rest([then, alive] {
            if (alive)
                then(alive);
        });
    };
}

void LessonScript::run_lesson(CoverScreen *cover, bool writing,
                              std::function<void(ScoreScreen *)> done) {
    writing_ = writing;
    question_ = 0;
    done_ = std::move(done);
    cover->file_list->setCurrentIndex(cover->file_list->model()->index(0, 0));
    (writing ? cover->writing_option : cover->reading_option)->click();
    // A pupil chooses the drill, then presses the start button: never in the same moment.
    const QPointer<CoverScreen> alive(cover);
    after_rest([this, alive] {
        if (!alive)
            return;
        const QString figure = writing_ ? QStringLiteral("cover → writing drill")
                                        : QStringLiteral("cover → reading drill");
        await(writing_ ? "WritingDrill" : "ReadingDrill", figure, monotonic_ns(),
              [this](QWidget *drill) {
                  drill_ = drill;
                  if (writing_)
                      writing_question();
                  else
                      reading_question();
              });
        alive->start_button->click();
    });
}

void LessonScript::reading_question() {
    auto *answer_box = drill_->findChild<QLineEdit *>(QStringLiteral("answer_box"));
    auto *check_button = drill_->findChild<QPushButton *>(QStringLiteral("check_button"));
    answer_box->setText(QStringLiteral("かんじ"));
    ++question_;
    // Nothing is awaited during the check's pause, whose paints show the mark.
    clock_.painted = nullptr;
    sound_figure_ = QStringLiteral("sound: reading check");
    sound_cpu_since_ = thread_cpu_ns();
    sound_since_ = monotonic_ns();
    check_button->click(); // returns after the pause, the next question set up but not painted
    if (!clock_.painted)
        await_next_reading(QString(), 0);
}

void LessonScript::await_next_reading(const QString &figure, qint64 since) {
    if (question_ < 10)
        await("ReadingDrill", figure, since, [this](QWidget *) { reading_question(); });
    else
        await("ScoreScreen", figure, since, [this](QWidget *score) { reach_score_screen(score); });
}

void LessonScript::pause_ended(qint64 ns) {
    if (writing_ || !drill_)
        return;
    // The pause is the drill's own wait; what follows it is the work the pupil waits for.
    await_next_reading(reading_next_figure(question_), ns);
}

void LessonScript::sound_started(qint64 ns) {
    if (measured && sound_since_ != 0)
        measured(sound_figure_, ns - sound_since_, thread_cpu_ns() - sound_cpu_since_);
    sound_since_ = 0;
}

void LessonScript::draw_stroke(QWidget *canvas) {
    const QPointF start(canvas->width() * 0.2, canvas->height() * 0.2);
    const auto send = [canvas](QEvent::Type type, const QPointF &at, Qt::MouseButton button,
                               Qt::MouseButtons held) {
        QMouseEvent event(type, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 30; ++step)
        send(QEvent::MouseMove,
             start + QPointF(canvas->width() * 0.02 * step, canvas->height() * 0.015 * step),
             Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
}

void LessonScript::write_answers(const SharedState *state, const QString &stroke_file) {
    state_ = state;
    QString error;
    strokes_ = StrokeData::load(stroke_file, &error);
    if (!strokes_)
        std::fprintf(stderr, "The stroke data cannot be read: %s\n", qPrintable(error));
}

// The question's answer written as its stroke data has it, each stroke a straight line drawn in
// small moves; a two-kanji answer side by side.
void LessonScript::write_answer(WritingDrill *drill) {
    QString answer;
    for (qsizetype i = 0; i < qsizetype(state_->sentences.size()); ++i)
        if (state_->sentences[i] == drill->sentence_label->text())
            answer = state_->answers_for_writing[i];
    QWidget *canvas = drill->canvas;
    const auto send = [canvas](QEvent::Type type, const QPointF &at, Qt::MouseButton button,
                               Qt::MouseButtons held) {
        QMouseEvent event(type, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    const qreal side = std::min(canvas->width() / qreal(std::max<qsizetype>(1, answer.size())),
                                qreal(canvas->height())) *
                       0.8;
    for (qsizetype k = 0; k < answer.size(); ++k) {
        const QPointF corner(canvas->width() * (k + 0.5) / answer.size() - side / 2,
                             (canvas->height() - side) / 2);
        for (const QLineF &line : strokes_->strokes(answer.mid(k, 1))) {
            const auto at = [&](qreal t) { return corner + line.pointAt(t) * side; };
            send(QEvent::MouseButtonPress, at(0), Qt::LeftButton, Qt::LeftButton);
            for (int step = 1; step <= 12; ++step)
                send(QEvent::MouseMove, at(step / 12.0), Qt::NoButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, at(1), Qt::LeftButton, Qt::NoButton);
        }
    }
}

// From the click on the check button to the verdict, the marked strokes and whatever else the
// check changed on the display.
void LessonScript::check_writing(WritingDrill *drill) {
    const QString figure = QStringLiteral("writing: 確かめる → verdict shown");
    const bool profiled = qEnvironmentVariable("FUDEMARU_BENCH_PROFILE") == figure;
    QCoreApplication::processEvents(); // the strokes' own paints are not the check's
    const qint64 cpu_since = thread_cpu_ns();
    const qint64 since = monotonic_ns();
    if (profiled)
        TOGGLE_PROFILE();
    drill->check_button->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    wait_for_display_server();
    const qint64 now = monotonic_ns();
    if (profiled)
        TOGGLE_PROFILE();
    if (measured && !drill->verdict_label->text().isEmpty())
        measured(figure, now - since, thread_cpu_ns() - cpu_since);
}

void LessonScript::writing_question() {
    auto *drill = static_cast<WritingDrill *>(drill_);
    if (state_ && strokes_) {
        write_answer(drill);
        check_writing(drill);
    } else {
        draw_stroke(drill->canvas);
        drill->check_button->click();
    }
    after_rest([this, drill] {
        sound_figure_ = QStringLiteral("sound: writing ○");
        sound_cpu_since_ = thread_cpu_ns();
        sound_since_ = monotonic_ns();
        drill->right_button->click();
        after_rest([this, drill] {
            ++question_;
            if (question_ < 10) {
                await("WritingDrill", QStringLiteral("writing: one question to the next"),
                      monotonic_ns(), [this](QWidget *) { writing_question(); });
            } else {
                answer_no_when_asked();
                await("ScoreScreen", QStringLiteral("writing drill → score screen"), monotonic_ns(),
                      [this](QWidget *score) { reach_score_screen(score); });
            }
            drill->next_button->click();
        });
    });
}

void LessonScript::reach_score_screen(QWidget *window) {
    drill_ = nullptr;
    if (done_)
        done_(static_cast<ScoreScreen *>(window));
}
