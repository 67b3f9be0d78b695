/*
 * Checks the screen that follows a lesson: the score and captions it lays out, when it writes the
 * lesson into the grade book file kanji26.dat, the note it shows when that fails, and where each
 * button leads. Each test fills a ProgramFolder's shared state (lesson_done sets up a 70-point
 * lesson), builds a ScoreScreen on folder.context, then reads its widgets, the file's bytes and
 * the navigator's opened and ends. The lesson is recorded and a hidden GradeBookDialog loaded once
 * the screen is painted, or when the pupil leaves before that, so tests either wait for the paint
 * or act before it on purpose.
 */
#include "captioncheck.h"
#include "programfolder.h"
#include "results/gradebookdialog.h"
#include "results/scorechart.h"
#include "results/scorescreen.h"
#include "shell/layout.h"
#include "showpainted.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

class TestScoreScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void shows_the_score_data();
    void shows_the_score();
    void captions_prepared_for_the_opening();
    void without_the_grade_book_records_nothing();
    void records_the_lesson_before_any_click();
    void grade_book_loaded_after_the_first_paint();
    void a_lesson_not_recorded_is_told_data();
    void a_lesson_not_recorded_is_told();
    void grade_book_shown_twice_appends_once();
    void enter_shows_the_grade_book();
    void ways_out_close_the_grade_book_data();
    void ways_out_close_the_grade_book();
    void missed_questions_again_data();
    void missed_questions_again();
    void practice_result_data();
    void practice_result();
    void lesson_prepared_in_the_grade_book_starts_here();
};

// kanji26.dat after one record, in CP932: the record count, then five quoted fields each on its
// own CRLF line, the score being the 70点 of lesson_done; with no record the file holds just
// "0\r\n".
static const QByteArray one_record_book =
    cp932_bytes(u"1\r\n\"\"\r\n\"26/04/02\"\r\n\"１年\"\r\n\"よむ,test1\"\r\n\"70点\"\r\n"_qs);

static void lesson_done(ProgramFolder &folder, bool grade_book_in_use) {
    folder.state.grade_book_in_use = grade_book_in_use;
    // Seven right answers show as a score of 70, as the screen gives ten points for each right
    // answer (0 gives 0, 10 gives 100).
    folder.state.right_answers = 7;
    folder.state.lesson_description = u"よむ,test1"_qs;
}

// Deletes what close() left for later, as the event loop would.
static void settle() {
    // Without it, a screen closed with WA_DeleteOnClose would still exist when the test checks its
    // QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// Tells of every paint event in the application.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<void(QObject *)> seen) : seen_(std::move(seen)) {
        // Filtering at the application sees paint events for every widget, including those of a
        // window that is not on the display.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            seen_(watched);
        // Returning false lets every paint go on as usual.
        return false;
    }

private:
    std::function<void(QObject *)> seen_;
};

} // namespace

void TestScoreScreen::initTestCase() {
    // A fixed style and font faces keep the geometry and font checks below from varying with the
    // machine.
    QApplication::setStyle(u"Fusion"_qs);
    substitute_font_faces();
}

void TestScoreScreen::shows_the_score_data() {
    QTest::addColumn<int>("right_answers");
    QTest::addColumn<QString>("score");
    QTest::newRow("no right answer") << 0 << "0";
    QTest::newRow("seven") << 7 << "70";
    QTest::newRow("all right") << 10 << "100";
}

void TestScoreScreen::captions_prepared_for_the_opening() {
    ProgramFolder folder;
    folder.state.right_answers = 7;
    ScoreScreen screen(folder.context);
    screen.show();
    const std::vector<Caption> captions = score_screen_captions();
    for (QWidget *control : std::initializer_list<QWidget *>{
             screen.again_button, screen.other_problems_button, screen.end_button,
             screen.practice_button, screen.your_score_label, screen.score_label,
             screen.points_label}) {
        const auto *button = qobject_cast<QPushButton *>(control);
        // The list holds only push buttons and labels, so anything that is not a button is read as
        // a QLabel.
        const QString text = button ? button->text() : static_cast<QLabel *>(control)->text();
        QVERIFY2(caption_prepared(captions, control, text), qPrintable(text));
    }
}

