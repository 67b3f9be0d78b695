#include "programsetup.h"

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
#include "shell/layout.h"
#include "shell/qtnavigator.h"
#include "writing/writingdrill.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

void set_up_application(QApplication &application, QTranslator &japanese) {
    application.setApplicationName(QStringLiteral("ふでまる"));
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    substitute_font_faces();
    // The standard dialogs and message box buttons speak Japanese like the rest of the program.
    if (japanese.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&japanese);
}

void register_screens(QtNavigator &navigator) {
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
}
