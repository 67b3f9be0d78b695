#pragma once

// The application as the program sets it up (style, faces, Japanese standard dialogs) and every
// screen registered with a navigator: the entry point and the benchmark's screen driver share it,
// so that the driver builds exactly the program's screens.

class QApplication;
class QTranslator;
class QtNavigator;

void set_up_application(QApplication &application, QTranslator &japanese);
void register_screens(QtNavigator &navigator);
