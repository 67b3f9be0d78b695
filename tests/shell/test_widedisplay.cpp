#include "captioncheck.h"
#include "cover/coverscreen.h"
#include "programfolder.h"
#include "reading/readingdrill.h"
#include "results/gradebookdialog.h"
#include "results/scorescreen.h"
#include "shell/controls.h"
#include "shell/layout.h"
#include "shell/prepared.h"
#include "writing/writingdrill.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>

#include <memory>

// The full-screen screens on a 1920 x 1080 display: the designed area stands in the middle, every
// control inside it, and the bands beside it show the screen's background colour.
class TestWideDisplay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void screens_stand_in_the_middle_data();
    void screens_stand_in_the_middle();
    void reading_drill_keys_drawn_beforehand();
    void preparations_fit_the_screens();
};

namespace {

constexpr QSize display(1920, 1080);

// A lesson of ten questions, as the cover screen leaves it for a drill.
void prepare_lesson(SharedState &state, bool writing) {
    state.last_index = 9;
    for (int i = 0; i < 10; ++i) {
        state.sentences[i] = QStringLiteral("かわであそぶ%1").arg(i);
        state.answers_for_reading[i] = QStringLiteral("川");
        state.answers_for_writing[i] = QStringLiteral("かわ");
        state.word_positions[i] = 1;
        state.word_lengths[i] = 2;
    }
    state.writing_mode = writing;
    state.sound_on = false;
    state.font_name = QStringLiteral("ＭＳ 明朝");
    state.problem_folder = app_path_marker;
    state.right_answers = 7;
}

std::unique_ptr<QMainWindow> open_screen(const QString &name, Context &context) {
    if (name == u"cover")
        return std::make_unique<CoverScreen>(context);
    if (name == u"reading")
        return std::make_unique<ReadingDrill>(context);
    if (name == u"writing")
        return std::make_unique<WritingDrill>(context);
    return std::make_unique<ScoreScreen>(context);
}

} // namespace

void TestWideDisplay::initTestCase() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    substitute_font_faces();
    QCOMPARE(display_geometry().size(), display);
}

void TestWideDisplay::screens_stand_in_the_middle_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QSizeF>("design");
    QTest::addColumn<QColor>("background");
    QTest::newRow("cover") << "cover" << QSizeF(800, 573) << designed_color(0x00C0FFC0);
    QTest::newRow("reading drill") << "reading" << QSizeF(800, 573) << QColor(Qt::white);
    QTest::newRow("writing drill") << "writing" << QSizeF(1016, 720) << QColor(128, 255, 255);
    QTest::newRow("score screen") << "score" << QSizeF(4, 3) << QColor(Qt::white);
}

void TestWideDisplay::screens_stand_in_the_middle() {
    QFETCH(QString, screen);
    QFETCH(QSizeF, design);
    QFETCH(QColor, background);
    ProgramFolder folder;
    prepare_lesson(folder.state, screen == u"writing");
    const std::unique_ptr<QMainWindow> window = open_screen(screen, folder.context);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QWidget *backdrop = window->centralWidget();
    const QSize client = backdrop->size();
    QCOMPARE(client.width(), display.width());
    auto *area = backdrop->findChild<QWidget *>(QStringLiteral("designed_area"));
    QVERIFY(area);
    // The bands either side are alike, and wide: the design is far narrower than the display.
    const QRect place = area->geometry();
    QVERIFY2(place.left() > 200, qPrintable(QString::number(place.left())));
    QCOMPARE(client.width() - 1 - place.right(), place.left());
    const float scale = scale_within(client, design.width(), design.height());
    QCOMPARE(place, designed_area_rect(client, scale, design.width(), design.height()));
    // Every control shown stands inside the area.
    for (QWidget *control : area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control->isVisibleTo(area))
            QVERIFY2(area->rect().contains(control->geometry()),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                    .arg(control->metaObject()->className())
                                    .arg(control->x())
                                    .arg(control->y())
                                    .arg(control->width())
                                    .arg(control->height())));
    // The bands show the screen's background.
    const QImage picture = backdrop->grab().toImage();
    for (const QPoint &point : {QPoint(5, client.height() / 2), QPoint(client.width() - 6, 5),
                                QPoint(place.left() - 3, client.height() - 6)})
        QCOMPARE(picture.pixelColor(point), background);
}