void TestScoreScreen::shows_the_score() {
    QFETCH(int, right_answers);
    ProgramFolder folder;
    folder.state.right_answers = qint16(right_answers);
    ScoreScreen screen(folder.context);
    screen.show();

    QTEST(screen.score_label->text(), "score");
    QCOMPARE(screen.your_score_label->text(), u"あなたのとくてんは"_qs);
    QCOMPARE(screen.points_label->text(), u"てん"_qs);
    QCOMPARE(screen.windowTitle(), u"ふでまる　得点"_qs);
    // Everything is placed from the client area: u = H / 5 and v = u / 5, rounded down.
    const QSize area = screen.centralWidget()->size();
    QCOMPARE(area, display_geometry().size());
    // For example, a client area 500 high gives u = 100 and v = 20, so the points label sits at
    // (400, 200) and is 100 by 60.
    const int H = area.height(), W = area.width(), u = H / 5, v = u / 5;
    QCOMPARE(screen.your_score_label->geometry(), QRect(0, 0, W, u));
    QCOMPARE(screen.score_label->geometry(), QRect(2 * u, u, 2 * u, 2 * u));
    QCOMPARE(screen.points_label->geometry(), QRect(4 * u, 2 * u, u, 3 * v));
    // The four buttons stacked without gaps from 3.75u down to 4.75u along the right edge.
    QCOMPARE(screen.grade_book_button->geometry(),
             QRect(W - 2 * u, qRound(3.75 * u), 2 * u, u / 4));
    QCOMPARE(screen.again_button->y(), 4 * u);
    QCOMPARE(screen.end_button->geometry(), QRect(W - 2 * u, qRound(4.5 * u), 2 * u, u / 4));
    // Font sizes follow H with integer division before the conversion, so H = 600 gives 60 * 600 /
    // 579 = 62 points for the first caption, while the grade book button keeps 13.5 at any height.
    QCOMPARE(screen.other_problems_button->font().pointSizeF(), qreal(14 * H / 569));
    QCOMPARE(screen.your_score_label->font().pointSizeF(), qreal(60 * H / 579));
    QCOMPARE(screen.score_label->font().pointSizeF(), qreal(120 * H / 579));
    QCOMPARE(screen.points_label->font().pointSizeF(), qreal(40 * H / 579));
    QCOMPARE(screen.grade_book_button->font().pointSizeF(), 13.5);
    // The picture keeps the same 375 by 268 size at any display height.
    QCOMPARE(screen.picture->geometry(), QRect(0, 0, 375, 268));
    QVERIFY(!screen.picture->pixmap().isNull());
    // Drawn, not blank: the middle of the plate is not the background.
    const QImage picture = screen.picture->pixmap().toImage();
    QVERIFY(picture.pixelColor(188, 130).alpha() > 0);
}

void TestScoreScreen::without_the_grade_book_records_nothing() {
    ProgramFolder folder;
    lesson_done(folder, false);
    ScoreScreen screen(folder.context);
    screen.show();
    QVERIFY(!screen.grade_book_button->isVisible());
    QVERIFY(!screen.grade_book());
    // Without the grade book nothing is left pending and the file keeps its empty book.
    QVERIFY(!folder.state.record_pending);
    QCOMPARE(folder.bytes("kanji26.dat"), QByteArray("0\r\n"));
}

void TestScoreScreen::records_the_lesson_before_any_click() {
    ProgramFolder folder;
    lesson_done(folder, true);
    ScoreScreen screen(folder.context);
    QVERIFY(show_painted(screen));
    QVERIFY(screen.grade_book_button->isVisible());
    // Being the default button, the grade book opens on Enter, as enter_shows_the_grade_book
    // checks.
    QVERIFY(screen.grade_book_button->isDefault());
    QVERIFY(screen.grade_book() && !screen.grade_book()->isVisible());
    // The record is written once the screen is painted, before the pupil does anything, and ending
    // the program adds no second one.
    QVERIFY(!folder.state.record_pending);
    QCOMPARE(folder.bytes("kanji26.dat"), one_record_book);

    QTest::mouseClick(screen.end_button, Qt::LeftButton);
    QCOMPARE(folder.navigator.ends, 1);
    QCOMPARE(folder.bytes("kanji26.dat"), one_record_book);
}

