#pragma once

// A whole lesson worked through the screens' own controls: from the cover screen, the first
// problem file and a drill, ten questions answered, on to the score screen. It waits for each new
// screen or question to reach the display before the next step, and reports how long each took
// when told where a step began.

#include "handwriting/strokedata.h"

#include <QObject>

#include <functional>
#include <optional>

class CoverScreen;
class PaintClock;
class QWidget;
class ScoreScreen;
class WritingDrill;
struct SharedState;

class LessonScript : public QObject {
public:
    LessonScript(PaintClock &clock, QObject *parent = nullptr);

    // Starts the lesson; done runs once the score screen is on the display.
    void run_lesson(CoverScreen *cover, bool writing, std::function<void(ScoreScreen *)> done);

    // Where a reading drill's check pause ended: the next question (or the score screen) is
    // measured from here. Called by services that time the pause.
    void pause_ended(qint64 ns);
    // Where the sound of a check started. Called by services that time the sound.
    void sound_started(qint64 ns);

    // A measured figure: its name, the time from its event to the display's pixels and the
    // processor time the program's thread spent meanwhile, in nanoseconds.
    std::function<void(const QString &figure, qint64 wall_ns, qint64 cpu_ns)> measured;

    // Waits for the first paint of a top-level widget of the class after now; reports it as the
    // figure (when not empty) measured from since, then runs then after a moment's rest.
    void await(const char *window_class, const QString &figure, qint64 since,
               std::function<void(QWidget *)> then);

    // Runs step after a moment, so that the paints of the step before have settled.
    void after_rest(std::function<void()> step);

    // With the lesson's state and the stroke data, each writing question is answered by writing
    // its kanji stroke by stroke, and the check is measured to its verdict on the display;
    // otherwise a single stroke is drawn.
    void write_answers(const SharedState *state, const QString &stroke_file);

private:
    void reading_question();
    void await_next_reading(const QString &figure, qint64 since);
    void writing_question();
    void draw_stroke(QWidget *canvas);
    void write_answer(WritingDrill *drill);
    void check_writing(WritingDrill *drill);
    void reach_score_screen(QWidget *window);

    PaintClock &clock_;
    QWidget *drill_ = nullptr;
    bool writing_ = false;
    int question_ = 0;
    qint64 sound_since_ = 0;
    qint64 sound_cpu_since_ = 0;
    QString sound_figure_;
    std::function<void(QWidget *)> after_paint_;
    std::function<void(ScoreScreen *)> done_;
    const SharedState *state_ = nullptr;
    std::optional<StrokeData> strokes_;
};
