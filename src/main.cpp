// The program's entry point: the application, the real services and the navigator with every
// screen (programsetup.h), and the program folder it works in.

#include "programsetup.h"
#include "shell/commandline.h"
#include "shell/datafolder.h"
#include "shell/programicon.h"
#include "shell/qtnavigator.h"
#include "shell/qtservices.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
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
    QTranslator qt_japanese;
    set_up_application(application, qt_japanese);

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
    register_screens(navigator);

    startup.run();
    set_program_icon_after_first_paint(QStringLiteral(":/fudemaru.svg"));
    if (QApplication::topLevelWidgets().isEmpty())
        return 0;
    return application.exec();
}