void TestScoreScreen::grade_book_loaded_after_the_first_paint() {
    ProgramFolder folder;
    lesson_done(folder, true);
    // The grade book's controls that are painted.
    QSet<QObject *> painted;
    // Keeps each painted widget whose top-level window is a GradeBookDialog, so paints of the
    // hidden book can be told from the screen's.
    PaintWatch watch([&painted](QObject *object) {
        if (object->isWidgetType() &&
            static_cast<QWidget *>(object)->window()->inherits("GradeBookDialog"))
            painted.insert(object);
    });
    ScoreScreen screen(folder.context);
    // Loaded, and the lesson recorded, once the score is on the display.
    QVERIFY(!screen.grade_book());
    QCOMPARE(folder.bytes("kanji26.dat"), QByteArray("0\r\n"));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // QTRY lets the event loop run, as the load comes after the paint rather than within show().
    QTRY_VERIFY(screen.grade_book());
    QCOMPARE(folder.bytes("kanji26.dat"), one_record_book);
    // Its chart has the lesson just recorded.
    const ScoreSeries &shown = screen.grade_book()->score_chart->shown();
    // One point in all: the chart was filled from the book after the lesson was appended.
    QCOMPARE(shown.reading.size() + shown.writing.size(), 1);
    QVERIFY(!screen.grade_book()->isVisible());
    // Its table and chart are then drawn once off the display (their fonts and glyphs made), and it
    // stays hidden.
    QTRY_VERIFY(painted.contains(screen.grade_book()->grade_table->viewport()));
    QVERIFY(painted.contains(screen.grade_book()->score_chart));
    QVERIFY(!screen.grade_book()->isVisible());
}

void TestScoreScreen::a_lesson_not_recorded_is_told_data() {
    QTest::addColumn<bool>("grade_book_in_use");
    QTest::addColumn<QString>("book"); // "full": 100 records; "broken": bytes that do not decode
    QTest::addColumn<bool>("folder_gone"); // the program folder cannot be written any more
    QTest::addColumn<QString>("note");     // empty: no note shown
    // A readable book under 100 records is written silently; with the grade book not in use even a
    // broken book and an unwritable folder give no note, as nothing is recorded; a broken book, a
    // full one of 100 records and a failed write each give their own note.
    QTest::newRow("recorded") << true << "" << false << "";
    QTest::newRow("grade book not in use") << false << "broken" << true << "";
    QTest::newRow("book unreadable")
        << true << "broken" << false
        << "せいせきのファイルが読めないので、このせいせきは記録されていません。";
    QTest::newRow("book full") << true << "full" << false
                               << "せいせきがいっぱいなので、このせいせきは記録されていません。";
    QTest::newRow("write fails")
        << true << "" << true
        << "せいせきを保存できなかったので、このせいせきは記録されていません。";
}

