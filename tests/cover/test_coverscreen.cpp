/*
 * Drives the cover screen through Qt Test: each slot writes a program folder with a few CP932
 * problem files, builds a CoverScreen on that folder's context, shows it offscreen, then clicks,
 * types or triggers its actions. Results are read back from the shared state, from the navigator's
 * recorded openings, preparations and ends, and from the services' recorded messages, font choices
 * and stored values. The helpers at the top write problem text, find and click list rows and
 * compare messages. Other slots call the picture drawing, the kept-picture store, the name
 * delegate and the settings file directly, and the kept pictures outlast each slot.
 */
#include "captioncheck.h"
#include "cover/coverpicture.h"
#include "cover/coverrules.h"
#include "cover/coverscreen.h"
#include "cover/keptpicture.h"
#include "cover/namelistdelegate.h"
#include "imagecompare.h"
#include "programfolder.h"
#include "shell/layout.h"
#include "shell/settings.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>

using How = FakeNavigator::How;

// Qt Test runs each private slot as one test, in the order they are declared. A slot whose name
// ends in _data fills a table, and the slot of the same name without the suffix then runs once for
// each row of that table.
class TestCoverScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void loads_fresh();
    void captions_prepared_for_the_opening();
    void picture_shows_its_drawing_data();
    void picture_shows_its_drawing();
    void picture_drawn_on_an_opaque_colour_has_no_alpha();
    void kept_pixels_come_back_exactly_data();
    void kept_pixels_come_back_exactly();
    void kept_picture_found_only_for_what_it_was_kept_for();
    void next_cover_shows_the_kept_picture();
    void option_shown_names_the_drill_data();
    void option_shown_names_the_drill();
    void chosen_drill_prepared_after_the_first_paint_data();
    void chosen_drill_prepared_after_the_first_paint();
    void chosen_file_prepared_for_the_chosen_drill();
    void enter_does_nothing_before_a_file_is_chosen();
    void enter_goes_to_the_focused_button_data();
    void enter_goes_to_the_focused_button();
    void start_loads_and_hands_over_data();
    void start_loads_and_hands_over();
    void lesson_prepared_in_the_grade_book_starts_here_data();
    void lesson_prepared_in_the_grade_book_starts_here();
    void unloadable_file_stays_on_the_cover();
    void grade_book_on_and_off();
    void buttons_and_menu_items_data();
    void buttons_and_menu_items();
    void sound_items_and_end();
    void credit_box();
    void folder_dialog_refreshes_the_list();
    void missing_problem_folder_is_explained();
    void large_folder_shows_its_first_rows_at_once();
    void file_names_are_not_edited();
    void rows_widen_with_a_longer_name();
    void rows_paint_as_the_standard_delegate_data();
    void rows_paint_as_the_standard_delegate();
    void results_location_command();
    void font_command_data();
    void font_command();
    void font_command_keeps_the_stored_name_data();
    void font_command_keeps_the_stored_name();
    void font_that_cannot_be_stored_is_told_data();
    void font_that_cannot_be_stored_is_told();
};

// A full set of ten sentences "<word>N" with the answer "問N", position 1 and length 2.
static QString problem_text(const QString &word) {
    // The text opens with a "9" line ahead of the records, the same header broken.ka6 uses, and
    // every line ends in CRLF.
    QString text = QStringLiteral("9\r\n");
    for (int i = 0; i < 10; ++i)
        text += QStringLiteral("\"%1%2\",\"問%2\",1,2\r\n").arg(word).arg(i);
    return text;
}

// The program folder with its settings in the shared state and a few problem files.
static void prepare(ProgramFolder &folder) {
    // app_path_marker makes the program folder itself the problem folder, so the files written
    // below are the ones the cover lists. missing_problem_folder_is_explained sets it again to
    // bring the list back.
    folder.state.problem_folder = app_path_marker;
    // The font tests expect this name as the preset handed to the chooser and as the name kept
    // when nothing is stored.
    folder.state.font_name = QStringLiteral("ＭＳ 明朝");
    folder.write_cp932("test1.ka6", problem_text("いち"));
    folder.write_cp932("kanji2.ka6", problem_text("に"));
    // The file is listed like the others, but loading it fails. Starting it gives the error
    // message checked in unloadable_file_stays_on_the_cover, and choosing it prepares no text.
    folder.write_cp932("broken.ka6", "9\r\n\"あ\",\"字\",1,1\r\n"); // one record of ten
    // A file without the .ka6 ending: loads_fresh expects only the three problem files, so the
    // listing must leave this one out.
    folder.write("readme.txt", "not a problem");
}

// Waiting for the window to be exposed lets layout and the first paint settle before a test reads
// geometry or grabs pixels. A failed QVERIFY returns only from this helper; the test has already
// been marked as failed.
static void show(CoverScreen &screen) {
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
}

// The row that shows the name, once; invalid when there is none or more than one.
static QModelIndex item(CoverScreen &screen, const QString &name) {
    const QAbstractItemModel *names = screen.file_list->model();
    // Starting at row 0 with a hit count of -1 returns every exact match. Checking the size turns
    // a name listed twice into an invalid index, which then fails click_file.
    const QModelIndexList found =
        names->match(names->index(0, 0), Qt::DisplayRole, name, -1, Qt::MatchExactly);
    return found.size() == 1 ? found.first() : QModelIndex();
}

static void click_file(CoverScreen &screen, const QString &name) {
    const QModelIndex file = item(screen, name);
    QVERIFY2(file.isValid(), qPrintable(name));
    // The click goes to the viewport at the row's centre, so the choice passes through the view's
    // own mouse handling, as a user's click would, and not through the selection model directly.
    QTest::mouseClick(screen.file_list->viewport(), Qt::LeftButton, {},
                      screen.file_list->visualRect(file).center());
}

static QStringList shown_files(const CoverScreen &screen) {
    QStringList names;
    const QAbstractItemModel *model = screen.file_list->model();
    // Column 0 is read in row order, so comparisons also check the list's order: the names come
    // out sorted, as in "broken.ka6", "kanji2.ka6", "test1.ka6".
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->index(row, 0).data().toString());
    return names;
}

static bool nothing_chosen(const CoverScreen &screen) {
    // This checks for a selection, not a current index. A list can have a current row while no
    // file is chosen.
    return !screen.file_list->selectionModel()->hasSelection();
}

// The message shown at the index, with its text, title and buttons.
static void expect_message(const FakeServices &services, qsizetype index, const QString &text,
                           const QString &title, MessageButtons buttons) {
    // Checking the index first makes a missing message fail the test instead of reading past the
    // end of the list.
    QVERIFY(index < services.messages.size());
    QCOMPARE(services.messages[index].text, text);
    QCOMPARE(services.messages[index].title, title);
    QCOMPARE(services.messages[index].buttons, buttons);
}

void TestCoverScreen::initTestCase() {
    // The style and the font faces are set once, before any screen is built, so every slot's sizes
    // and pixels come from the same style and faces.
    QApplication::setStyle("Fusion");
    substitute_font_faces();
}

void TestCoverScreen::captions_prepared_for_the_opening() {
    ProgramFolder folder;
    prepare(folder);
    // The file is empty. Only its kana and kanji name matters: the list's prepared captions must
    // cover those characters.
    folder.write(QStringLiteral("ろくねん漢字.ka6"), "");
    CoverScreen screen(folder.context);
    show(screen);
    // The captions are worked out from the folder's file names and then checked against each
    // control together with the text it shows.
    const std::vector<Caption> captions =
        cover_screen_captions(problem_file_names(folder.context.problem_folder_path()));
    for (QPushButton *button :
         {screen.reading_option, screen.writing_option, screen.start_button, screen.learners_button,
          screen.grade_book_button, screen.problem_editor_button})
        QVERIFY2(caption_prepared(captions, button, button->text()), qPrintable(button->text()));
    QVERIFY(caption_prepared(captions, screen.prompt_label, screen.prompt_label->text()));
    // The file names by their digits and letters.
    QVERIFY(caption_prepared(captions, screen.file_list, QStringLiteral("0123456789.ka6")));
    QVERIFY(caption_prepared(captions, screen.file_list, QStringLiteral("ろくねん漢字.ka6")));
}

