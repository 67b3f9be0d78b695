// The running program's navigator: full-screen screens take turns on one window, the stage, while
// other screens stay windows of their own.

#include "fakeservices.h"
#include "shell/captionsahead.h"
#include "shell/context.h"
#include "shell/controls.h"
#include "shell/layout.h"
#include "shell/qtnavigator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

class TestStage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void full_screen_screens_take_turns_on_one_window();
    void new_screen_takes_the_typing();
    void title_follows_the_screen_shown();
    void closing_the_window_closes_the_screen_data();
    void closing_the_window_closes_the_screen();
    void window_screen_between_full_screen_ones();
    void last_screen_closed_ends_the_program();
    void screen_left_goes_after_the_next_ones_first_paint();
    void screens_passed_through_unpainted_go_too();
    void screen_prepared_again_once_it_has_opened();
    void captions_drawn_ahead_only_for_the_first_screen();
};

namespace {

// A screen as the program builds them: a main window that fills the display, or one of a fixed
// size; it may refuse to close, and it may hand the typing to a box of its own.
class TestScreen : public QMainWindow {
public:
    TestScreen(const QString &title, bool full_screen) {
        setWindowTitle(title);
        box = new QLineEdit(this);
        setCentralWidget(box);
        // A caption in the application's designed colours, drawn ahead when the screen opens
        // unprepared.
        auto *button = new QPushButton(title, box);
        set_back_color(button, designed_color(0x0000FF00));
        button->setGeometry(10, 40, 200, 40);
        if (full_screen)
            fill_display(this);
        else
            resize(300, 200);
        box->setFocus();
    }

    QLineEdit *box;
    bool refuse_close = false;

protected:
    void closeEvent(QCloseEvent *event) override {
        if (refuse_close)
            event->ignore();
        else
            QMainWindow::closeEvent(event);
    }
};

// Counts the updates of a window: each paints what has changed in it. The request comes to the
// native window or to the widget.
class UpdateCount : public QObject {
public:
    explicit UpdateCount(QWidget *window) {
        window->installEventFilter(this);
        window->windowHandle()->installEventFilter(this);
    }
    int updates = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose)
            ++updates;
        return false;
    }
};

// The visible windows of the program.
QList<QWidget *> visible_windows() {
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            windows.append(widget);
    return windows;
}

} // namespace

// Each test has a navigator of its own, on which the cover, the reading drill and the score
// screen fill the display and the problem editor does not; screens made are kept for the checks.
struct Fixture {
    SharedState state;
    FakeServices services;
    QtNavigator navigator;
    Context context{state, services, navigator, QDir::temp()};
    QList<QPointer<TestScreen>> made;

    Fixture() {
        navigator.set_context(&context);
        const auto add = [this](ScreenId id, const QString &title, bool full_screen) {
            navigator.register_screen(id, [this, title, full_screen](Context &) {
                auto *screen = new TestScreen(title, full_screen);
                made.append(screen);
                return screen;
            });
        };
        add(ScreenId::CoverScreen, QStringLiteral("表紙"), true);
        add(ScreenId::ReadingDrill, QStringLiteral("読み"), true);
        add(ScreenId::ScoreScreen, QStringLiteral("結果"), true);
        add(ScreenId::ProblemEditor, QStringLiteral("問題作成"), false);
    }

    TestScreen *last() const { return made.last(); }
    // Opens a screen in place of the one shown, as the screens do.
    void move_on(ScreenId id) {
        QPointer<TestScreen> from = last();
        navigator.open(id);
        from->close();
    }
};

static Fixture *fixture = nullptr;

void TestStage::init() {
    fixture = new Fixture;
}

void TestStage::cleanup() {
    delete fixture;
    fixture = nullptr;
}