void TestScoreScreen::a_lesson_not_recorded_is_told() {
    QFETCH(bool, grade_book_in_use);
    QFETCH(QString, book);
    QFETCH(bool, folder_gone);
    QFETCH(QString, note);
    ProgramFolder folder;
    lesson_done(folder, grade_book_in_use);
    if (book == u"broken"_qs)
        folder.write("kanji26.dat", "1\r\n\"\x82\"\r\n");
    if (book == u"full"_qs) {
        QString full = u"100\r\n"_qs;
        for (int i = 0; i < 100; ++i)
            full += u"\"\"\r\n\"26/04/01\"\r\n\"１年\"\r\n\"よむ,a\"\r\n\"50点\"\r\n"_qs;
        folder.write_cp932("kanji26.dat", full);
    }
    const QByteArray before = folder.bytes("kanji26.dat");
    if (folder_gone)
        folder.context.programFolder = QDir(folder.path(u"gone"_qs));

    ScoreScreen screen(folder.context);
    QVERIFY(show_painted(screen));
    // The score is shown whether or not the lesson could be recorded.
    QCOMPARE(screen.score_label->text(), u"70"_qs);
    QVERIFY(screen.score_label->isVisible());
    QCOMPARE(screen.record_note_label->isVisible(), !note.isEmpty());
    if (!note.isEmpty()) {
        QCOMPARE(screen.record_note_label->text(), note);
        // A lesson not recorded leaves the file exactly as it was.
        QCOMPARE(folder.bytes("kanji26.dat"), before);
        // Readable, clear of the score and of the buttons.
        const QRect shown = screen.record_note_label->geometry();
        QVERIFY(screen.centralWidget()->rect().contains(shown));
        for (QWidget *other : {static_cast<QWidget *>(screen.score_label),
                               static_cast<QWidget *>(screen.points_label),
                               static_cast<QWidget *>(screen.grade_book_button),
                               static_cast<QWidget *>(screen.end_button)})
            QVERIFY(!shown.intersects(other->geometry()));
        const QFontMetrics metrics(screen.record_note_label->font());
        // The note wraps within its own rectangle, so its whole text must fit that height.
        QVERIFY(metrics.boundingRect(shown, Qt::TextWordWrap, note).height() <= shown.height());
    }
}

void TestScoreScreen::grade_book_shown_twice_appends_once() {
    ProgramFolder folder;
    lesson_done(folder, true);
    ScoreScreen screen(folder.context);
    QVERIFY(show_painted(screen));
    const QPointer<GradeBookDialog> hidden = screen.grade_book();
    QVERIFY(hidden);

    QList<int> shown_record_counts;
    // What the pupil does while the book is shown: look, then press OK.
    const auto look_and_ok = [&] {
        QTimer::singleShot(0, [&] {
            auto *book = qobject_cast<GradeBookDialog *>(QApplication::activeModalWidget());
            QVERIFY(book);
            shown_record_counts.append(book->record_count());
            QTest::mouseClick(book->ok_button, Qt::LeftButton);
        });
    };
    look_and_ok();
    QTest::mouseClick(screen.grade_book_button, Qt::LeftButton);
    // The first click showed the dialog loaded after the paint, and closing it deleted it; the
    // second click shows a new one.
    QVERIFY(!hidden); // the very instance that recorded the lesson was shown and closed
    look_and_ok();
    QTest::mouseClick(screen.grade_book_button, Qt::LeftButton);

    // Both showings hold one record and the file has one, so showing the book never appends the
    // lesson again.
    QCOMPARE(shown_record_counts, (QList<int>{1, 1}));
    QCOMPARE(folder.bytes("kanji26.dat"), one_record_book);
    QVERIFY(screen.isVisible());
}

void TestScoreScreen::enter_shows_the_grade_book() {
    ProgramFolder folder;
    lesson_done(folder, true);
    ScoreScreen screen(folder.context);
    screen.show();
    // Waiting until the window is active makes sure the key press reaches it.
    QVERIFY(QTest::qWaitForWindowActive(&screen));

    bool shown = false;
    QTimer::singleShot(0, &screen, [&] {
        auto *book = qobject_cast<GradeBookDialog *>(QApplication::activeModalWidget());
        shown = book != nullptr;
        if (book)
            QTest::mouseClick(book->ok_button, Qt::LeftButton);
    });
    QTest::keyClick(&screen, Qt::Key_Return);
    QVERIFY(shown);

    // A button that has the focus takes Enter itself.
    screen.again_button->setFocus();
    QTest::keyClick(screen.again_button, Qt::Key_Return);
    QCOMPARE(
        folder.navigator.opened,
        (QList<FakeNavigator::Opened>{{ScreenId::ReadingDrill, FakeNavigator::How::Replacing}}));
}