void TestCoverScreen::loads_fresh() {
    ProgramFolder folder;
    prepare(folder);
    SharedState &state = folder.state;
    // Stale values set before the cover is built show what loading it resets. The index, the
    // sentences and the writing answers are cleared and sound is turned back on, while the reading
    // answers keep "kept".
    state.last_index = 9;
    state.sentences.fill("old");
    state.answers_for_writing.fill("old");
    state.answers_for_reading.fill("kept");
    state.sound_on = false;

    CoverScreen screen(folder.context);
    show(screen);
    QCOMPARE(screen.windowTitle(), QStringLiteral("ふでまる。　６年 Ver 1.31"));
    // The names are sorted, readme.txt is left out, and broken.ka6 is still listed, because the
    // listing does not load files.
    QCOMPARE(shown_files(screen), QStringList({"broken.ka6", "kanji2.ka6", "test1.ka6"}));
    QVERIFY(nothing_chosen(screen));
    // With no file chosen, both the start button and the start menu item are disabled. A click on
    // a file enables them, as enter_does_nothing_before_a_file_is_chosen shows.
    QVERIFY(!screen.start_button->isEnabled());
    QVERIFY(!screen.start_item->isEnabled());
    QVERIFY(state.sound_on);
    QCOMPARE(state.last_index, 0);
    QCOMPARE(state.sentences[9], QString());
    QCOMPARE(state.answers_for_writing[0], QString());
    QCOMPARE(state.answers_for_reading[0], QStringLiteral("kept"));
    QVERIFY(screen.missing_folder_label->isHidden());

    // The offscreen display is 800 pixels wide: the design numbers hold unscaled.
    QCOMPARE(screen.scale, 1.0f);
    // At scale 1.0 every rectangle is exactly its design value. For example, the file list sits at
    // (100, 100) and is 250 by 350.
    QCOMPARE(screen.file_list->geometry(), QRect(100, 100, 250, 350));
    QCOMPARE(screen.start_button->geometry(), QRect(250, 450, 300, 50));
    QCOMPARE(screen.writing_option->geometry(), QRect(10, 55, 130, 40));
    QCOMPARE(screen.cover_picture->geometry(), QRect(500, 100, 250, 250));
    QCOMPARE(screen.prompt_label->font().pointSizeF(), 30.0);
    QCOMPARE(screen.problem_editor_button->font().pointSizeF(), 16.0);
    // No caption is cut off.
    for (QPushButton *button :
         {screen.reading_option, screen.writing_option, screen.start_button, screen.learners_button,
          screen.grade_book_button, screen.problem_editor_button})
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(),
                 qPrintable(button->text()));
    QVERIFY(screen.prompt_label->fontMetrics().horizontalAdvance(screen.prompt_label->text()) <
            screen.prompt_label->width());
}

void TestCoverScreen::picture_shows_its_drawing_data() {
    QTest::addColumn<QSize>("resized"); // the picture's size after the first paint, if changed
    QTest::newRow("as laid out") << QSize();
    // 180 by 120 differs from the laid-out 250 by 250 in both size and shape, so an unchanged
    // first drawing could not pass the comparison below.
    QTest::newRow("resized after its first paint") << QSize(180, 120);
}

// The picture drawn on another thread is the SVG's drawing on the screen's colour, at the size
// the control has.
void TestCoverScreen::picture_shows_its_drawing() {
    QFETCH(QSize, resized);
    ProgramFolder folder;
    prepare(folder);
    CoverScreen screen(folder.context);
    // The drawing starts with the screen's layout, before the screen is shown.
    QCOMPARE(screen.cover_picture->drawing_size(),
             (QSizeF(250, 250) * screen.cover_picture->devicePixelRatioF()).toSize());
    show(screen);
    QWidget *picture = screen.cover_picture;
    if (resized.isValid()) {
        // Grabbing first forces the paint at the laid-out size. After the resize, the picture must
        // be drawn anew at the new size.
        picture->grab();
        picture->resize(resized);
    }
    // Converting to RGB32 lets the comparison ignore whatever format the grab came back in.
    const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), resized.isValid() ? resized : QSize(250, 250));

    // The expected image is made the same way a user would see it: the window colour first, then
    // the SVG drawn at the shown size over it.
    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.fill(picture->palette().color(QPalette::Window));
    QPainter(&expected).drawImage(
        0, 0, draw_svg(QStringLiteral(":/cover/coverpicture.svg"), shown.size()));
    // A worst channel difference of 1 allows for rounding when the transparent drawing is blended
    // onto the colour.
    const int worst = worst_channel_difference(shown, expected);
    QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
    // Pixels are counted against expected's top-left pixel. That pixel is the window colour,
    // because the drawing is fully transparent in that corner.
    int drawn = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            drawn += shown.pixel(x, y) != expected.pixel(0, 0);
    // Most of the box is the picture, not the screen's colour.
    QVERIFY2(drawn > shown.width() * shown.height() / 2, qPrintable(QString::number(drawn)));
}

// On an opaque colour the picture is drawn without an alpha channel, so that painting it copies
// its pixels: the same pixels as the transparent drawing laid over that colour.
void TestCoverScreen::picture_drawn_on_an_opaque_colour_has_no_alpha() {
    const QString file = QStringLiteral(":/cover/coverpicture.svg");
    const QSize size(123, 123);
    const QColor colour(0xC0, 0xFF, 0xC0);
    const QImage transparent = draw_svg(file, size);
    QVERIFY(transparent.hasAlphaChannel());
    QCOMPARE(qAlpha(transparent.pixel(0, 0)), 0); // outside the rounded corner

    // Passing a colour gives an opaque image of the same size. It must match the transparent
    // drawing laid over a fill of that colour to within one step per channel.
    const QImage opaque = draw_svg(file, size, colour);
    QVERIFY(!opaque.hasAlphaChannel());
    QCOMPARE(opaque.size(), size);
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(colour);
    QPainter(&expected).drawImage(0, 0, transparent);
    const int worst = worst_channel_difference(opaque, expected);
    QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
    // The corner is exactly the given colour, because the transparent drawing adds nothing there.
    QCOMPARE(opaque.pixel(0, 0), colour.rgb());
}

