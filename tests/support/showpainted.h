#pragma once

// Shows a screen and returns once it has been painted and the work it puts off until right after
// its first paint has run, as a pupil would find it a moment after it opened.

#include <QTest>
#include <QWidget>

[[nodiscard]] inline bool show_painted(QWidget &screen) {
    screen.show();
    if (!QTest::qWaitForWindowExposed(&screen))
        return false;
    // That work runs in the event loop's turns after the paint.
    QTest::qWait(10);
    return true;
}