void TestStage::full_screen_screens_take_turns_on_one_window() {
    fixture->navigator.open(ScreenId::CoverScreen);
    QCOMPARE(visible_windows().size(), 1);
    QWidget *stage = visible_windows().first();
    QVERIFY(QTest::qWaitForWindowExposed(stage));
    QVERIFY(stage->windowState().testFlag(Qt::WindowFullScreen));
    QPointer<TestScreen> cover = fixture->last();
    QCOMPARE(cover->window(), stage);
    QCOMPARE(cover->geometry().size(), stage->size());

    fixture->move_on(ScreenId::ReadingDrill);
    QCOMPARE(visible_windows(), QList<QWidget *>{stage});
    TestScreen *drill = fixture->last();
    QCOMPARE(drill->window(), stage);
    QVERIFY(drill->isVisible());
    QVERIFY(!cover->isVisible());
    // The screen left is gone, as a closed window was.
    QTRY_VERIFY(cover.isNull());
    QCOMPARE(drill->geometry().size(), stage->size());
}

void TestStage::new_screen_takes_the_typing() {
    fixture->navigator.open(ScreenId::CoverScreen);
    QWidget *stage = fixture->last()->window();
    QVERIFY(QTest::qWaitForWindowActive(stage));
    QTRY_COMPARE(QApplication::focusWidget(), fixture->last()->box);
    fixture->move_on(ScreenId::ReadingDrill);
    QTRY_COMPARE(QApplication::focusWidget(), fixture->last()->box);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QCOMPARE(fixture->last()->box->text(), QStringLiteral("abc"));
}

void TestStage::title_follows_the_screen_shown() {
    fixture->navigator.open(ScreenId::CoverScreen);
    QWidget *stage = fixture->last()->window();
    QCOMPARE(stage->windowTitle(), QStringLiteral("表紙"));
    fixture->move_on(ScreenId::ScoreScreen);
    QCOMPARE(stage->windowTitle(), QStringLiteral("結果"));
    fixture->last()->setWindowTitle(QStringLiteral("結果　２"));
    QCOMPARE(stage->windowTitle(), QStringLiteral("結果　２"));
}

void TestStage::closing_the_window_closes_the_screen_data() {
    QTest::addColumn<bool>("refuse");
    QTest::newRow("the screen closes") << false;
    QTest::newRow("the screen refuses") << true;
}

// The window's close button reaches the screen shown, which may refuse as a window could.
void TestStage::closing_the_window_closes_the_screen() {
    QFETCH(bool, refuse);
    fixture->navigator.open(ScreenId::CoverScreen);
    QPointer<TestScreen> cover = fixture->last();
    cover->refuse_close = refuse;
    QWidget *stage = cover->window();
    QVERIFY(QTest::qWaitForWindowExposed(stage));
    QCOMPARE(stage->close(), !refuse);
    QCOMPARE(stage->isVisible(), refuse);
    QCOMPARE(cover->isVisible(), refuse);
    if (!refuse)
        QTRY_VERIFY(cover.isNull());
}

// The problem editor keeps a window of its own; the cover it opens again is back on the stage.
void TestStage::window_screen_between_full_screen_ones() {
    QSignalSpy last_window_closed(qApp, &QGuiApplication::lastWindowClosed);
    fixture->navigator.open(ScreenId::CoverScreen);
    QWidget *stage = fixture->last()->window();
    fixture->move_on(ScreenId::ProblemEditor);
    TestScreen *editor = fixture->last();
    QVERIFY(editor->isWindow());
    QVERIFY(editor->isVisible());
    QTRY_VERIFY(!stage->isVisible());
    QCOMPARE(visible_windows(), QList<QWidget *>{editor});

    fixture->move_on(ScreenId::CoverScreen);
    TestScreen *cover = fixture->last();
    QCOMPARE(cover->window(), stage);
    QVERIFY(stage->isVisible());
    QTRY_COMPARE(visible_windows(), QList<QWidget *>{stage});
    QCOMPARE(stage->windowTitle(), QStringLiteral("表紙"));
    QCOMPARE(last_window_closed.size(), 0);
}

