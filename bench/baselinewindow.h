#pragma once

// The platform's floor: the least a Qt Widgets program of this kind shows, a full-screen window
// with a menu bar, a list and a Japanese caption in the IPA faces.

#include <QMainWindow>

class BaselineWindow : public QMainWindow {
public:
    explicit BaselineWindow(QWidget *parent = nullptr);
};
