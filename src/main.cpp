// The program's entry point: the application, the real services, and the one place that knows
// every screen.

#include "cover/coverscreen.h"
#include "cover/problemfolderdialog.h"
#include "problems/problemeditor.h"
#include "reading/readingdrill.h"
#include "results/classviewdialog.h"
#include "results/gradebookdialog.h"
#include "results/learnerdialog.h"
#include "results/resultslocationdialog.h"
#include "results/scorescreen.h"
#include "results/weakkanjidialog.h"
#include "shell/commandline.h"
#include "shell/datafolder.h"
#include "shell/layout.h"
#include "shell/programicon.h"
#include "shell/qtnavigator.h"
#include "shell/qtservices.h"
#include "shell/startup.h"
#include "writing/writingdrill.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>

int main(int argc, char *argv[]) {
    // --help and --version answer on the terminal before anything needs a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const QString answer = terminal_answer(arguments, QStringLiteral(FUDEMARU_VERSION));
        !answer.isEmpty()) {
        std::fputs(answer.toLocal8Bit().constData(), stdout);
        return 0;
    }

    // Every mouse move reaches the canvas, so that a quick stroke keeps its bends.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("ふでまる"));
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    substitute_font_faces();

    // The standard dialogs and message box buttons speak Japanese like the rest of the program.
    QTranslator qt_japanese;
    if (qt_japanese.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&qt_japanese);

    const QDir installed(QCoreApplication::applicationDirPath());
    const ProgramFolders folders = choose_program_folders(
        installed, QFileInfo(installed.absolutePath()).isWritable(),
        user_data_folder(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath()));
    // The sounds are read where they were installed.
    QtServices services(folders.installed);
    QtNavigator navigator;
    Startup startup(services, navigator, folders.program);
    if (folders.per_user())
        startup.context().starterFolder = folders.installed;
    navigator.set_context(&startup.context());
    navigator.register_screen(ScreenId::ProblemEditor,
                              [](Context &c) { return new ProblemEditor(c); });
    navigator.register_screen(ScreenId::ScoreScreen, [](Context &c) { return new ScoreScreen(c); });
    navigator.register_preparation(ScreenId::ScoreScreen, score_screen_preparation);
    navigator.register_screen(ScreenId::GradeBookDialog,
                              [](Context &c) { return new GradeBookDialog(c); });
    navigator.register_screen(ScreenId::LearnerDialog,
                              [](Context &c) { return new LearnerDialog(c); });
    navigator.register_screen(ScreenId::ReadingDrill,
                              [](Context &c) { return new ReadingDrill(c); });
    navigator.register_preparation(ScreenId::ReadingDrill,
                                   [] { return glyph_warm_up_steps(reading_drill_captions()); });
    navigator.register_screen(ScreenId::CoverScreen, [](Context &c) { return new CoverScreen(c); });
    navigator.register_screen(ScreenId::ProblemFolderDialog,
                              [](Context &c) { return new ProblemFolderDialog(c); });
    navigator.register_screen(ScreenId::WritingDrill,
                              [](Context &c) { return new WritingDrill(c); });
    navigator.register_screen(ScreenId::WeakKanjiDialog,
                              [](Context &c) { return new WeakKanjiDialog(c); });
    navigator.register_screen(ScreenId::ResultsLocationDialog,
                              [](Context &c) { return new ResultsLocationDialog(c); });
    navigator.register_screen(ScreenId::ClassViewDialog,
                              [](Context &c) { return new ClassViewDialog(c); });

    startup.run();
    set_program_icon_after_first_paint(QStringLiteral(":/fudemaru.svg"));
    if (QApplication::topLevelWidgets().isEmpty())
        return 0;
    return application.exec();
}
