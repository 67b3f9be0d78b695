/*
 * Builds the platform's floor: one full-screen main window with a two-menu bar, a bold caption and
 * a list of twenty problem-file names, each widget at a fixed pixel place in the client area.
 */
#include "baselinewindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>

BaselineWindow::BaselineWindow(QWidget *parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("基準"));
    QMenu *menu = menuBar()->addMenu(QStringLiteral("えらぶ(&F)"));
    menu->addAction(QStringLiteral("学習をはじめる"));
    menu->addAction(QStringLiteral("おわる(&X)"));
    menuBar()->addMenu(QStringLiteral("オプション"))->addAction(QStringLiteral("フォントの変更"));

    auto *client = new QWidget(this);
    setCentralWidget(client);
    auto *caption = new QLabel(QStringLiteral("問題を選んでね"), client);
    caption->setFont(QFont(QStringLiteral("IPAGothic"), 30, QFont::Bold));
    caption->setGeometry(100, 40, 900, 80);
    auto *list = new QListWidget(client);
    list->setFont(QFont(QStringLiteral("IPAMincho"), 16));
    for (int i = 1; i <= 20; ++i)
        list->addItem(QStringLiteral("６年の漢字%1.ka6").arg(i, 2, 10, QLatin1Char('0')));
    list->setGeometry(100, 150, 400, 600);

    // The screen's geometry is set before the full-screen state, so the window's geometry is
    // already the screen's before it is shown, and the switch mode copies it to its stage.
    setGeometry(QGuiApplication::primaryScreen()->geometry());
    setWindowState(Qt::WindowFullScreen);
}
