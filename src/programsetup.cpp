/*
 * Sets up the application object and registers, with a navigator, a factory for each screen and,
 * for some screens, a preparation. A preparation returns idle steps that draw captions' glyphs in
 * their fonts before the screen opens. The preparation lambdas hold the navigator by reference and
 * ask it for its context only when they run. When no context exists yet, they fall back to
 * captions that need none. Both the entry point and the benchmark's driver call these two
 * functions.
 */
#include "programsetup.h"

#include "cover/coverrules.h"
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
#include "shell/largetext.h"
#include "shell/layout.h"
#include "shell/lazystandardicons.h"
#include "shell/qtnavigator.h"
#include "shell/scrollbarbands.h"
#include "writing/writingdrill.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

// The caller keeps the translator alive, since installTranslator stores only its address. A failed
// load leaves the standard dialogs in their default language.
void set_up_application(QApplication &application, QTranslator &japanese) {
    application.setApplicationName(QStringLiteral("ふでまる"));
    // Large captions are drawn from kept images of their glyphs (see largetext.h), scroll bars
    // in bands (see scrollbarbands.h), the menu bar's icons when first drawn
    // (lazystandardicons.h).
    application.setStyle(with_large_text(with_scroll_bars_in_bands(
        with_lazy_standard_icons(QStyleFactory::create(QStringLiteral("Fusion"))))));
    substitute_font_faces();
    // The standard dialogs and message box buttons speak Japanese like the rest of the program.
    if (japanese.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&japanese);
}

namespace {

// One instantiation per screen type, so every registration passes the same kind of factory taking
// the context.
template <typename Screen> QWidget *make_screen(Context &context) {
    return new Screen(context);
}

// A lesson text's characters warmed in a drill's fonts for it, as its captions function gives
// them for the pupil's settings.
std::function<std::vector<IdleStep>(const QString &)>
lesson_text_steps(QtNavigator &navigator,
                  std::vector<Caption> (*captions)(const SharedState &, const QString &)) {
    // The context is looked up on each call rather than captured, because it may not exist when
    // the preparation is registered; without one no steps are returned.
    return [&navigator, captions](const QString &text) {
        const Context *context = navigator.context();
        if (!context)
            return std::vector<IdleStep>();
        const std::vector<Caption> shown = captions(context->state, text);
        return with_glyphs_at_other_places(glyph_warm_up_steps(shown), shown);
    };
}

} // namespace

// Screens with no preparation registered here get only their factory; the order of registrations
// is not used by these calls.
void register_screens(QtNavigator &navigator) {
    navigator.register_screen(ScreenId::ProblemEditor, make_screen<ProblemEditor>);
    navigator.register_screen(ScreenId::ScoreScreen, make_screen<ScoreScreen>);
    navigator.register_preparation(ScreenId::ScoreScreen, score_screen_preparation);
    navigator.register_screen(ScreenId::GradeBookDialog, make_screen<GradeBookDialog>);
    navigator.register_screen(ScreenId::LearnerDialog, make_screen<LearnerDialog>);
    navigator.register_screen(ScreenId::ReadingDrill, make_screen<ReadingDrill>);
    // The drill's fixed captions come first, then the pupil's font captions when a context exists.
    // After the glyph steps come the steps that build and draw the kana keyboard panel.
    navigator.register_preparation(ScreenId::ReadingDrill, [&navigator] {
        std::vector<Caption> captions = reading_drill_captions();
        if (const Context *context = navigator.context())
            for (Caption &caption : reading_drill_pupil_captions(context->state))
                captions.push_back(std::move(caption));
        std::vector<IdleStep> steps = glyph_warm_up_steps(captions);
        for (IdleStep &step : reading_drill_key_steps())
            steps.push_back(std::move(step));
        return with_glyphs_at_other_places(std::move(steps), captions);
    });
    navigator.register_screen(ScreenId::CoverScreen, make_screen<CoverScreen>);
    // Without a context, the cover's captions are built from an empty list of file names.
    navigator.register_preparation(ScreenId::CoverScreen, [&navigator] {
        // Reading the folder here keeps its listing for the cover, when it may be kept.
        const Context *context = navigator.context();
        const std::vector<Caption> captions = cover_screen_captions(
            context ? problem_file_names(context->problem_folder_path()) : QStringList());
        return with_glyphs_at_other_places(glyph_warm_up_steps(captions), captions);
    });
    navigator.register_screen(ScreenId::ProblemFolderDialog, make_screen<ProblemFolderDialog>);
    navigator.register_screen(ScreenId::WritingDrill, make_screen<WritingDrill>);
    // The canvas step runs after every glyph step, so the glyphs are warmed before the canvas.
    navigator.register_preparation(ScreenId::WritingDrill, [] {
        const std::vector<Caption> captions = writing_drill_captions();
        std::vector<IdleStep> steps = glyph_warm_up_steps(captions);
        steps.push_back(prepare_writing_canvas);
        return with_glyphs_at_other_places(std::move(steps), captions);
    });
    // These steps depend on each lesson's text, so each drill supplies its own captions function.
    navigator.register_lesson_text_preparation(
        ScreenId::ReadingDrill, lesson_text_steps(navigator, reading_drill_lesson_captions));
    navigator.register_lesson_text_preparation(
        ScreenId::WritingDrill, lesson_text_steps(navigator, writing_drill_lesson_captions));
    navigator.register_screen(ScreenId::WeakKanjiDialog, make_screen<WeakKanjiDialog>);
    navigator.register_screen(ScreenId::ResultsLocationDialog, make_screen<ResultsLocationDialog>);
    navigator.register_screen(ScreenId::ClassViewDialog, make_screen<ClassViewDialog>);
}
