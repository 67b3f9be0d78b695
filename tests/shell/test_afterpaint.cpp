// Work put off until a window's first paint.

#include "shell/afterpaint.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

class TestAfterPaint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runs_once_after_the_first_paint_data();
    void runs_once_after_the_first_paint();
    void nothing_runs_for_a_window_gone_first();
    void runs_after_the_paint_that_shows_a_widget_in_a_shown_window();
};

void TestAfterPaint::runs_once_after_the_first_paint_data() {
    QTest::addColumn<bool>("native_window_first");
    QTest::newRow("a window not yet created") << false;
    QTest::newRow("a window created before") << true;
}

void TestAfterPaint::runs_once_after_the_first_paint() {
    QFETCH(bool, native_window_first);
    QWidget window;
    window.resize(200, 100);
    // Creating the native window first with winId() must not change when the work runs.
    if (native_window_first)
        window.winId();
    int runs = 0;
    bool painted_before = false;
    after_first_paint(&window, [&] {
        ++runs;
        painted_before = window.isVisible();
    });
    // Events handled before show() must not run it.
    QCoreApplication::processEvents();
    QCOMPARE(runs, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(runs, 1);
    // It ran with the window visible, after its paint.
    QVERIFY(painted_before);
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A later show repaints, but the work ran once and stays done.
    QTest::qWait(20);
    QCOMPARE(runs, 1);
}

void TestAfterPaint::nothing_runs_for_a_window_gone_first() {
    int runs = 0;
    auto window = std::make_unique<QWidget>();
    after_first_paint(window.get(), [&runs] { ++runs; });
    window->show();
    // The window is deleted before its paint is handled, so the work never runs and its captures
    // are not touched.
    window.reset();
    QTest::qWait(20);
    QCOMPARE(runs, 0);
}

// A screen shown in a window already on the display, as on the stage: its work waits for the paint
// that shows it, not for the window's first one.
void TestAfterPaint::runs_after_the_paint_that_shows_a_widget_in_a_shown_window() {
    QWidget window;
    window.resize(200, 100);
    auto *screen = new QWidget(&window);
    // The child stays hidden through the window's first paint, so that paint must not count.
    screen->hide();
    int runs = 0;
    bool painted_before = false;
    after_first_paint(screen, [&] {
        ++runs;
        painted_before = screen->isVisible();
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    QCOMPARE(runs, 0);
    screen->show();
    // Showing the child repaints it within the shown window, and only then does the work run.
    QTRY_COMPARE(runs, 1);
    QVERIFY(painted_before);
    screen->hide();
    screen->show();
    // Hiding and showing again runs nothing more.
    QTest::qWait(20);
    QCOMPARE(runs, 1);
}

QTEST_MAIN(TestAfterPaint)
#include "test_afterpaint.moc"
