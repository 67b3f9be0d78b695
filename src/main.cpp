// The program's entry point: the application, the real services, and the one place that knows
// every screen.

#include "cover/coverscreen.h"
#include "cover/problemfolderdialog.h"
#include "problems/problemeditor.h"
#include "reading/readingdrill.h"
#include "results/gradebookdialog.h"
#include "results/learnerdialog.h"
#include "results/scorescreen.h"
#include "shell/layout.h"
#include "shell/qtnavigator.h"
#include "shell/qtservices.h"
#include "shell/startup.h"
#include "writing/writingdrill.h"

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
    Startup startup(services, navigator, programFolder);
    navigator.set_context(&startup.context());
    navigator.register_screen(ScreenId::ProblemEditor,
                              [](Context &c) { return new ProblemEditor(c); });
    navigator.register_screen(ScreenId::ScoreScreen, [](Context &c) { return new ScoreScreen(c); });
    navigator.register_screen(ScreenId::GradeBookDialog,
                              [](Context &c) { return new GradeBookDialog(c); });
    navigator.register_screen(ScreenId::LearnerDialog,
                              [](Context &c) { return new LearnerDialog(c); });
    navigator.register_screen(ScreenId::ReadingDrill,
                              [](Context &c) { return new ReadingDrill(c); });
    navigator.register_screen(ScreenId::CoverScreen, [](Context &c) { return new CoverScreen(c); });
    navigator.register_screen(ScreenId::ProblemFolderDialog,
                              [](Context &c) { return new ProblemFolderDialog(c); });
    navigator.register_screen(ScreenId::WritingDrill,
                              [](Context &c) { return new WritingDrill(c); });

    startup.run();
    if (QApplication::topLevelWidgets().isEmpty())
        return 0;
    return application.exec();
}
