// Drives the program's screens in one process and prints "figure<TAB>milliseconds" lines. The
// program folder given must hold the files the program ships with. One mode a run:
//   switches FOLDER   cover, learners (500), a reading lesson, score, grade book (100 records),
//                     cover with 2,000 problem files, a writing lesson, score: each screen change
//                     and each check's sound
//   stroke FOLDER     mouse moves on the writing drill's canvas at the widest pen, each to its
//                     pixels on the display
//   bare-stroke       the same moves on the bare stroke widget
//   bare-sound FOLDER the program's two sounds played in turn by a bare sound effect beside the
//                     baseline window, each from the call to play's return

#include "barestroke.h"
#include "baselinewindow.h"
#include "benchservices.h"
#include "cover/coverscreen.h"
#include "lessonscript.h"
#include "paintclock.h"
#include "problems/problemfile.h"
#include "programsetup.h"
#include "results/gradebook.h"
#include "results/gradebookdialog.h"
#include "results/learnerdialog.h"
#include "results/learnerlist.h"
#include "results/scorescreen.h"
#include "shell/programicon.h"
#include "shell/qtnavigator.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "writing/writingdrill.h"
#include "writing/writingrules.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QSoundEffect>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr int problem_files = 2000;
constexpr int learners = 500;
constexpr int stroke_moves = 200;
constexpr int bare_sounds = 10;
const QString starter_set = QStringLiteral("６年の漢字01.ka6");

// A figure's line: its name, then milliseconds from its event to the pixels and, when known, of
// the processor time the program's thread spent meanwhile.
void print_ms(const QString &figure, qint64 wall_ns, qint64 cpu_ns = -1) {
    std::printf("%s\t%.3f", qPrintable(figure), static_cast<double>(wall_ns) / 1e6);
    if (cpu_ns >= 0)
        std::printf("\t%.3f", static_cast<double>(cpu_ns) / 1e6);
    std::printf("\n");
    std::fflush(stdout);
}

[[noreturn]] void fail(const char *why) {
    std::fprintf(stderr, "%s\n", why);
    std::_Exit(2);
}

// The large cases: a problem folder of 2,000 files, 500 learners, a shared grade book that the
// lesson fills to 100 records, and the grade book in use.
void fill_program_folder(Context &context) {
    QDir folder = context.programFolder;
    folder.mkdir(QStringLiteral("problems"));
    const QDir problems(folder.filePath(QStringLiteral("problems")));
    for (int i = 1; i <= problem_files; ++i)
        if (!QFile::copy(folder.filePath(starter_set),
                         problems.filePath(
                             QStringLiteral("れんしゅう%1.ka6").arg(i, 4, 10, QLatin1Char('0')))))
            fail("A problem file could not be copied.");
    // A school's problem folder was last changed long before the lesson, not a moment ago: the
    // cover keeps a listing only of a folder that has not changed in the last seconds.
    const time_t day_ago = std::time(nullptr) - 24 * 3600;
    const timespec times[2] = {{day_ago, 0}, {day_ago, 0}};
    if (utimensat(AT_FDCWD, QFile::encodeName(problems.absolutePath()).constData(), times, 0) != 0)
        fail("The problem folder's time could not be set.");
    if (!store_settings_file(context, problems.absolutePath(), default_font_name, false, false)
             .ok())
        fail("The settings file could not be written.");

    QStringList names;
    for (int i = 1; i <= learners; ++i)
        names.append(QStringLiteral("がくしゅう%1").arg(i));
    if (!write_learner_list(context.program_file(learner_list_file), names).ok())
        fail("The learner list could not be written.");

    GradeBook book;
    for (int i = 0; i < max_saved_records - 1; ++i)
        book.records.append(lesson_record(QStringLiteral("たろう"), QDate(2026, 4, 1),
                                          QStringLiteral("６年"),
                                          QStringLiteral("よむ,６年の漢字01"), i % 11));
    const std::optional<WriteResult> written =
        save_grade_book(context.program_file(shared_book_file), book);
    if (!written || !written->ok())
        fail("The grade book could not be written.");

    context.state.grade_book_in_use = true;
    store_grade_book_in_use(context);
}

// Opens a modal screen with the button, measures it to its paint and closes it again.
void open_and_close(LessonScript &script, QPushButton *button, const char *window_class,
                    const QString &figure, std::function<void(QWidget *)> close) {
    script.await(window_class, figure, monotonic_ns(), std::move(close));
    button->click(); // returns once the screen has closed
}

void run_switches(LessonScript &script, CoverScreen *cover) {
    open_and_close(script, cover->learners_button, "LearnerDialog",
                   QStringLiteral("cover → learner screen (500 learners)"),
                   [](QWidget *dialog) { static_cast<LearnerDialog *>(dialog)->reject(); });
    script.after_rest([&script, cover] {
        script.run_lesson(cover, false, [&script](ScoreScreen *score) {
            open_and_close(
                script, score->grade_book_button, "GradeBookDialog",
                QStringLiteral("score screen → grade book (100 records)"),
                [](QWidget *book) { static_cast<GradeBookDialog *>(book)->ok_button->click(); });
            script.after_rest([&script, score] {
                script.await("CoverScreen", QStringLiteral("score screen → cover (2,000 files)"),
                             monotonic_ns(), [&script](QWidget *cover) {
                                 script.run_lesson(static_cast<CoverScreen *>(cover), true,
                                                   [](ScoreScreen *) { std::_Exit(0); });
                             });
                score->other_problems_button->click();
            });
        });
    });
}