void TestCoverScreen::kept_pixels_come_back_exactly_data() {
    QTest::addColumn<QImage>("image");
    const QString file = QStringLiteral(":/cover/coverpicture.svg");
    // Odd sizes such as 131 by 97 leave no dimension that happens to be a neat multiple of
    // anything.
    QTest::newRow("picture on the screen's colour")
        << draw_svg(file, QSize(131, 97), QColor(0xC0, 0xFF, 0xC0));
    QTest::newRow("see-through picture") << draw_svg(file, QSize(131, 97));
    QImage plain(37, 11, QImage::Format_RGB32);
    plain.fill(QColor(0x20, 0x40, 0x60));
    QTest::newRow("one colour") << plain;
    // The image uses a premultiplied format with alpha from 255 at x = 0 down to 219 at x = 36.
    // Red steps by 7 per column and green by 23 per row, so neighbouring pixels always differ.
    QImage varied(37, 11, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < varied.height(); ++y)
        for (int x = 0; x < varied.width(); ++x)
            varied.setPixel(x, y, qPremultiply(qRgba(x * 7, y * 23, (x * y) % 256, 255 - x)));
    QTest::newRow("no two pixels alike") << varied;
    // Runs of one to five pixels, some across the end of a row, among single pixels.
    QImage mixed(13, 7, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    int at = 0;
    // The run length cycles 1, 2, 3, 4, 5, 1, and the colour is length % 3. On the 13-wide image,
    // pixel 0 is green, pixels 1 and 2 are blue, pixels 3 to 5 are red and 6 to 9 are green.
    // Pixels 10 to 14 are blue, which wraps into the second row.
    for (int length = 1; at < mixed.width() * mixed.height(); length = length % 5 + 1)
        for (int i = 0; i < length && at < mixed.width() * mixed.height(); ++i, ++at)
            mixed.setPixel(at % mixed.width(), at / mixed.width(), colours[length % 3]);
    QTest::newRow("runs of one to five") << mixed;
}

// Whatever its runs, an image comes back from keeping with its format and every pixel.
void TestCoverScreen::kept_pixels_come_back_exactly() {
    QFETCH(QImage, image);
    const QString key = QStringLiteral("kept pixels test");
    const QColor colour(Qt::white);
    // White is used only as the lookup colour here, even for images drawn on another colour. The
    // same colour must be given back when fetching.
    keep_picture(key, colour, image);
    QVERIFY(has_kept_picture(key, image.size(), colour));
    const QImage kept = kept_picture(key, image.size(), colour);
    // The format is compared separately, so an image that came back with the same pixels in
    // another format still fails.
    QCOMPARE(kept.format(), image.format());
    QCOMPARE(kept, image);
}

// A picture is found only for the file, size and colour it was kept for, and the newest kept
// replaces the one before.
void TestCoverScreen::kept_picture_found_only_for_what_it_was_kept_for() {
    const QString file = QStringLiteral(":/cover/coverpicture.svg");
    const QString key = QStringLiteral("kept picture test");
    const QSize size(131, 97);
    const QColor background(0xC0, 0xFF, 0xC0);
    keep_picture(key, background, draw_svg(file, size, background));
    QVERIFY(!kept_picture(key, size, background).isNull());

    // Each miss changes only one part of the lookup: height 98 instead of 97, a blue value one
    // step higher, or another key.
    QVERIFY(kept_picture(key, QSize(131, 98), background).isNull());
    QVERIFY(kept_picture(key, size, QColor(0xC0, 0xFF, 0xC1)).isNull());
    QVERIFY(kept_picture(QStringLiteral("another picture"), size, background).isNull());
    QVERIFY(!has_kept_picture(key, QSize(131, 98), background));

    const QImage smaller = draw_svg(file, QSize(40, 40), background);
    // Keeping again under the same key at 40 by 40 replaces the 131 by 97 picture: that size is no
    // longer found.
    keep_picture(key, background, smaller);
    QVERIFY(kept_picture(key, size, background).isNull());
    QCOMPARE(kept_picture(key, QSize(40, 40), background), smaller);
}

// The cover keeps the picture it drew once it has shown it, and the next cover of that size shows
// the kept picture instead of drawing it anew.
void TestCoverScreen::next_cover_shows_the_kept_picture() {
    const QString file = QStringLiteral(":/cover/coverpicture.svg");
    ProgramFolder folder;
    prepare(folder);
    QSize size;
    QColor colour;
    {
        // This cover is built but never shown, only to read the size and colour a cover draws
        // with. It is destroyed at the end of the block.
        const CoverScreen screen(folder.context);
        size = screen.cover_picture->drawing_size();
        colour = screen.cover_picture->palette().color(QPalette::Window);
    }
    // Whatever an earlier cover kept is replaced by a picture of another size.
    QImage other(1, 1, QImage::Format_RGB32);
    other.fill(colour);
    // The key is the SVG's resource path, the same key a cover uses. A 1 by 1 picture there means
    // nothing of the right size is kept.
    keep_picture(file, colour, other);
    QVERIFY(!has_kept_picture(file, size, colour));
    {
        CoverScreen screen(folder.context);
        show(screen);
        // QTRY_VERIFY polls while events run, because the picture is drawn on another thread and
        // kept only after it is shown.
        QTRY_VERIFY(has_kept_picture(file, size, colour));
    }
    const QImage drawn = draw_svg(file, size, colour);
    // The kept picture equals a fresh drawing of the same size and colour, pixel for pixel.
    QCOMPARE(kept_picture(file, size, colour), drawn);

    // A plain picture kept in its place shows that the next cover takes it and draws nothing.
    QImage plain(size, QImage::Format_RGB32);
    plain.fill(QColor(0x12, 0x34, 0x56));
    keep_picture(file, colour, plain);
    {
        CoverScreen screen(folder.context);
        show(screen);
        const QImage shown = screen.cover_picture->grab().toImage();
        // The plain colour (0x12, 0x34, 0x56) at both the corner and the centre can only come from
        // the kept image. The drawing differs from it at least in the corner.
        QCOMPARE(shown.pixel(0, 0), plain.pixel(0, 0));
        QCOMPARE(shown.pixel(shown.width() / 2, shown.height() / 2), plain.pixel(0, 0));
    }
    keep_picture(file, colour, drawn); // for the tests after this one
}

void TestCoverScreen::option_shown_names_the_drill_data() {
    QTest::addColumn<bool>("writing_mode");
    QTest::newRow("reading chosen last") << false;
    QTest::newRow("writing chosen last") << true;
}

void TestCoverScreen::option_shown_names_the_drill() {
    QFETCH(bool, writing_mode);
    ProgramFolder folder;
    prepare(folder);
    // The state's writing_mode, set before construction, decides which option starts checked.
    folder.state.writing_mode = writing_mode;
    CoverScreen screen(folder.context);
    show(screen);
    QCOMPARE(screen.writing_option->isChecked(), writing_mode);
    QCOMPARE(screen.reading_option->isChecked(), !writing_mode);

    QPushButton *other = writing_mode ? screen.reading_option : screen.writing_option;
    // Clicking the other option flips the shared state and moves the check. Exactly one of the two
    // stays checked.
    QTest::mouseClick(other, Qt::LeftButton);
    QCOMPARE(folder.state.writing_mode, !writing_mode);
    QVERIFY(other->isChecked());
    QCOMPARE(screen.writing_option->isChecked(), !writing_mode);
}

void TestCoverScreen::chosen_drill_prepared_after_the_first_paint_data() {
    QTest::addColumn<bool>("writing_mode");
    QTest::addColumn<ScreenId>("chosen");
    QTest::addColumn<ScreenId>("other");
    QTest::newRow("reading chosen") << false << ScreenId::ReadingDrill << ScreenId::WritingDrill;
    QTest::newRow("writing chosen") << true << ScreenId::WritingDrill << ScreenId::ReadingDrill;
}

void TestCoverScreen::chosen_drill_prepared_after_the_first_paint() {
    QFETCH(bool, writing_mode);
    QFETCH(ScreenId, chosen);
    QFETCH(ScreenId, other);
    ProgramFolder folder;
    prepare(folder);
    folder.state.writing_mode = writing_mode;
    CoverScreen screen(folder.context);
    // Running events before show proves nothing is prepared for a cover that has not been shown.
    QCoreApplication::processEvents();
    QVERIFY(folder.navigator.prepared.isEmpty());
    show(screen);
    // QTRY_COMPARE waits, because preparing the drill follows the first paint and does not happen
    // inside show().
    QTRY_COMPARE(folder.navigator.prepared, QList<ScreenId>({chosen}));

    // Choosing the other drill gets that one ready as well.
    QTest::mouseClick(writing_mode ? screen.reading_option : screen.writing_option, Qt::LeftButton);
    // The other drill is added after the first one, and preparing opens nothing.
    QCOMPARE(folder.navigator.prepared, QList<ScreenId>({chosen, other}));
    QVERIFY(folder.navigator.opened.isEmpty());
}

// The chosen file's text is got ready for the drill chosen, whichever is chosen first; a file that
// cannot be loaded gets nothing ready.
void TestCoverScreen::chosen_file_prepared_for_the_chosen_drill() {
    ProgramFolder folder;
    prepare(folder);
    CoverScreen screen(folder.context);
    show(screen);
    QVERIFY(folder.navigator.prepared_texts.isEmpty());
    using Text = FakeNavigator::LessonText;

    click_file(screen, QStringLiteral("test1.ka6"));
    QCOMPARE(folder.navigator.prepared_texts.size(), 1);
    const Text first = folder.navigator.prepared_texts.last();
    QCOMPARE(first.id, ScreenId::ReadingDrill);
    // Every character of its sentences and answers, once.
    QCOMPARE(QStringList(first.text.split(QString(), Qt::SkipEmptyParts)).removeDuplicates(), 0);
    for (const QChar c : u"いち0123456789問"_qs)
        QVERIFY2(first.text.contains(c), qPrintable(QString(c)));
    // "に" belongs only to kanji2.ka6, so the text comes from the chosen file alone.
    QVERIFY(!first.text.contains(u'に'));

    QTest::mouseClick(screen.writing_option, Qt::LeftButton);
    // Switching drills prepares the same text again for the writing drill, bringing the list to
    // two entries.
    QCOMPARE(folder.navigator.prepared_texts.last(), (Text{ScreenId::WritingDrill, first.text}));
    click_file(screen, QStringLiteral("kanji2.ka6"));
    // Choosing another file in writing mode adds a third entry, for the writing drill.
    QCOMPARE(folder.navigator.prepared_texts.size(), 3);
    QCOMPARE(folder.navigator.prepared_texts.last().id, ScreenId::WritingDrill);
    QVERIFY(folder.navigator.prepared_texts.last().text.contains(u'に'));

    click_file(screen, QStringLiteral("broken.ka6"));
    // broken.ka6 fails to load, so the count stays at three.
    QCOMPARE(folder.navigator.prepared_texts.size(), 3);
}

void TestCoverScreen::enter_does_nothing_before_a_file_is_chosen() {
    ProgramFolder folder;
    prepare(folder);
    CoverScreen screen(folder.context);
    show(screen);

    // With no file chosen, Return on the list and Enter on the screen open nothing and show no
    // message.
    QTest::keyClick(screen.file_list, Qt::Key_Return);
    QTest::keyClick(&screen, Qt::Key_Enter);
    QVERIFY(folder.navigator.opened.isEmpty());
    QVERIFY(folder.services.messages.isEmpty());
    QVERIFY(screen.isVisible());

    click_file(screen, "test1.ka6");
    QVERIFY(screen.start_button->isEnabled());
    QVERIFY(screen.start_item->isEnabled());
    // Once a file is chosen, Return on the list opens the reading drill in place of the cover, and
    // the cover hides.
    QTest::keyClick(screen.file_list, Qt::Key_Return);
    QCOMPARE(folder.navigator.opened,
             QList<FakeNavigator::Opened>({{ScreenId::ReadingDrill, How::Replacing}}));
    QVERIFY(!screen.isVisible());
}

void TestCoverScreen::enter_goes_to_the_focused_button_data() {
    QTest::addColumn<QString>("focus"); // object name of the control that has the focus
    QTest::addColumn<ScreenId>("opened");
    // Only the editor button opens the editor. Return on any other focused control starts the
    // lesson, in reading mode because the state starts with writing_mode false.
    QTest::newRow("problem editor button") << "problem_editor_button" << ScreenId::ProblemEditor;
    QTest::newRow("start button") << "start_button" << ScreenId::ReadingDrill;
    QTest::newRow("file list") << "file_list" << ScreenId::ReadingDrill;
    QTest::newRow("option button") << "writing_option" << ScreenId::ReadingDrill;
}

void TestCoverScreen::enter_goes_to_the_focused_button() {
    QFETCH(QString, focus);
    ProgramFolder folder;
    prepare(folder);
    CoverScreen screen(folder.context);
    show(screen);
    click_file(screen, "test1.ka6");
    const QMap<QString, QWidget *> controls = {
        {"problem_editor_button", screen.problem_editor_button},
        {"start_button", screen.start_button},
        {"file_list", screen.file_list},
        {"writing_option", screen.writing_option}};
    // The focus is checked before the key is sent, so the Return surely reaches the named control.
    controls[focus]->setFocus();
    QCOMPARE(QApplication::focusWidget(), controls[focus]);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QFETCH(ScreenId, opened);
    QCOMPARE(folder.navigator.opened, QList<FakeNavigator::Opened>({{opened, How::Replacing}}));
}

void TestCoverScreen::start_loads_and_hands_over_data() {
    QTest::addColumn<bool>("writing_mode");
    QTest::addColumn<QString>("way");
    QTest::newRow("reading, start button") << false << "button";
    QTest::newRow("writing, start button") << true << "button";
    QTest::newRow("reading, double-click") << false << "double-click";
    QTest::newRow("writing, menu item") << true << "menu";
}

void TestCoverScreen::start_loads_and_hands_over() {
    QFETCH(bool, writing_mode);
    QFETCH(QString, way);
    ProgramFolder folder;
    prepare(folder);
    // Reading answers filled with "yomi" show whether loading for the writing drill leaves them
    // alone.
    folder.state.answers_for_reading.fill("yomi");
    folder.state.practice_lesson = true; // the lesson before was a practice
    CoverScreen screen(folder.context);
    show(screen);
    // Clicking the option sets the drill before the lesson is started.
    QTest::mouseClick(writing_mode ? screen.writing_option : screen.reading_option, Qt::LeftButton);

    if (way == "double-click") {
        const QModelIndex file = item(screen, "kanji2.ka6");
        QVERIFY(file.isValid());
        // A real double-click: a click, then the second press that Qt reports as double.
        const QPoint centre = screen.file_list->visualRect(file).center();
        QTest::mouseClick(screen.file_list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(screen.file_list->viewport(), Qt::LeftButton, {}, centre);
        // The double click chooses the file; it does not open the name for editing.
        QVERIFY(screen.file_list->findChildren<QLineEdit *>().isEmpty());
    } else {
        click_file(screen, "kanji2.ka6");
        // The menu item and the button take the same path after the file has been chosen by a
        // click.
        if (way == "menu")
            screen.start_item->trigger();
        else
            QTest::mouseClick(screen.start_button, Qt::LeftButton);
    }

    const SharedState &state = folder.state;
    QCOMPARE(
        folder.navigator.opened,
        QList<FakeNavigator::Opened>(
            {{writing_mode ? ScreenId::WritingDrill : ScreenId::ReadingDrill, How::Replacing}}));
    QVERIFY(!screen.isVisible());
    QVERIFY(folder.services.messages.isEmpty());
    // The description is the drill's word, a comma, then the file name without ".ka6":
    // "kanji2.ka6" in writing mode gives "かく,kanji2".
    QCOMPARE(state.lesson_description,
             writing_mode ? QStringLiteral("かく,kanji2") : QStringLiteral("よむ,kanji2"));
    // Ten records fill indices 0 to 9, so the last index is 9.
    QCOMPARE(state.last_index, 9);
    QCOMPARE(state.sentences[4], QStringLiteral("に4"));
    // Only the chosen drill's answers are loaded. Writing sets answers_for_writing[4] to "問4" and
    // leaves "yomi" in the reading answers. Reading fills the reading answers and leaves the
    // writing answers cleared.
    QCOMPARE(state.answers_for_writing[4], writing_mode ? QStringLiteral("問4") : QString());
    QCOMPARE(state.answers_for_reading[4],
             writing_mode ? QStringLiteral("yomi") : QStringLiteral("問4"));
    QVERIFY(!state.practice_lesson); // a lesson of the whole file, for the grade book
}

void TestCoverScreen::lesson_prepared_in_the_grade_book_starts_here_data() {
    QTest::addColumn<bool>("writing_mode");
    QTest::newRow("reading") << false;
    QTest::newRow("writing") << true;
}

void TestCoverScreen::lesson_prepared_in_the_grade_book_starts_here() {
    QFETCH(bool, writing_mode);
    ProgramFolder folder;
    prepare(folder);
    folder.state.grade_book_in_use = true;
    CoverScreen screen(folder.context);
    show(screen);
    // にがてな漢字 in the grade book prepares a practice lesson for either drill.
    folder.navigator.while_waiting = [&](ScreenId) {
        folder.state.writing_mode = writing_mode;
        folder.state.practice_lesson = true;
        folder.state.lesson_waiting = true;
    };
    QTest::mouseClick(screen.grade_book_button, Qt::LeftButton);
    QCOMPARE(
        folder.navigator.opened,
        (QList<FakeNavigator::Opened>{
            {ScreenId::GradeBookDialog, How::Waiting},
            {writing_mode ? ScreenId::WritingDrill : ScreenId::ReadingDrill, How::Replacing}}));
    QVERIFY(!screen.isVisible());
    QVERIFY(!folder.state.lesson_waiting);
    QVERIFY(folder.state.practice_lesson);
}

void TestCoverScreen::unloadable_file_stays_on_the_cover() {
    ProgramFolder folder;
    prepare(folder);
    CoverScreen screen(folder.context);
    show(screen);
    // The whole state is copied, but the comparison below slices both copies to ProblemSet, so
    // only the problem data must be left untouched by the failed load.
    const SharedState before = folder.state;

    click_file(screen, "broken.ka6");
    QTest::mouseClick(screen.start_button, Qt::LeftButton);
    QCOMPARE(folder.services.messages.size(), 1);
    expect_message(folder.services, 0, "この問題は読み込めません。", "エラー", MessageButtons::Ok);
    QVERIFY(folder.navigator.opened.isEmpty());
    QVERIFY(screen.isVisible());
    QCOMPARE(static_cast<const ProblemSet &>(folder.state),
             static_cast<const ProblemSet &>(before));
    QCOMPARE(folder.state.lesson_description, QString());

    // The file chosen next still starts.
    click_file(screen, "test1.ka6");
    QTest::mouseClick(screen.start_button, Qt::LeftButton);
    QCOMPARE(folder.navigator.opened.size(), 1);
}

void TestCoverScreen::grade_book_on_and_off() {
    ProgramFolder folder;
    prepare(folder);
    CoverScreen screen(folder.context);
    show(screen);
    // The user-store key under which the grade book setting is written as "True" or "False".
    const QString key = "tanpopoapri/password/seiseki_siyou";
    // Each check ties one setting to six controls: both buttons visible, and three items enabled,
    // exactly when the grade book is on. The on item is enabled only when it is off.
    const auto expect = [&](bool on) {
        QCOMPARE(folder.state.grade_book_in_use, on);
        QCOMPARE(screen.grade_book_button->isVisible(), on);
        QCOMPARE(screen.learners_button->isVisible(), on);
        QCOMPARE(screen.grade_book_item->isEnabled(), on);
        QCOMPARE(screen.learners_item->isEnabled(), on);
        QCOMPARE(screen.grade_book_off_item->isEnabled(), on);
        QCOMPARE(screen.grade_book_on_item->isEnabled(), !on);
    };
    expect(false);

    // Answers are taken from the queue in order. This No means the message is shown but the
    // setting, the controls and the store all stay unchanged.
    folder.services.answers.enqueue(MessageAnswer::No);
    screen.grade_book_on_item->trigger();
    QCOMPARE(folder.services.messages.size(), 1);
    expect_message(folder.services, 0,
                   "成績表を使用するにはMsflxgrd.ocxという\r"
                   "ファイルがシステムに必要です。\r成績表を使用しますか。",
                   "成績表について", MessageButtons::YesNo);
    expect(false);
    QVERIFY(!folder.services.user_store.contains(key));

    // The Yes answer turns the grade book on and stores "True".
    folder.services.answers.enqueue(MessageAnswer::Yes);
    screen.grade_book_on_item->trigger();
    expect(true);
    QCOMPARE(folder.services.user_store.value(key), QStringLiteral("True"));

    // Off asks nothing.
    screen.grade_book_off_item->trigger();
    // The message count is still 2, one for each time on was chosen.
    QCOMPARE(folder.services.messages.size(), 2);
    expect(false);
    QCOMPARE(folder.services.user_store.value(key), QStringLiteral("False"));

    // A cover loaded with the grade book in use offers it at once.
    folder.state.grade_book_in_use = true;
    CoverScreen again(folder.context);
    show(again);
    QVERIFY(again.grade_book_button->isVisible());
    QVERIFY(!again.grade_book_on_item->isEnabled());
}

void TestCoverScreen::buttons_and_menu_items_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("closes");
    // The columns hold int, so How and ScreenId are cast to int here and back at the comparison
    // below.
    const int waiting = int(How::Waiting), replacing = int(How::Replacing);
    QTest::newRow("learner button")
        << "learners_button" << int(ScreenId::LearnerDialog) << waiting << false;
    QTest::newRow("learner item") << "learners_item" << int(ScreenId::LearnerDialog) << waiting
                                  << false;
    QTest::newRow("grades button")
        << "grade_book_button" << int(ScreenId::GradeBookDialog) << waiting << false;
    QTest::newRow("grades item") << "grade_book_item" << int(ScreenId::GradeBookDialog) << waiting
                                 << false;
    QTest::newRow("editor button")
        << "problem_editor_button" << int(ScreenId::ProblemEditor) << replacing << true;
    QTest::newRow("editor item") << "problem_editor_item" << int(ScreenId::ProblemEditor)
                                 << replacing << true;
}

void TestCoverScreen::buttons_and_menu_items() {
    QFETCH(QString, control);
    QFETCH(int, screen);
    QFETCH(int, how);
    QFETCH(bool, closes);
    ProgramFolder folder;
    prepare(folder);
    folder.state.grade_book_in_use = true;
    // record_pending starts true, so the test can see which commands clear it.
    folder.state.record_pending = true;
    CoverScreen cover(folder.context);
    show(cover);

    // The control name's suffix decides between clicking a button and triggering a menu action.
    if (control.endsWith("_button")) {
        QPushButton *target = control == "learners_button"     ? cover.learners_button
                              : control == "grade_book_button" ? cover.grade_book_button
                                                               : cover.problem_editor_button;
        QTest::mouseClick(target, Qt::LeftButton);
    } else {
        QAction *target = control == "learners_item"     ? cover.learners_item
                          : control == "grade_book_item" ? cover.grade_book_item
                                                         : cover.problem_editor_item;
        target->trigger();
    }
    QCOMPARE(folder.navigator.opened, QList<FakeNavigator::Opened>({{ScreenId(screen), How(how)}}));
    QCOMPARE(cover.isVisible(), !closes);
    // The grade book opened from here shows the book without entering a lesson.
    QCOMPARE(folder.state.record_pending, ScreenId(screen) != ScreenId::GradeBookDialog);
}

void TestCoverScreen::sound_items_and_end() {
    ProgramFolder folder;
    prepare(folder);
    CoverScreen screen(folder.context);
    show(screen);
    screen.sound_off_item->trigger();
    QVERIFY(!folder.state.sound_on);
    screen.sound_on_item->trigger();
    QVERIFY(folder.state.sound_on);
    // The sound items are plain commands, not checkable toggles, and the on item stays enabled
    // after use.
    QVERIFY(screen.sound_on_item->isEnabled() && !screen.sound_on_item->isCheckable());

    QCOMPARE(screen.quit_item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    screen.quit_item->trigger();
    // ends counts calls to end the program. Quitting opens no other screen.
    QCOMPARE(folder.navigator.ends, 1);
    QVERIFY(folder.navigator.opened.isEmpty());
}

void TestCoverScreen::credit_box() {
    ProgramFolder folder;
    prepare(folder);
    CoverScreen screen(folder.context);
    show(screen);
    QList<FakeServices::Message> &messages = folder.services.messages;

    // Typed on a button, which passes letters on to the screen: each key counts once.
    QTest::keyClicks(screen.problem_editor_button, "hanab");
    QTest::keyClick(screen.problem_editor_button, Qt::Key_X);
    QTest::keyClick(screen.problem_editor_button, Qt::Key_I);
    // The word must come in one run: "hanab", then "x", then "i" shows no message, and the buffer
    // holds just "i".
    QVERIFY(messages.isEmpty());
    QCOMPARE(screen.key_buffer, QStringLiteral("i"));

    // Extra code letters before the word do not matter.
    QTest::keyClicks(screen.problem_editor_button, "nnahanabi");
    QCOMPARE(messages.size(), 1);
    expect_message(folder.services, 0, "ふでまる　６年\r漢字ドリル\rふでまる開発チーム", "制作",
                   MessageButtons::Ok);
    // After "nnahanabi" the buffer is "hanabi", and the one message has appeared.
    QCOMPARE(screen.key_buffer, QStringLiteral("hanabi"));

    // The list with the focus sees the keys too, after the screen.
    QTest::keyClick(screen.file_list, Qt::Key_Space);
    QTest::keyClicks(screen.file_list, "hanabi");
    QCOMPARE(messages.size(), 2);
}

void TestCoverScreen::folder_dialog_refreshes_the_list() {
    ProgramFolder folder;
    prepare(folder);
    QTemporaryDir other;
    QFile file(QDir(other.path()).filePath("sakura.ka6"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is written as CP932 bytes, like the files the program folder writes.
    file.write(cp932_bytes(problem_text("さくら")));
    file.close();
    // The callback changes the folder only when the folder dialog is the one waiting.
    folder.navigator.while_waiting = [&](ScreenId id) {
        if (id == ScreenId::ProblemFolderDialog)
            folder.state.problem_folder = other.path();
    };

    CoverScreen screen(folder.context);
    show(screen);
    click_file(screen, "test1.ka6");
    screen.problem_folder_item->trigger();

    // The explanation is shown first, then the folder dialog opens and waits.
    QCOMPARE(folder.services.messages.size(), 1);
    expect_message(folder.services, 0,
                   "ここで保存場所を変更すると、\r問題を選ぶ画面では、変更した\r"
                   "フォルダの中の問題が、自動的に\r表示されるようになります。",
                   "保存場所の変更について", MessageButtons::Ok);
    QCOMPARE(folder.navigator.opened,
             QList<FakeNavigator::Opened>({{ScreenId::ProblemFolderDialog, How::Waiting}}));
    // The list now shows the new folder and the earlier choice is gone, yet start stays enabled.
    // Starting now hits the load error checked below.
    QCOMPARE(shown_files(screen), QStringList({"sakura.ka6"}));
    QVERIFY(nothing_chosen(screen));
    QVERIFY(screen.start_button->isEnabled());
    QVERIFY(screen.start_item->isEnabled());

    // Start without a choice: nothing to load.
    QTest::mouseClick(screen.start_button, Qt::LeftButton);
    QCOMPARE(folder.services.messages.size(), 2);
    expect_message(folder.services, 1, "この問題は読み込めません。", "エラー", MessageButtons::Ok);

    // A file of the new folder starts a lesson.
    click_file(screen, "sakura.ka6");
    QTest::mouseClick(screen.start_button, Qt::LeftButton);
    QCOMPARE(folder.navigator.opened.size(), 2);
    // The lesson is loaded from the new folder: the first sentence is "さくら0" and the description
    // uses the file's base name.
    QCOMPARE(folder.state.sentences[0], QStringLiteral("さくら0"));
    QCOMPARE(folder.state.lesson_description, QStringLiteral("よむ,sakura"));
}

void TestCoverScreen::missing_problem_folder_is_explained() {
    ProgramFolder folder;
    prepare(folder);
    // The path is a folder that is never created, so the cover finds no problem folder.
    folder.state.problem_folder = folder.path("carried-over/mondai");
    CoverScreen screen(folder.context);
    show(screen);

    QCOMPARE(shown_files(screen), QStringList());
    QVERIFY(screen.missing_folder_label->isVisible());
    // Removing U+200B before the search lets the path match whatever zero-width spaces the label's
    // text carries.
    QVERIFY(screen.missing_folder_label->text()
                .remove(QChar(0x200B))
                .contains(folder.path("carried-over/mondai")));
    QVERIFY(folder.services.messages.isEmpty());

    // Choosing the program folder again brings the list back and the explanation goes.
    folder.navigator.while_waiting = [&](ScreenId) {
        folder.state.problem_folder = app_path_marker;
    };
    screen.problem_folder_item->trigger();
    // Back on the program folder, the three problem files are listed again.
    QCOMPARE(shown_files(screen).size(), 3);
    QVERIFY(screen.missing_folder_label->isHidden());
}

void TestCoverScreen::large_folder_shows_its_first_rows_at_once() {
    ProgramFolder folder;
    prepare(folder);
    // The arguments give zero-padded names from many000 to many399. Together with the three files
    // from prepare and the long name, that makes 404 rows.
    for (int i = 0; i < 400; ++i)
        folder.write(QStringLiteral("many%1.ka6").arg(i, 3, 10, QChar(u'0')), "");
    // Longer than the list is wide, in the middle of the list.
    const QString long_name = QStringLiteral("many200 六年二学期のまとめテスト第三回（読み）.ka6");
    folder.write(long_name, "");
    CoverScreen screen(folder.context);
    screen.show(); // no event processed: as the first paint finds the list

    const QAbstractItemModel *names = screen.file_list->model();
    QCOMPARE(names->rowCount(), 404);
    // Every row in view has its place, down to the bottom.
    const QRect view = screen.file_list->viewport()->rect();
    // The top-left point of the viewport falls in row 0, so the rows are placed without any event
    // having run.
    QCOMPARE(screen.file_list->indexAt(QPoint(4, 4)), names->index(0, 0));
    QVERIFY(screen.file_list->indexAt(QPoint(4, view.bottom() - 1)).isValid());
    // The rows are as high as the standard ones, and as wide as the longest name: it is not cut.
    QStyledItemDelegate standard;
    QStyleOptionViewItem option;
    option.initFrom(screen.file_list);
    option.font = screen.file_list->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = long_name;
    const QSize needed = standard.sizeHint(option, item(screen, long_name));
    const QRect row = screen.file_list->visualRect(item(screen, long_name));
    QCOMPARE(row.height(), needed.height());
    QVERIFY2(row.width() >= needed.width(), qPrintable(QString::number(row.width())));
    // The row is wider than the viewport, so the list can scroll sideways.
    QVERIFY(row.width() > view.width());
    QVERIFY(screen.file_list->horizontalScrollBar()->maximum() > 0);
    // The last row is there too.
    const QModelIndex last = names->index(403, 0);
    screen.file_list->scrollTo(last);
    const QRect last_row = screen.file_list->visualRect(last);
    QVERIFY(last_row.top() >= view.top() && last_row.bottom() <= view.bottom());
    QCOMPARE(screen.file_list->indexAt(QPoint(4, last_row.center().y())), last);
}

// The rows' size is kept for the next cover of the same listing, and only for that.
void TestCoverScreen::rows_widen_with_a_longer_name() {
    ProgramFolder folder;
    prepare(folder);
    // The row's width, less the width of the name in the list's font.
    const auto room = [&folder](const QString &name) {
        // Each call builds, shows and destroys its own cover, so the only thing carried from one
        // call to the next is what the cover keeps between covers.
        CoverScreen screen(folder.context);
        screen.show();
        return screen.file_list->visualRect(item(screen, name)).width() -
               screen.file_list->fontMetrics().horizontalAdvance(name);
    };
    const QString short_name = QStringLiteral("kanji2.ka6");
    const int short_names_room = room(short_name);
    QVERIFY(short_names_room > 0);
    // A second cover of the same listing gives the short name the same room, so the kept row size
    // is reused unchanged.
    QCOMPARE(room(short_name), short_names_room);

    const QString long_name = QStringLiteral("六年二学期のまとめテスト第三回（読み）.ka6");
    folder.write(long_name, "");
    QVERIFY(room(long_name) > 0);
    // After the long name is added, the short name's row is wider. All rows take the width of the
    // longest name in the new listing.
    QVERIFY(room(short_name) > short_names_room);
}

// The list's rows sized as the cover sizes them, drawn as the standard delegate draws them.
class StandardlyPaintedNames : public NameListDelegate {
public:
    using NameListDelegate::NameListDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        // The qualified call goes straight to the standard painting and skips NameListDelegate's
        // own paint, while the size hints are still inherited from NameListDelegate.
        QStyledItemDelegate::paint(painter, option, index);
    }
};

void TestCoverScreen::rows_paint_as_the_standard_delegate_data() {
    QTest::addColumn<qreal>("points"); // the list's font size; 0 for the cover's own
    QTest::addColumn<bool>("chosen");  // whether a row is chosen (selected and current)
    QTest::addColumn<bool>("hinted");  // the cover's font hinted fully, after it was drawn unhinted
    QTest::newRow("cover's font") << qreal(0) << false << false;
    QTest::newRow("cover's font, a row chosen") << qreal(0) << true << false;
    QTest::newRow("cover's font hinted") << qreal(0) << false << true;
    QTest::newRow("small font") << qreal(9) << false << false;
    QTest::newRow("large font") << qreal(37.5) << true << false;
}

// The rows painted from names laid out once and kept show the same pixels as the standard
// delegate's, names of kanji, kana and Latin letters, chosen or not, painted once or again.
void TestCoverScreen::rows_paint_as_the_standard_delegate() {
    QFETCH(qreal, points);
    QFETCH(bool, chosen);
    QFETCH(bool, hinted);
    ProgramFolder folder;
    prepare(folder);
    for (const char *name : {"６年の漢字01.ka6", "ふくしゅう Ag.ka6", "WWW.ka6", "i.ka6"})
        folder.write(QString::fromUtf8(name), "");
    // A name no earlier row has shown.
    folder.write(QStringLiteral("新しい%1.ka6").arg(QString::fromLatin1(QTest::currentDataTag())),
                 "");
    // The layout counter is read before the cover exists, so the difference counts only layouts
    // made for this cover's paints.
    const qsizetype laid_out_before = name_layouts_made();
    CoverScreen screen(folder.context);
    if (hinted) {
        QFont font = screen.file_list->font();
        font.setHintingPreference(QFont::PreferFullHinting);
        screen.file_list->setFont(font);
    }
    // A set size also swaps the palette: blue Text and red WindowText, so painting with the wrong
    // role would show up as a pixel difference.
    if (points > 0) {
        QFont font = screen.file_list->font();
        font.setPointSizeF(points);
        screen.file_list->setFont(font);
        // Names are in the Text colour, not any other.
        QPalette palette = screen.file_list->palette();
        palette.setColor(QPalette::Text, QColor(20, 40, 160));
        palette.setColor(QPalette::WindowText, QColor(200, 0, 0));
        screen.file_list->setPalette(palette);
    }
    show(screen);
    if (chosen)
        click_file(screen, QStringLiteral("kanji2.ka6"));
    QListView *list = screen.file_list;
    // Each call grabs the viewport, which paints the list again.
    const auto painted = [list] { return list->viewport()->grab().toImage(); };
    const QImage kept_once = painted();
    // The new name was laid out for the paint, and only once.
    const qsizetype laid_out = name_layouts_made() - laid_out_before;
    QVERIFY2(laid_out >= 1, qPrintable(QString::number(laid_out)));
    const QImage kept_again = painted();
    // The second paint lays out no new name, so the count stays as it was after the first.
    QCOMPARE(name_layouts_made() - laid_out_before, laid_out);
    auto *standard = new StandardlyPaintedNames(list);
    // The list is the delegate's parent, so it owns the new delegate.
    list->setItemDelegate(standard);
    const QImage expected = painted();
    QCOMPARE(kept_once, expected);
    QCOMPARE(kept_again, expected);
    // The names were drawn: a row's box holds more than the list's background.
    const QRect row = list->visualRect(item(screen, "WWW.ka6"));
    // The standard paint's bottom-right pixel is taken as the list's background colour.
    const QRgb background = expected.pixel(expected.width() - 1, expected.height() - 1);
    int inked = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right() && x < expected.width(); ++x)
            inked += expected.pixel(x, y) != background;
    QVERIFY2(inked > 20, qPrintable(QString::number(inked)));
}

void TestCoverScreen::file_names_are_not_edited() {
    ProgramFolder folder;
    prepare(folder);
    CoverScreen screen(folder.context);
    show(screen);
    click_file(screen, "kanji2.ka6");
    // F2 opens no editor: the names stay as they were and the chosen file can still be started.
    QTest::keyClick(screen.file_list, Qt::Key_F2);
    QVERIFY(screen.file_list->findChildren<QLineEdit *>().isEmpty());
    QCOMPARE(shown_files(screen), QStringList({"broken.ka6", "kanji2.ka6", "test1.ka6"}));
    QVERIFY(screen.start_button->isEnabled());
}

void TestCoverScreen::results_location_command() {
    ProgramFolder folder;
    prepare(folder);
    CoverScreen screen(folder.context);
    show(screen);
    // In the オプション menu, right after the problem folder's command.
    QMenu *menu = nullptr;
    // The menu is found by its title on the menu bar.
    for (QAction *bar_item : screen.menuBar()->actions()) {
        if (bar_item->text() == u"オプション"_qs)
            menu = bar_item->menu();
    }
    QVERIFY(menu);
    const QList<QAction *> items = menu->actions();
    // The results location item comes directly after the problem folder item in that menu.
    QCOMPARE(items.indexOf(screen.results_location_item),
             items.indexOf(screen.problem_folder_item) + 1);
    QCOMPARE(screen.results_location_item->text(), u"成績の保存場所について"_qs);
    QVERIFY(screen.results_location_item->isEnabled());

    // The explanation is shown first, then the results location dialog opens and waits.
    screen.results_location_item->trigger();
    QCOMPARE(folder.services.messages.size(), 1);
    expect_message(folder.services, 0,
                   "ここで保存場所を変更すると、\r成績と学習者のリストは、変更した\r"
                   "フォルダに記録されるようになります。\r教室のコンピュータみんなで同じ\r"
                   "共有フォルダをえらぶと、どの\rコンピュータで学習しても、成績が\r"
                   "ひとつにまとまります。",
                   "成績の保存場所について", MessageButtons::Ok);
    QCOMPARE(folder.navigator.opened,
             QList<FakeNavigator::Opened>({{ScreenId::ResultsLocationDialog, How::Waiting}}));
}

void TestCoverScreen::font_command_data() {
    QTest::addColumn<QString>("chosen"); // empty: the chooser is cancelled
    QTest::addColumn<QString>("expected_name");
    QTest::addColumn<QByteArray>("expected_file");
    QTest::addColumn<QString>("expected_message"); // empty: none
    const QString kept = "\rフォントは変わっていません。";
    // Each file line holds the problem folder, the font name, then the bold and italic flags
    // written as #TRUE# or #FALSE#. The chosen font comes back bold and not italic.
    QTest::newRow("new font") << "IPAGothic"
                              << "IPAGothic"
                              << QByteArray("\"/m\",\"IPAGothic\",#TRUE#,#FALSE#\r\n") << "";
    // Cancel still writes the file, with the stored name and flags in CP932. The flags are bold
    // #FALSE# and italic #TRUE#, taken from the state set in font_command.
    QTest::newRow("cancel rewrites the old values")
        << ""
        << "ＭＳ 明朝" << cp932_bytes("\"/m\",\"ＭＳ 明朝\",#FALSE#,#TRUE#\r\n") << "";
    // A name the settings file cannot hold changes nothing, and the user is told.
    QTest::newRow("a character the file cannot hold")
        << "Font😀"
        << "ＭＳ 明朝" << QByteArray("untouched")
        << "フォントの名前にある「😀」は記録できない文字です。" + kept;
    QTest::newRow("a character code page 932 lacks")
        << "Café"
        << "ＭＳ 明朝" << QByteArray("untouched")
        << "フォントの名前にある「é」は記録できない文字です。" + kept;
    QTest::newRow("a quote") << "Big \"Font\""
                             << "ＭＳ 明朝" << QByteArray("untouched")
                             << "フォントの名前にある「\"」は記録できない文字です。" + kept;
}

void TestCoverScreen::font_command() {
    QFETCH(QString, chosen);
    ProgramFolder folder;
    prepare(folder);
    CoverScreen screen(folder.context);
    // A problem folder other than the program folder, and a file the command must replace.
    folder.state.problem_folder = "/m";
    folder.state.font_italic = true;
    // The file starts as "untouched", so any rewrite shows in its bytes.
    folder.write(settings_file_name, "untouched");
    // An empty name queues no choice, which the chooser treats as a cancel.
    if (!chosen.isEmpty())
        folder.services.fonts.enqueue(FontChoice{chosen, true, false});

    screen.font_item->trigger();
    // The chooser is preset with the stored name, bold false and italic true, taken from the
    // state.
    QCOMPARE(folder.services.last_font_preset, (FontChoice{"ＭＳ 明朝", false, true}));
    QTEST(folder.state.font_name, "expected_name");
    QTEST(folder.bytes(settings_file_name), "expected_file");
    QFETCH(QString, expected_message);
    QStringList shown;
    for (const FakeServices::Message &message : folder.services.messages)
        shown << message.text;
    QCOMPARE(shown, expected_message.isEmpty() ? QStringList() : QStringList{expected_message});
    if (!expected_message.isEmpty())
        QCOMPARE(folder.services.messages[0].title, QStringLiteral("エラー"));
    // The font command leaves the problem folder "/m" as it was.
    QCOMPARE(folder.state.problem_folder, QStringLiteral("/m"));
}

void TestCoverScreen::font_command_keeps_the_stored_name_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("face"); // what the chooser gives back on OK without a change
    // In the first four rows the chooser gives back a face name other than the stored name. That
    // face must still count as no change.
    QTest::newRow("mincho") << "ＭＳ 明朝" << false << false << "IPAMincho";
    QTest::newRow("proportional mincho, bold") << "ＭＳ Ｐ明朝" << true << false << "IPAPMincho";
    QTest::newRow("gothic, italic") << "ＭＳ ゴシック" << false << true << "IPAGothic";
    QTest::newRow("proportional gothic, bold italic")
        << "ＭＳ Ｐゴシック" << true << true << "IPAPGothic";
    QTest::newRow("an installed face") << "IPAGothic" << true << false << "IPAGothic";
}

// OK without a change leaves the settings file byte for byte, and the face that stands for the
// stored name is stored under that name.
void TestCoverScreen::font_command_keeps_the_stored_name() {
    QFETCH(QString, stored);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, face);
    ProgramFolder folder;
    prepare(folder);
    folder.state.font_name = stored;
    folder.state.font_bold = bold;
    folder.state.font_italic = italic;
    // The settings file is written first from the same values, so its bytes are the baseline for
    // "no change".
    QVERIFY(store_settings_file(folder.context, app_path_marker, stored, bold, italic).ok());
    const QByteArray before = folder.bytes(settings_file_name);
    CoverScreen screen(folder.context);
    folder.services.fonts.enqueue(FontChoice{face, bold, italic});

    screen.font_item->trigger();
    // Pressing OK on the same face and flags rewrites nothing: the bytes stay identical.
    QCOMPARE(folder.bytes(settings_file_name), before);
    QCOMPARE(folder.state.font_name, stored);
    QCOMPARE(folder.state.font_bold, bold);
    QCOMPARE(folder.state.font_italic, italic);

    // The same face made bold is a change, stored under the stored name still.
    folder.services.fonts.enqueue(FontChoice{face, !bold, italic});
    screen.font_item->trigger();
    QCOMPARE(folder.state.font_name, stored);
    QCOMPARE(folder.state.font_bold, !bold);
    // The state is cleared and reloaded from the file, proving the bold change was written under
    // the stored name.
    folder.state = SharedState{};
    QVERIFY(load_settings_file(folder.context));
    QCOMPARE(folder.state.font_name, stored);
    QCOMPARE(folder.state.font_bold, !bold);
    QVERIFY(folder.services.messages.isEmpty());
}