// The kana keys' captions are large here, too large for Qt's glyphs; the drill's preparation draws
// its keyboard and every key whole as the drill shows them, and the drill's paint draws no key or
// caption anew.
void TestWideDisplay::reading_drill_keys_drawn_beforehand() {
    clear_button_images();
    const qsizetype before = button_images_drawn();
    for (const IdleStep &step : reading_drill_key_steps())
        step();
    const qsizetype prepared = button_images_drawn() - before;
    QVERIFY(prepared > 60); // each key once, keys alike (the switched-off ones) once in all
    QPointer<QWidget> keyboard;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == u"kana_keyboard")
            keyboard = widget;
    QVERIFY(keyboard);
    ProgramFolder folder;
    prepare_lesson(folder.state, false);
    const auto drill = open_screen(QStringLiteral("reading"), folder.context);
    // The drill took the keyboard made beforehand, at the scale it got on this display.
    QCOMPARE(drill->findChild<QWidget *>(QStringLiteral("kana_keyboard")), keyboard.data());
    drill->show();
    QVERIFY(QTest::qWaitForWindowExposed(drill.get()));
    drill->grab();
    QCOMPARE(button_images_drawn() - before, prepared);
    clear_button_images();
}

// What the screens' preparations make fits the screens as they open here, where the height of the
// menu bar, and so the titles of its menus, decides the scale.
void TestWideDisplay::preparations_fit_the_screens() {
    ProgramFolder folder;
    prepare_lesson(folder.state, true);
    const auto cover_window = open_screen(QStringLiteral("cover"), folder.context);
    const auto *cover = static_cast<CoverScreen *>(cover_window.get());
    const std::vector<Caption> cover_captions = cover_screen_captions({});
    for (QPushButton *button : {cover->start_button, cover->learners_button})
        QVERIFY2(caption_prepared(cover_captions, button, button->text()),
                 qPrintable(button->text()));
    QVERIFY(caption_prepared(cover_captions, cover->prompt_label, cover->prompt_label->text()));

    // The lesson's sentences in the pupil's face, at each drill's size (the cover emptied them).
    prepare_lesson(folder.state, true);
    QString lesson;
    for (int i = 0; i < 10; ++i)
        lesson += folder.state.sentences[i] + folder.state.answers_for_reading[i] +
                  folder.state.answers_for_writing[i];
    {
        const auto reading = open_screen(QStringLiteral("reading"), folder.context);
        const auto *sentence = reading->findChild<QLabel *>(QStringLiteral("sentence_label"));
        QVERIFY(sentence && !sentence->text().isEmpty());
        QVERIFY(caption_prepared(reading_drill_lesson_captions(folder.state, lesson), sentence,
                                 sentence->text()));
    }

    prepare_writing_canvas();
    QImage canvas = take_prepared_image(Chalkboard::prepared_image_name);
    QVERIFY(!canvas.isNull());
    const qint64 prepared_canvas = canvas.cacheKey();
    keep_prepared_image(Chalkboard::prepared_image_name, canvas);
    canvas = QImage();
    const auto writing_window = open_screen(QStringLiteral("writing"), folder.context);
    auto *writing = static_cast<WritingDrill *>(writing_window.get());
    QCOMPARE(writing->canvas->board().image().cacheKey(), prepared_canvas);
    QCOMPARE(writing->canvas->board().image().size(), writing->canvas->size());
    QVERIFY(caption_prepared(writing_drill_lesson_captions(folder.state, lesson),
                             writing->sentence_label, writing->sentence_label->text()));
    QVERIFY(caption_prepared(writing_drill_lesson_captions(folder.state, lesson),
                             writing->marked_part_label, writing->marked_part_label->text()));
    const std::vector<Caption> writing_captions = writing_drill_captions();
    for (QPushButton *button : {writing->check_button, writing->undo_button})
        QVERIFY2(caption_prepared(writing_captions, button, button->text().trimmed()),
                 qPrintable(button->text()));
}

// The offscreen platform gives a display of the size in its configuration file.
int main(int argc, char *argv[]) {
    QTemporaryFile configuration;
    if (!configuration.open())
        return 1;
    configuration.write(QStringLiteral(R"({"screens": [{"name": "wide", "x": 0, "y": 0,
        "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                            .arg(display.width())
                            .arg(display.height())
                            .toUtf8());
    configuration.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration.fileName().toUtf8());
    QApplication application(argc, argv);
    TestWideDisplay test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_widedisplay.moc"
