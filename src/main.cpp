// The program's entry point: the application, the real services, and the one place that knows
// every screen.

#include "cover/frmfile.h"
#include "cover/frmhyosi.h"
#include "problems/frmmondai.h"
#include "reading/frmkanjiy1.h"
#include "results/frmkekka.h"
#include "results/frmsiyousya.h"
#include "results/frmtokuten.h"
#include "shell/layout.h"
#include "shell/mkanji2.h"
#include "shell/qtnavigator.h"
#include "shell/qtservices.h"
#include "writing/frmkanjik.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

int main(int argc, char *argv[]) {
    // Every mouse move reaches the canvas, so that a quick stroke keeps its bends.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("ふでまる"));
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setWindowIcon(QIcon(QStringLiteral(":/fudemaru.svg")));
    substitute_font_faces();

    // The standard dialogs and message box buttons speak Japanese like the rest of the program.
    QTranslator qt_japanese;
    if (qt_japanese.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&qt_japanese);

    const QDir programFolder(QCoreApplication::applicationDirPath());
    QtServices services(programFolder);
    QtNavigator navigator;
    mkanji2 startup(services, navigator, programFolder);
    navigator.set_context(&startup.context());
    navigator.register_screen(ScreenId::ProblemEditor, [](Context &c) { return new frmmondai(c); });
    navigator.register_screen(ScreenId::Score, [](Context &c) { return new frmtokuten(c); });
    navigator.register_screen(ScreenId::GradeBook, [](Context &c) { return new frmkekka(c); });
    navigator.register_screen(ScreenId::Learners, [](Context &c) { return new frmsiyousya(c); });
    navigator.register_screen(ScreenId::ReadingDrill, [](Context &c) { return new frmkanjiy1(c); });
    navigator.register_screen(ScreenId::Cover, [](Context &c) { return new frmhyosi(c); });
    navigator.register_screen(ScreenId::ProblemFolder, [](Context &c) { return new frmfile(c); });
    navigator.register_screen(ScreenId::WritingDrill, [](Context &c) { return new frmkanjik(c); });

    startup.Main();
    if (QApplication::topLevelWidgets().isEmpty())
        return 0;
    return application.exec();
}