// Moves the left button across the widget in a zigzag and prints each move to its pixels.
void run_strokes(PaintClock &clock, QWidget *target) {
    qint64 painted_at = 0;
    clock.painted = [&painted_at](QWidget *, qint64 ns) { painted_at = ns; };
    const auto send = [target](QEvent::Type type, const QPoint &at, Qt::MouseButton button) {
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    const int left = target->width() / 10, right = target->width() * 9 / 10;
    const int top = target->height() / 10, bottom = target->height() * 9 / 10;
    QPoint at(left, top);
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    int dx = 12, dy = 9;
    for (int move = 0; move < stroke_moves; ++move) {
        if (at.x() + dx > right || at.x() + dx < left)
            dx = -dx;
        if (at.y() + dy > bottom || at.y() + dy < top)
            dy = -dy;
        at += QPoint(dx, dy);
        const qint64 start = monotonic_ns();
        send(QEvent::MouseMove, at, Qt::NoButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        if (painted_at < start)
            QCoreApplication::processEvents();
        // A move that draws nothing yet (the canvas draws each piece of a stroke once the point
        // after it is known) has no pixels to wait for.
        if (painted_at >= start && move >= 10) // the first moves set up the painter's caches
            print_ms(QStringLiteral("stroke"), painted_at - start);
    }
    std::_Exit(0);
}

// Plays the sounds as the program plays them on a check: one effect, a new source each time.
void play_sounds(QSoundEffect &effect, const QDir &folder, int count) {
    if (count == 0)
        std::_Exit(0);
    const QString name = count % 2 ? QStringLiteral("seikai.wav") : QStringLiteral("matigai.wav");
    const qint64 cpu_start = thread_cpu_ns();
    const qint64 start = monotonic_ns();
    effect.stop();
    effect.setSource(QUrl::fromLocalFile(folder.filePath(name)));
    effect.play();
    print_ms(QStringLiteral("sound"), monotonic_ns() - start, thread_cpu_ns() - cpu_start);
    QTimer::singleShot(200, [&effect, folder, count] { play_sounds(effect, folder, count - 1); });
}

} // namespace

int main(int argc, char *argv[]) {
    // As in the program: every mouse move reaches the canvas.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QApplication application(argc, argv);
    QTranslator japanese;
    set_up_application(application, japanese);
    application.setWindowIcon(program_icon(QStringLiteral(":/fudemaru.svg")));
    const QStringList arguments = application.arguments();
    const QString mode = arguments.value(1);
    const QDir folder(arguments.value(2));
    PaintClock clock;
    QTimer::singleShot(120000, [] { fail("The benchmark run did not finish."); });

    if (mode == QStringLiteral("bare-stroke")) {
        auto *window = new BareStrokeWindow;
        clock.painted = [&clock, window](QWidget *, qint64) {
            clock.painted = nullptr;
            QTimer::singleShot(200, [&clock, window] { run_strokes(clock, window->stroke); });
        };
        window->show();
        return application.exec();
    }
    if (arguments.size() < 3 || !folder.exists())
        fail("usage: bench_screens switches|stroke|bare-sound FOLDER | bare-stroke");

    if (mode == QStringLiteral("bare-sound")) {
        // Made at start-up, as the program's services make theirs.
        QSoundEffect effect;
        auto *window = new BaselineWindow;
        clock.painted = [&clock, &effect, folder](QWidget *, qint64) {
            clock.painted = nullptr;
            QTimer::singleShot(200,
                               [&effect, folder] { play_sounds(effect, folder, bare_sounds); });
        };
        window->show();
        return application.exec();
    }

    BenchServices services(folder);
    QtNavigator navigator;
    Startup startup(services, navigator, folder);
    navigator.set_context(&startup.context());
    register_screens(navigator);
    LessonScript script(clock);
    services.script = &script;
    script.measured = print_ms;

    if (mode == QStringLiteral("stroke")) {
        QDir::setCurrent(folder.absolutePath());
        SharedState &state = startup.state();
        if (!load_settings_file(startup.context()) ||
            !load_problem_file(state, folder.filePath(starter_set), AnswerTable::Writing))
            fail("The program folder lacks the settings or the starter sets.");
        auto *drill = new WritingDrill(startup.context());
        drill->setAttribute(Qt::WA_DeleteOnClose);
        clock.painted = [&clock, drill](QWidget *, qint64) {
            clock.painted = nullptr;
            // The widest of the thickness dialog's choices.
            drill->canvas->board().set_pen_width(*pen_width(4, drill->scale));
            QTimer::singleShot(200, [&clock, drill] { run_strokes(clock, drill->canvas); });
        };
        drill->show();
        return application.exec();
    }
    if (mode != QStringLiteral("switches"))
        fail("usage: bench_screens switches|stroke|bare-sound FOLDER | bare-stroke");

    fill_program_folder(startup.context());
    script.write_answers(&startup.state(), folder.filePath(QStringLiteral("kanji-strokes.txt")));
    script.await("CoverScreen", QString(), 0, [&script](QWidget *cover) {
        run_switches(script, static_cast<CoverScreen *>(cover));
    });
    startup.run();
    return application.exec();
}
