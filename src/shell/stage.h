#pragma once

// The one full-screen window that every full-screen screen is shown in, one screen at a time.
// Opening a new window for each screen cost more than a frame on its own (the window system maps
// and exposes it anew); changing what one window shows costs only the new screen's paint.
//
// A screen on the stage stays the window it was built as in every other respect: its title is the
// stage's title while it is shown, closing the stage closes it first (and stays open if it
// refuses), and the stage closes once no screen is left on it, which ends the program when no
// other window is open. A screen closed while the next one waits for its first paint is
// destroyed right after that paint: taking down the reading drill's hundred controls would
// otherwise hold the next screen off the display.

#include <QList>
#include <QPointer>
#include <QStackedWidget>

class Stage : public QStackedWidget {
public:
    Stage();

    // Shows the screen, in place of the one shown before; the stage takes it.
    void show_screen(QWidget *screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void follow_current_screen();
    void close_when_empty();
    void destroy_closed_screens();

    // The screen shown last, until its first paint; the screens closed meanwhile.
    QPointer<QWidget> opening_;
    QList<QPointer<QObject>> closed_;
};