// A screen that closes without opening another leaves no window, which ends the program. Last, as
// the application's event loop runs to its end.
void TestStage::last_screen_closed_ends_the_program() {
    QSignalSpy last_window_closed(qApp, &QGuiApplication::lastWindowClosed);
    fixture->navigator.open(ScreenId::CoverScreen);
    fixture->move_on(ScreenId::ReadingDrill);
    QVERIFY(QTest::qWaitForWindowExposed(fixture->last()->window()));
    bool gave_up = false;
    QTimer::singleShot(0, fixture->last(), &QWidget::close);
    QTimer give_up;
    give_up.setSingleShot(true);
    connect(&give_up, &QTimer::timeout, qApp, [&gave_up] {
        gave_up = true;
        QCoreApplication::quit();
    });
    give_up.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!gave_up);
    QCOMPARE(last_window_closed.size(), 1);
    QVERIFY(visible_windows().isEmpty());
}

// The screen left is destroyed once the next one has been painted, so that taking it down does not
// hold the new screen off the display.
void TestStage::screen_left_goes_after_the_next_ones_first_paint() {
    fixture->navigator.open(ScreenId::CoverScreen);
    QWidget *stage = fixture->last()->window();
    QVERIFY(QTest::qWaitForWindowExposed(stage));
    QPointer<TestScreen> cover = fixture->last();
    UpdateCount stage_updates(stage);
    fixture->navigator.open(ScreenId::ReadingDrill);
    stage_updates.updates = 0;
    cover->close();
    int updates_when_destroyed = -1;
    connect(cover, &QObject::destroyed, [&] { updates_when_destroyed = stage_updates.updates; });
    // Its deletion comes due before the window's next paint.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(cover);
    QTRY_VERIFY(cover.isNull());
    QVERIFY(updates_when_destroyed > 0);
}

// Screens opened and left before any paint are destroyed all the same, after the paint of the one
// the pupil sees.
void TestStage::screens_passed_through_unpainted_go_too() {
    fixture->navigator.open(ScreenId::CoverScreen);
    QVERIFY(QTest::qWaitForWindowExposed(fixture->last()->window()));
    QPointer<TestScreen> cover = fixture->last();
    fixture->move_on(ScreenId::ReadingDrill);
    QPointer<TestScreen> drill = fixture->last();
    fixture->move_on(ScreenId::ScoreScreen);
    QPointer<TestScreen> score = fixture->last();
    QTRY_VERIFY(cover.isNull() && drill.isNull());
    QVERIFY(score && score->isVisible());
}

// What was prepared for a screen is used by its opening (and let go then): the next time it is
// about to open, it is prepared anew, and only once until it opens again.
void TestStage::screen_prepared_again_once_it_has_opened() {
    int asked = 0;
    fixture->navigator.register_preparation(ScreenId::ReadingDrill, [&] {
        ++asked;
        return std::vector<IdleStep>{[] {}};
    });
    fixture->navigator.open(ScreenId::CoverScreen);
    QVERIFY(QTest::qWaitForWindowExposed(fixture->last()->window()));
    QObject owner;
    fixture->navigator.prepare(ScreenId::ReadingDrill, &owner);
    QTRY_VERIFY(owner.children().isEmpty());
    fixture->navigator.prepare(ScreenId::ReadingDrill, &owner);
    QCOMPARE(asked, 1);

    fixture->move_on(ScreenId::ReadingDrill);
    QPointer<TestScreen> drill = fixture->last();
    // Once the drill has been painted.
    QTRY_VERIFY(!fixture->made.first());
    fixture->move_on(ScreenId::ScoreScreen);
    fixture->navigator.prepare(ScreenId::ReadingDrill, &owner);
    QCOMPARE(asked, 2);
}

void TestStage::captions_drawn_ahead_only_for_the_first_screen() {
    qsizetype taken = captions_taken_ahead();
    fixture->navigator.open(ScreenId::CoverScreen);
    QVERIFY(QTest::qWaitForWindowExposed(fixture->last()->window()));
    QTRY_VERIFY(captions_taken_ahead() > taken);

    // The next screen opens in the window that is there, its caption drawn in place.
    taken = captions_taken_ahead();
    fixture->move_on(ScreenId::ReadingDrill);
    // Once the drill has been painted.
    QTRY_VERIFY(!fixture->made.first());
    QCOMPARE(captions_taken_ahead(), taken);
}

QTEST_MAIN(TestStage)
#include "test_stage.moc"