void TestCoverScreen::font_that_cannot_be_stored_is_told_data() {
    QTest::addColumn<bool>("changed");
    QTest::newRow("a new font") << true;
    QTest::newRow("the stored font again") << false;
}

// A settings file that cannot be replaced (here a folder in its place; a read-only folder or a
// full disk alike) keeps the font as it was, and a change that is lost is told.
void TestCoverScreen::font_that_cannot_be_stored_is_told() {
    QFETCH(bool, changed);
    ProgramFolder folder;
    prepare(folder);
    // A folder put where the settings file should be makes replacing that file fail.
    QFile::remove(folder.path(settings_file_name));
    QVERIFY(folder.dir().mkdir(settings_file_name));
    CoverScreen screen(folder.context);
    // IPAMincho is the face that stands for the stored name, so choosing it is no change.
    // IPAGothic is a change.
    folder.services.fonts.enqueue(FontChoice{changed ? "IPAGothic" : "IPAMincho", false, false});

    screen.font_item->trigger();
    // Either way the stored font name stays unchanged. A message appears only when a change was
    // lost.
    QCOMPARE(folder.state.font_name, QStringLiteral("ＭＳ 明朝"));
    if (!changed) {
        QVERIFY(folder.services.messages.isEmpty());
        return;
    }
    QCOMPARE(folder.services.messages.size(), 1);
    expect_message(folder.services, 0,
                   "設定ファイル「yomisettei.dat」に書きこめませんでした。\r"
                   "フォントは変わっていません。",
                   "エラー", MessageButtons::Ok);
}

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCoverScreen)
#include "test_coverscreen.moc"