void TestScoreScreen::ways_out_close_the_grade_book_data() {
    // way picks how the pupil leaves: 0 the close box, 1 again, 2 other problems, 3 end, matching
    // buttons[] in the test.
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("writing_mode");
    QTest::addColumn<QList<FakeNavigator::Opened>>("opened");
    // Whether the pupil leaves once the screen has loaded the book, or before (a click already
    // waiting when it opened): the lesson is recorded either way.
    QTest::addColumn<bool>("painted");
    using O = FakeNavigator::Opened;
    const auto replacing = FakeNavigator::How::Replacing;
    for (const bool painted : {true, false}) {
        const char *when = painted ? "" : ", before the book loaded";
        QTest::addRow("again after reading%s", when)
            << 1 << false << QList<O>{{ScreenId::ReadingDrill, replacing}} << painted;
        QTest::addRow("again after writing%s", when)
            << 1 << true << QList<O>{{ScreenId::WritingDrill, replacing}} << painted;
        QTest::addRow("other problems%s", when)
            << 2 << false << QList<O>{{ScreenId::CoverScreen, replacing}} << painted;
        // Ending and the close box open no screen.
        QTest::addRow("end%s", when) << 3 << false << QList<O>{} << painted;
        QTest::addRow("close box%s", when) << 0 << false << QList<O>{} << painted;
    }
}

void TestScoreScreen::ways_out_close_the_grade_book() {
    QFETCH(int, way);
    QFETCH(bool, writing_mode);
    ProgramFolder folder;
    lesson_done(folder, true);
    folder.state.writing_mode = writing_mode;
    auto *screen = new ScoreScreen(folder.context);
    const QPointer<ScoreScreen> alive = screen;
    screen->setAttribute(Qt::WA_DeleteOnClose); // as the navigator makes it
    QFETCH(bool, painted);
    if (painted)
        QVERIFY(show_painted(*screen));
    else
        screen->show();
    // Without waiting for a paint the book is not loaded yet, so the not-painted rows record the
    // lesson only on the way out.
    QCOMPARE(bool(screen->grade_book()), painted);
    const QPointer<GradeBookDialog> book = screen->grade_book();

    // Index 0 is the close box, handled by close() below, so it needs no button.
    QPushButton *const buttons[] = {nullptr, screen->again_button, screen->other_problems_button,
                                    screen->end_button};
    if (way == 0)
        screen->close();
    else
        QTest::mouseClick(buttons[way], Qt::LeftButton);
    settle();

    QTEST(folder.navigator.opened, "opened");
    QCOMPARE(folder.navigator.ends, way == 3 ? 1 : 0);
    QVERIFY(!book);
    QCOMPARE(bool(alive), way == 3); // ending the program closes no screen itself
    if (alive)
        QVERIFY(!alive->grade_book());
    // Only end leaves the screen alive, so the test deletes it here; in the other cases alive is
    // null and deleting a null pointer does nothing.
    delete alive.data();
    // Recorded exactly once, whichever way out and whether or not the paint came first.
    QCOMPARE(folder.bytes("kanji26.dat"), one_record_book);
}

void TestScoreScreen::missed_questions_again_data() {
    QTest::addColumn<bool>("writing_mode");
    QTest::addColumn<QList<int>>("missed");
    QTest::newRow("reading, none missed") << false << QList<int>{};
    QTest::newRow("reading, three missed") << false << QList<int>{0, 4, 9};
    QTest::newRow("writing, one missed") << true << QList<int>{6};
}

