#pragma once

// The application as the program's entry point sets it up (style, icon, faces, Japanese standard
// dialogs) and every screen registered with a navigator, for drivers that build the program's
// screens themselves.

class QApplication;
class QTranslator;
class QtNavigator;

void set_up_application(QApplication &application, QTranslator &japanese);
void register_screens(QtNavigator &navigator);
