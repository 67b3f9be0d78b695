#pragma once

// Screens open one another only by id through the Navigator; only the program's entry point knows
// every screen.

#include <QString>

class QObject;

enum class ScreenId {
    CoverScreen,
    ProblemFolderDialog,
    ProblemEditor,
    WritingDrill,
    ReadingDrill,
    ScoreScreen,
    GradeBookDialog,
    LearnerDialog,
    WeakKanjiDialog,
    ResultsLocationDialog,
    ClassViewDialog,
};

QString screen_name(ScreenId id);

class Navigator {
public:
    virtual ~Navigator() = default;

    // Shows the screen as an ordinary window; the caller then closes itself.
    virtual void open(ScreenId id) = 0;
    // Shows the screen as a modal dialog and returns when it has closed.
    virtual void open_waiting(ScreenId id) = 0;
    // Ends the program at once, without any screen's close handling. The caller returns at once.
    virtual void end_program() = 0;
    // Gets ready, in the event loop's idle turns while the owner lives, what the screen needs for
    // its first paint, so that it opens sooner. Done once until the screen opens; nothing changes
    // what the screen shows.
    virtual void prepare(ScreenId, QObject * /*owner*/) {}
    // Gets ready in the same way what the screen will need to show a lesson of this text (the
    // problems' sentences and answers): the glyphs of the pupil's font at the screen's sizes. In
    // place of a text prepared before, whose steps not yet run are dropped.
    virtual void prepare_lesson_text(ScreenId, const QString & /*text*/, QObject * /*owner*/) {}
};