void TestScoreScreen::missed_questions_again() {
    QFETCH(bool, writing_mode);
    QFETCH(QList<int>, missed);
    ProgramFolder folder;
    lesson_done(folder, true);
    folder.state.writing_mode = writing_mode;
    // Ten questions s0 to s9, last_index being the index of the last.
    folder.state.last_index = 9;
    for (int i = 0; i < 10; ++i)
        folder.state.sentences[i] = u"s%1"_qs.arg(i);
    for (int entry : missed)
        folder.state.missed[entry] = true;
    auto *screen = new ScoreScreen(folder.context);
    const QPointer<ScoreScreen> alive = screen;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    QCOMPARE(screen->practice_button->text(), u"まちがえた問題だけ"_qs);
    // The button is enabled only when some question was missed.
    QCOMPARE(screen->practice_button->isEnabled(), !missed.isEmpty());
    if (missed.isEmpty()) {
        // With nothing missed there is nothing to click; the screen was never closed, so it is
        // deleted here.
        delete screen;
        return;
    }
    QTest::mouseClick(screen->practice_button, Qt::LeftButton);
    settle();
    QCOMPARE(folder.navigator.opened,
             (QList<FakeNavigator::Opened>{
                 {writing_mode ? ScreenId::WritingDrill : ScreenId::ReadingDrill,
                  FakeNavigator::How::Replacing}}));
    QVERIFY(!alive);
    QVERIFY(folder.state.practice_lesson);
    // The practice lesson keeps only the missed sentences in their order: missed {0, 4, 9} gives
    // last_index 2 and sentences s0, s4, s9.
    QCOMPARE(folder.state.last_index, missed.size() - 1);
    for (qsizetype i = 0; i < missed.size(); ++i)
        QCOMPARE(folder.state.sentences[i], u"s%1"_qs.arg(missed[i]));
    QCOMPARE(folder.bytes("kanji26.dat"), one_record_book); // the lesson's record, once
}

void TestScoreScreen::practice_result_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("note");
    // The note depends on how many of the asked questions are now right: all, some or none.
    QTest::newRow("all now right") << 3 << 3 << "ぜんぶできたよ！";
    QTest::newRow("some") << 10 << 4 << "できたよ！";
    QTest::newRow("none") << 1 << 0 << "もういちどやってみよう";
}

void TestScoreScreen::practice_result() {
    QFETCH(int, asked);
    QFETCH(int, right);
    ProgramFolder folder;
    lesson_done(folder, true);
    folder.state.practice_lesson = true;
    // last_index is one less than the number of questions asked.
    folder.state.last_index = qint16(asked - 1);
    folder.state.right_answers = qint16(right);
    ScoreScreen screen(folder.context);
    screen.show();
    QCOMPARE(screen.your_score_label->text(), u"まちがえた%1もんのうち"_qs.arg(asked));
    // A practice shows the count of right answers, not points.
    QCOMPARE(screen.score_label->text(), QString::number(right));
    QCOMPARE(screen.points_label->text(), u"もん"_qs);
    QTEST(screen.practice_label->text(), "note");
    QVERIFY(screen.practice_label->isVisible());
    // The line fits the display.
    QVERIFY(QFontMetrics(screen.your_score_label->font())
                .horizontalAdvance(screen.your_score_label->text()) <=
            screen.your_score_label->width());
    // Kept out of the grade book, which can still be looked at.
    QCOMPARE(folder.bytes("kanji26.dat"), QByteArray("0\r\n"));
    // No book is loaded ahead for a practice, yet the button stays visible.
    QVERIFY(!screen.grade_book());
    QVERIFY(screen.grade_book_button->isVisible());
}

void TestScoreScreen::lesson_prepared_in_the_grade_book_starts_here() {
    ProgramFolder folder;
    lesson_done(folder, true);
    auto *screen = new ScoreScreen(folder.context);
    const QPointer<ScoreScreen> alive = screen;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    // In the grade book the pupil chose にがてな漢字 and started a writing lesson there.
    QTimer::singleShot(0, [&] {
        auto *book = qobject_cast<GradeBookDialog *>(QApplication::activeModalWidget());
        QVERIFY(book);
        folder.state.writing_mode = true;
        folder.state.lesson_waiting = true;
        book->close();
    });
    QTest::mouseClick(screen->grade_book_button, Qt::LeftButton);
    settle();
    // A book closed with a lesson waiting makes the screen open that drill, here writing, in place
    // of itself, and clear lesson_waiting.
    QCOMPARE(
        folder.navigator.opened,
        (QList<FakeNavigator::Opened>{{ScreenId::WritingDrill, FakeNavigator::How::Replacing}}));
    QVERIFY(!alive);
    QVERIFY(!folder.state.lesson_waiting);
}

QTEST_MAIN(TestScoreScreen)
#include "test_scorescreen.moc"
