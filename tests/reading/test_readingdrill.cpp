/*
 * Tests for the reading drill window, driven through its named controls. Drill fills a
 * ProgramFolder's shared state with ten problems, applies an optional adjustment, then shows the
 * drill and waits for it to become active. The folder's FakeServices records sounds, pauses and
 * messages and runs the during_pause callback inside each pause, which lets a test inspect or poke
 * at the window halfway through a check. The folder's FakeNavigator records screens that are
 * prepared or opened. Answers arrive as input-method commit events and mouse clicks, and each test
 * then checks the score, captions, key layout or overlay geometry.
 */
#include "captioncheck.h"
#include "programfolder.h"
#include "reading/kanakeyboardpanel.h"
#include "reading/readingdrill.h"
#include "reading/readinglesson.h"
#include "shell/controls.h"
#include "shell/layout.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// position is 1-based and length counts characters, so the reading is sentence.mid(position - 1,
// length).
struct Problem {
    const char16_t *sentence;
    const char16_t *kanji;
    qint16 position;
    qint16 length;
};

// Ten problems with ten different display sentences, so that the shown sentence names its entry.
const Problem lesson[10] = {
    {u"かわであそぶ", u"川", 1, 2}, {u"やまにのぼる", u"山", 1, 2},
    {u"あおいそら", u"空", 4, 2},   {u"きょうははれ", u"今日", 1, 3},
    {u"はなをみる", u"花", 1, 2},   {u"よるのほし", u"星", 4, 2},
    {u"たけうま", u"竹", 1, 2},     {u"あめがふる", u"雨", 1, 2},
    {u"いしをなげる", u"石", 1, 2}, {u"ひろいうみ", u"海", 4, 2},
};

// A reading drill over the ten problems, shown, deleted on close as the navigator has it.
class Drill {
public:
    // adjust runs after the defaults but before the window is built, so the drill sees the changed
    // state when it starts.
    Drill(std::function<void(SharedState &)> adjust = {}) {
        SharedState &state = folder.state;
        state.last_index = 9;
        for (int i = 0; i < 10; ++i) {
            state.sentences[i] = QString::fromUtf16(lesson[i].sentence);
            state.answers_for_reading[i] = QString::fromUtf16(lesson[i].kanji);
            state.word_positions[i] = lesson[i].position;
            state.word_lengths[i] = lesson[i].length;
        }
        state.font_name = QStringLiteral("ＭＳ 明朝");
        state.sound_on = false; // the reading drill plays its sounds all the same
        // Set to 7 so that whole_lesson can check that opening the drill resets the count to 0.
        state.right_answers = 7;
        if (adjust)
            adjust(state);
        window = new ReadingDrill(folder.context);
        // Closing posts a deferred deletion, and the QPointer window becomes null once that
        // deletion runs.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QApplication::setActiveWindow(window);
        // The drill must be the active window, or focus and key clicks would not reach its
        // controls.
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the drill did not become active");
    }
    // If the window has already deleted itself, data() is null and the delete does nothing.
    ~Drill() { delete window.data(); }

    template <class T = QWidget> T *control(const QString &name) const {
        T *found = window->findChild<T *>(name);
        // A missing control aborts the whole run, so no later line can dereference a null pointer.
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QLabel *label(const QString &name) const { return control<QLabel>(name); }
    QPushButton *button(const QString &name) const { return control<QPushButton>(name); }
    QPushButton *key(int i) const { return button(QStringLiteral("kana_key_%1").arg(i)); }
    QLineEdit *answer_box() const { return control<QLineEdit>(QStringLiteral("answer_box")); }
    QAction *action(const QString &name) const { return control<QAction>(name); }

    // The entry whose display sentence is shown.
    int shown_entry() const {
        // The ten display sentences are all different, so at most one entry matches; -1 means none
        // does.
        const QString shown = label(QStringLiteral("sentence_label"))->text();
        for (int i = 0; i < 10; ++i)
            if (folder.state.shown_sentences[i] == shown)
                return i;
        return -1;
    }
    // The drill fills answers_for_writing; whole_lesson checks that this value equals the
    // sentence's slice at the entry's position and length.
    QString reading() const { return folder.state.answers_for_writing[shown_entry()]; }

    // Kana arrive from the desktop's input method as committed text.
    void type(const QString &text) const {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(answer_box(), &event);
    }
    // Types the answer as a pupil would and presses "たしかめる".
    void answer(const QString &text) const {
        // The box is cleared first so that earlier text does not end up in front of the answer.
        answer_box()->clear();
        type(text);
        // The tests read the results right after the click, so the check, its pause and the move
        // to the next question all run within it.
        QTest::mouseClick(button(QStringLiteral("check_button")), Qt::LeftButton);
    }
    QList<bool> score_column() const {
        QList<bool> visible;
        for (int i = 0; i < 10; ++i)
            visible << label(QStringLiteral("score_label_%1").arg(i))->isVisibleTo(window);
        return visible;
    }

    ProgramFolder folder;
    QPointer<ReadingDrill> window;
};

// None of the ten lesson readings equals this text, so it is always marked wrong.
const QString wrong = QStringLiteral("ちがう");

} // namespace

class TestReadingDrill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void whole_lesson_data();
    void whole_lesson();
    void redo_of_the_previous_question();
    void clicks_during_the_pause_change_nothing();
    void closing_during_the_pause_data();
    void closing_during_the_pause();
    void hint();
    void word_of_no_characters();
    void unusable_question_is_reported();
    void keys_append_at_the_end_and_enter_checks();
    void keyboard_layout_data();
    void keyboard_layout();
    void captions_prepared_for_the_first_paint();
    void score_screen_prepared_after_the_first_paint();
    void overlay_covers_the_kanji();
};

void TestReadingDrill::initTestCase() {
    // The Fusion style gives the same widget look on every desktop, so the size comparisons below
    // do not depend on the platform style.
    QApplication::setStyle(QStringLiteral("Fusion"));
    substitute_font_faces();
}

void TestReadingDrill::whole_lesson_data() {
    QTest::addColumn<QList<bool>>("right");
    QTest::newRow("none right") << QList<bool>(10, false);
    QTest::newRow("three right, mixed")
        << QList<bool>{false, true, false, false, true, false, false, false, true, false};
    QTest::newRow("all right") << QList<bool>(10, true);
}

void TestReadingDrill::whole_lesson() {
    QFETCH(QList<bool>, right);
    Drill drill;
    FakeServices &services = drill.folder.services;
    // The 7 set in Drill has been reset when the drill opened.
    QCOMPARE(drill.folder.state.right_answers, 0);
    QCOMPARE(drill.score_column(), QList<bool>(10, false));

    QStringList expected_sounds;
    QList<int> asked;
    int r = 0;
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(drill.label(QStringLiteral("question_number_label"))->text(),
                 k == 0 ? QStringLiteral("だい１もん") : QStringLiteral("だい%1もん").arg(k + 1));
        QCOMPARE(drill.label(QStringLiteral("hint_label"))->text(), QStringLiteral("？"));
        QVERIFY(drill.answer_box()->isVisible());
        QVERIFY(drill.answer_box()->text().isEmpty());
        QVERIFY(!drill.label(QStringLiteral("mark_label"))->isVisible());
        const int n = drill.shown_entry();
        QVERIFY(n >= 0);
        asked << n;
        const QString reading = drill.reading();
        // For example, entry 3 ("きょうははれ", position 1, length 3) gives mid(0, 3) = "きょう".
        QCOMPARE(
            reading,
            QString::fromUtf16(lesson[n].sentence).mid(lesson[n].position - 1, lesson[n].length));

        // What the pupil sees during the pause: the mark and the reading on the overlay.
        services.during_pause = [&] {
            QCOMPARE(drill.label(QStringLiteral("mark_label"))->text(),
                     right[k] ? QStringLiteral("○") : QStringLiteral("×"));
            QVERIFY(drill.label(QStringLiteral("mark_label"))->isVisible());
            QVERIFY(!drill.answer_box()->isVisible());
            QVERIFY(!drill.label(QStringLiteral("sentence_label"))->isVisible());
            QCOMPARE(drill.label(QStringLiteral("overlay_label"))->text(), reading);
        };
        drill.answer(right[k] ? reading : wrong);
        r += right[k];
        expected_sounds << (right[k] ? QStringLiteral("seikai.wav")
                                     : QStringLiteral("matigai.wav"));
        // After the tenth answer the drill moves to the score screen, so the last score column is
        // checked after the loop.
        if (k < 9) {
            QCOMPARE(drill.folder.state.right_answers, r);
            QList<bool> column(10, false);
            // Scores fill the column from the top, so r right answers light labels 0 to r-1
            // whichever questions they were.
            for (int i = 0; i < r; ++i)
                column[i] = true;
            QCOMPARE(drill.score_column(), column);
            QVERIFY(drill.button(QStringLiteral("redo_button"))->isEnabled());
        }
    }
    QCOMPARE(services.sounds, expected_sounds);
    // Every answer, right or wrong, causes exactly one pause of 1000.
    QCOMPARE(services.pauses, QList<int>(10, 1000));
    std::sort(asked.begin(), asked.end());
    // Sorting shows that each entry was asked exactly once, whatever order the drill drew them in.
    QCOMPARE(asked, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    QCOMPARE(drill.folder.state.right_answers, r);
    QList<bool> column(10, false);
    for (int i = 0; i < r; ++i)
        column[i] = true;
    QCOMPARE(drill.score_column(), column);
    QCOMPARE(
        drill.folder.navigator.opened,
        (QList<FakeNavigator::Opened>{{ScreenId::ScoreScreen, FakeNavigator::How::Replacing}}));
    // The window is hidden now, but it is deleted only when the deferred deletion is delivered.
    QVERIFY(!drill.window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(drill.window.isNull());
}

void TestReadingDrill::redo_of_the_previous_question() {
    Drill drill;
    FakeServices &services = drill.folder.services;
    QPushButton *redo_button = drill.button(QStringLiteral("redo_button"));
    QLabel *question_number_label = drill.label(QStringLiteral("question_number_label"));
    // There is no previous question before the first answer, so redo starts disabled.
    QVERIFY(!redo_button->isEnabled());

    const int first = drill.shown_entry();
    drill.answer(drill.reading());
    const int second = drill.shown_entry();
    QVERIFY(redo_button->isEnabled());
    // The box and the hint are dirtied here so that the redo can be seen to reset both.
    drill.answer_box()->setText(QStringLiteral("かき"));
    drill.label(QStringLiteral("hint_label"))->setText(QStringLiteral("や"));

    // One redo is answered right and one wrong; neither may change the score.
    for (bool right_redo : {true, false}) {
        QTest::mouseClick(redo_button, Qt::LeftButton);
        QCOMPARE(question_number_label->text(), QStringLiteral("なおし"));
        QVERIFY(!redo_button->isEnabled());
        // The redo brings back the question already answered, not the one waiting.
        QCOMPARE(drill.shown_entry(), first);
        QVERIFY(drill.answer_box()->text().isEmpty());
        QCOMPARE(drill.label(QStringLiteral("hint_label"))->text(), QStringLiteral("？"));

        services.during_pause = [&] {
            QCOMPARE(drill.label(QStringLiteral("mark_label"))->text(),
                     right_redo ? QStringLiteral("○") : QStringLiteral("×"));
        };
        drill.answer(right_redo ? drill.reading() : wrong);
        // A redo scores nothing and plays nothing.
        QCOMPARE(services.sounds, QStringList{QStringLiteral("seikai.wav")});
        QCOMPARE(drill.folder.state.right_answers, 1);
        QCOMPARE(drill.score_column(), (QList<bool>{true, false, false, false, false, false, false,
                                                    false, false, false}));
        // The question that was left comes back unanswered, and may be left again.
        QCOMPARE(question_number_label->text(), QStringLiteral("だい2もん"));
        QCOMPARE(drill.shown_entry(), second);
        QVERIFY(redo_button->isEnabled());
    }
    // The callback captures right_redo by reference, so it is cleared before the loop variable
    // goes out of scope.
    services.during_pause = {};
    drill.answer(drill.reading());
    QCOMPARE(drill.folder.state.right_answers, 2);
    QCOMPARE(question_number_label->text(), QStringLiteral("だい3もん"));
}

void TestReadingDrill::clicks_during_the_pause_change_nothing() {
    Drill drill;
    FakeServices &services = drill.folder.services;
    // The first question is answered right, so the second question's wrong answer is the one that
    // pauses.
    drill.answer(drill.reading());
    const int second = drill.shown_entry();
    const QString typed = QStringLiteral("あい");

    services.during_pause = [&] {
        QCOMPARE(drill.answer_box()->text(), typed);
        QVERIFY(drill.button(QStringLiteral("redo_button"))->isEnabled());
        // Key 17 is あ; this click, the button clicks and the Return must all be ignored while the
        // pause lasts.
        QTest::mouseClick(drill.key(17), Qt::LeftButton);
        QTest::mouseClick(drill.button(QStringLiteral("clear_button")), Qt::LeftButton);
        QTest::mouseClick(drill.button(QStringLiteral("redo_button")), Qt::LeftButton);
        QTest::mouseClick(drill.button(QStringLiteral("check_button")), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : drill.window.data(),
                        Qt::Key_Return);
        QCOMPARE(drill.answer_box()->text(), typed);
        QCOMPARE(drill.label(QStringLiteral("question_number_label"))->text(),
                 QStringLiteral("だい2もん"));
        QCOMPARE(drill.label(QStringLiteral("sentence_label"))->text(),
                 drill.folder.state.shown_sentences[second]);
        QCOMPARE(drill.label(QStringLiteral("mark_label"))->text(), QStringLiteral("×"));
        // Still two pauses: the check click and Return inside the pause did not start a third.
        QCOMPARE(services.pauses.size(), 2);
        QCOMPARE(services.sounds.size(), 2);
        // The hint is not blocked.
        QTest::mouseClick(drill.label(QStringLiteral("hint_label")), Qt::LeftButton);
        QCOMPARE(drill.label(QStringLiteral("hint_label"))->text(), drill.reading().left(1));
    };
    drill.answer(typed);
    services.during_pause = {};
    QCOMPARE(services.pauses.size(), 2);
    // Only the first answer counts; "あい" matches no lesson reading.
    QCOMPARE(drill.folder.state.right_answers, 1);
    QCOMPARE(drill.label(QStringLiteral("question_number_label"))->text(),
             QStringLiteral("だい3もん"));
    // Two answers do not finish the lesson, so no screen is opened.
    QVERIFY(drill.folder.navigator.opened.isEmpty());
}

void TestReadingDrill::closing_during_the_pause_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("question");
    QTest::addColumn<QList<FakeNavigator::Opened>>("opened");
    // Back from the menu replaces the drill with the cover screen, while the close box opens
    // nothing.
    const QList<FakeNavigator::Opened> cover{
        {ScreenId::CoverScreen, FakeNavigator::How::Replacing}};
    QTest::newRow("menu back, first question") << "back_item" << 0 << cover;
    QTest::newRow("close box, first question") << "close" << 0 << QList<FakeNavigator::Opened>{};
    // The last question matters because completing it would otherwise open the score screen.
    QTest::newRow("menu back, last question") << "back_item" << 9 << cover;
    QTest::newRow("close box, last question") << "close" << 9 << QList<FakeNavigator::Opened>{};
}

void TestReadingDrill::closing_during_the_pause() {
    QFETCH(QString, how);
    QFETCH(int, question);
    Drill drill;
    FakeServices &services = drill.folder.services;
    // Answers question questions right, so the closing pause belongs to question number question +
    // 1.
    for (int k = 0; k < question; ++k)
        drill.answer(drill.reading());
    const QString caption = drill.label(QStringLiteral("question_number_label"))->text();

    // The close arrives inside the pause's own event loop, as a click on the menu or the close
    // box would; a deletion posted there would run before the pause returns.
    bool alive_after_pause = false;
    services.during_pause = [&] {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            if (how == QLatin1String("close"))
                drill.window->close();
            else
                drill.action(how)->trigger();
        });
        // Quitting after 20 ms ends the nested loop once the queued close has run.
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        // True shows the drill was not deleted inside the pause, even though it was closed there.
        alive_after_pause = !drill.window.isNull();
    };
    drill.answer(drill.reading());
    QVERIFY(alive_after_pause);
    QVERIFY(!drill.window.isNull());
    QVERIFY(!drill.window->isVisible());
    // The rest of the check did not run: no next question, no score screen.
    QCOMPARE(drill.label(QStringLiteral("question_number_label"))->text(), caption);
    QFETCH(QList<FakeNavigator::Opened>, opened);
    QCOMPARE(drill.folder.navigator.opened, opened);
    // The answer being checked when the close came is still counted.
    QCOMPARE(drill.folder.state.right_answers, question + 1);
    // Only now is the deferred deletion delivered, outside any pause.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(drill.window.isNull());
}

void TestReadingDrill::hint() {
    Drill drill;
    QLabel *hint_label = drill.label(QStringLiteral("hint_label"));
    QCOMPARE(hint_label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    QTest::mouseClick(hint_label, Qt::LeftButton);
    // The hint shows the reading's first character, and a second click does not reveal more.
    QCOMPARE(hint_label->text(), drill.reading().left(1));
    QTest::mouseClick(hint_label, Qt::LeftButton);
    QCOMPARE(hint_label->text(), drill.reading().left(1));
    drill.answer(drill.reading());
    QCOMPARE(drill.folder.state.right_answers, 1); // the hint costs nothing
    // The next question starts with the hint hidden again.
    QCOMPARE(hint_label->text(), QStringLiteral("？"));
}

void TestReadingDrill::word_of_no_characters() {
    // No random draws: the lesson starts with entry 0.
    Drill drill([](SharedState &state) {
        state.sentences[0] = QStringLiteral("あいう");
        state.answers_for_reading[0] = QStringLiteral("字");
        state.word_positions[0] = 4;
        state.word_lengths[0] = 0;
    });
    // Position 4 with length 0 places the kanji after the third kana and covers nothing, so the
    // sentence reads あいう字.
    QCOMPARE(drill.label(QStringLiteral("sentence_label"))->text(), QStringLiteral("あいう字"));
    QVERIFY(!drill.label(QStringLiteral("overlay_label"))->isVisible());
    QTest::mouseClick(drill.label(QStringLiteral("hint_label")), Qt::LeftButton);
    // The reading is empty, so the hint shows nothing.
    QCOMPARE(drill.label(QStringLiteral("hint_label"))->text(), QString());
    drill.answer(QString());
    // An empty answer matches the empty reading and is scored as right.
    QCOMPARE(drill.folder.state.right_answers, 1);
}

void TestReadingDrill::unusable_question_is_reported() {
    Drill drill([](SharedState &state) {
        // Position 0 is outside the 1-based range, so the drill reports the question as unusable.
        state.word_positions[0] = 0;
        // This value is what the question is graded against, because the drill leaves it in place
        // for an unusable question.
        state.answers_for_writing[0] = QStringLiteral("まえ");
    });
    const QList<FakeServices::Message> &messages = drill.folder.services.messages;
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QStringLiteral("この問題は使えません。"));
    QCOMPARE(messages[0].title, QStringLiteral("問題の変更"));
    QCOMPARE(messages[0].buttons, MessageButtons::Ok);
    // With no usable word there is nothing for the overlay to cover.
    QVERIFY(!drill.label(QStringLiteral("overlay_label"))->isVisible());
    // The lesson goes on; the question is graded against what the reading held before.
    drill.answer(QStringLiteral("まえ"));
    QCOMPARE(drill.folder.state.right_answers, 1);
    QCOMPARE(drill.label(QStringLiteral("question_number_label"))->text(),
             QStringLiteral("だい2もん"));
}

void TestReadingDrill::keys_append_at_the_end_and_enter_checks() {
    Drill drill;
    QLineEdit *answer_box = drill.answer_box();
    // The answer box has the focus from the start, so Enter checks the first answer too.
    QCOMPARE(QApplication::focusWidget(), answer_box);
    drill.type(QStringLiteral("きょ"));
    // Moving the cursor to the front shows that keys append at the end anyway: きょ plus か gives
    // きょか.
    answer_box->setCursorPosition(0);
    QTest::mouseClick(drill.key(16), Qt::LeftButton); // か
    QCOMPARE(answer_box->text(), QStringLiteral("きょか"));
    QTest::mouseClick(drill.key(0), Qt::LeftButton);  // small ゃ
    QTest::mouseClick(drill.key(1), Qt::LeftButton);  // small っ
    // Key 25 has no text and key 18 is disabled, so neither adds anything.
    QTest::mouseClick(drill.key(25), Qt::LeftButton); // empty
    QTest::mouseClick(drill.key(18), Qt::LeftButton); // switched off
    QCOMPARE(answer_box->text(), QStringLiteral("きょかゃっ"));
    // Clicking keys does not take the focus away from the answer box.
    QCOMPARE(QApplication::focusWidget(), answer_box);
    QTest::mouseClick(drill.button(QStringLiteral("clear_button")), Qt::LeftButton);
    QVERIFY(answer_box->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), answer_box);

    // Enter the reading on the keys alone, then press Enter where the focus is.
    const QString reading = drill.reading();
    for (QChar kana : reading) {
        int i = 0;
        // Each kana of the reading must be found on one of the 90 keys.
        while (i < 90 && drill.key(i)->text() != QString(kana))
            ++i;
        QVERIFY(i < 90);
        QTest::mouseClick(drill.key(i), Qt::LeftButton);
    }
    QCOMPARE(answer_box->text(), reading);
    QCOMPARE(QApplication::focusWidget(), answer_box);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(drill.folder.services.pauses.size(), 1);
    QCOMPARE(drill.folder.state.right_answers, 1);
    // After the pause the next answer box has the focus again.
    QCOMPARE(QApplication::focusWidget(), answer_box);
    // Keypad Enter checks an answer just as Return does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(drill.folder.services.pauses.size(), 2);
}

void TestReadingDrill::captions_prepared_for_the_first_paint() {
    Drill drill;
    // Every key, button and listed label is looked up with its current text in the captions the
    // drill prepares.
    const std::vector<Caption> captions = reading_drill_captions();
    const auto prepared = [&captions](const QWidget *control, const QString &text) {
        return caption_prepared(captions, control, text);
    };
    for (int i = 0; i < 90; ++i)
        QVERIFY2(prepared(drill.key(i), drill.key(i)->text()), qPrintable(QString::number(i)));
    for (const char *name : {"check_button", "clear_button", "redo_button"})
        QVERIFY2(prepared(drill.button(name), drill.button(name)->text()), name);
    for (const char *name : {"question_number_label", "hint_label", "score_label_9"})
        QVERIFY2(prepared(drill.label(name), drill.label(name)->text()), name);
    // The sentence and the answer in the pupil's face: their engines, by one character.
    const std::vector<Caption> pupil = reading_drill_pupil_captions(drill.folder.state);
    for (const char *name : {"sentence_label", "overlay_label", "answer_box"})
        QVERIFY2(caption_prepared(pupil, drill.control(QString::fromLatin1(name)), u"あ"_qs), name);
}

void TestReadingDrill::score_screen_prepared_after_the_first_paint() {
    Drill drill; // shown
    // QTRY_COMPARE keeps the event loop running, so work queued after the first paint gets its
    // turn.
    QTRY_COMPARE(drill.folder.navigator.prepared, QList<ScreenId>({ScreenId::ScoreScreen}));
    // The score screen is only prepared here, never opened.
    QVERIFY(drill.folder.navigator.opened.isEmpty());
}

void TestReadingDrill::keyboard_layout_data() {
    QTest::addColumn<QString>("prepared");
    QTest::addColumn<bool>("taken");
    // An empty string means the drill builds the keyboard itself, so the keyboard cannot be the
    // one made beforehand.
    QTest::newRow("made by the drill") << "" << false;
    QTest::newRow("made beforehand") << "complete" << true;
    QTest::newRow("made beforehand, unfinished") << "unfinished" << true;
    QTest::newRow("made beforehand for another display") << "other scale" << true;
}

// The keys as the drill shows them, whether the drill made its keyboard or took the one made while
// the cover waited: finished when unfinished, its keys made anew when made for another display.
void TestReadingDrill::keyboard_layout() {
    QFETCH(QString, prepared);
    QFETCH(bool, taken);
    QPointer<KanaKeyboardPanel> made;
    if (prepared == u"other scale") {
        // A panel made for scale 0.5 is kept, so the drill must take it and make its keys anew at
        // its own scale.
        made = new KanaKeyboardPanel(0.5f);
        made->make_keys(0.5f);
        keep_prepared_kana_keyboard(made);
    } else if (!prepared.isEmpty()) {
        const std::vector<IdleStep> steps = reading_drill_key_steps();
        // "complete" runs every idle step and "unfinished" runs only the first three.
        const size_t run = prepared == u"complete" ? steps.size() : 3;
        for (size_t i = 0; i < run; ++i)
            steps[i]();
        // The steps leave the keyboard as a top-level widget, which is then found here.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *panel = qobject_cast<KanaKeyboardPanel *>(widget))
                made = panel;
        QVERIFY(made);
    }
    Drill drill;
    const QWidget *kana_keyboard = drill.control(QStringLiteral("kana_keyboard"));
    // taken is true only if the drill's kana_keyboard is the very panel made beforehand.
    QCOMPARE(!made.isNull() && kana_keyboard == made, taken);
    // Each key once: none left over from another scale, none made twice.
    QCOMPARE(kana_keyboard->findChildren<QPushButton *>().size(), 90);
    // The scale fits the 800 x 573 design into the display, minus the menu bar's height.
    const float scale = scale_within(
        QSize(display_geometry().width(),
              display_geometry().height() - drill.window->menuBar()->sizeHint().height()),
        800, 573);
    QCOMPARE(kana_keyboard->geometry(),
             QRect(scaled(scale, 40), scaled(scale, 320), scaled(scale, 720), scaled(scale, 203)));
    const QList<int> switched_off{18, 19, 26, 28, 37, 43, 44, 54, 55, 61, 62, 64, 73, 79};
    const QMap<int, QString> some{{0, "ゃ"},  {1, "っ"},  {2, "ぱ"},  {7, "ん"},  {8, "わ"},
                                  {17, "あ"}, {36, "ゅ"}, {72, "ょ"}, {80, "を"}, {89, "お"},
                                  {24, "ぎ"}, {29, "み"}, {45, "る"}, {82, "よ"}};
    const QList<quint32> colours{0x00808080, 0x00808080, 0x00FFFF00, 0x0000FF00,
                                 0x0000FF00, 0x0000FF00, 0x0000FF00};
    QSet<QString> kana;
    for (int i = 0; i < 90; ++i) {
        QPushButton *key = drill.key(i);
        // The keys form 5 rows of 18: for example, key 36 is row 2, column 0, placed at design (0,
        // 80).
        const int row = i / 18;
        const int column = i % 18;
        QCOMPARE(key->parentWidget(), kana_keyboard);
        QCOMPARE(key->geometry(), QRect(scaled(scale, 40 * column), scaled(scale, 40 * row),
                                        scaled(scale, 40), scaled(scale, 40)));
        QVERIFY(key->isVisible());
        QCOMPARE(key->isEnabled(), !switched_off.contains(i));
        // Switched-off keys are disabled and blank; key 25 is enabled but blank.
        QCOMPARE(key->text().isEmpty(), switched_off.contains(i) || i == 25);
        if (some.contains(i))
            QCOMPARE(key->text(), some[i]);
        if (!key->text().isEmpty())
            kana.insert(key->text());
        // The first seven columns take their colours from the list, and every later column uses
        // 0x0000FFFF.
        const quint32 colour = column < colours.size() ? colours[column] : 0x0000FFFF;
        QCOMPARE(key->palette().color(QPalette::Button), designed_color(colour));
        // The four small-kana keys (0, 1, 36, 72) use 20 points before scaling, and all other keys
        // use 28.
        const bool small = i == 0 || i == 1 || i == 36 || i == 72;
        QCOMPARE(key->font().pointSizeF(), qreal(scale * (small ? 20.0f : 28.0f)));
    }
    // 90 keys, minus 14 switched off, minus the blank key 25, leaves 75 kana, and none repeats.
    QCOMPARE(kana.size(), 75); // every key with a kana has a kana of its own
}

void TestReadingDrill::overlay_covers_the_kanji() {
    Drill drill;
    const QLabel *sentence_label = drill.label(QStringLiteral("sentence_label"));
    const QLabel *overlay_label = drill.label(QStringLiteral("overlay_label"));
    for (int k = 0; k < 10; ++k) {
        const int n = drill.shown_entry();
        const float points = float(sentence_label->font().pointSizeF());
        QCOMPARE(overlay_label->text(), QString::fromUtf16(lesson[n].kanji));
        QVERIFY(overlay_label->isVisible());
        QCOMPARE(overlay_label->font(), sentence_label->font());
        // The overlay's x is the sentence's x plus 1.32 times the point size for each preceding
        // character; at 20 points and position 4 that adds 79.2.
        QCOMPARE(overlay_label->pos(),
                 QPoint(scaled(1.0f, float(sentence_label->x()) +
                                         points * 1.32f * float(lesson[n].position - 1)),
                        sentence_label->y()));
        // The overlay is sized to its text, so it covers the kanji and nothing else.
        QCOMPARE(overlay_label->size(), overlay_label->sizeHint());
        // Against the glyphs as drawn: the overlay starts within a pixel per preceding character
        // of the kanji in the sentence and is as wide as they are.
        const QFontMetricsF metrics(sentence_label->font());
        const QString shown = sentence_label->text();
        const qreal kanji_left =
            sentence_label->x() + metrics.horizontalAdvance(shown.left(lesson[n].position - 1));
        QVERIFY2(
            qAbs(overlay_label->x() - kanji_left) <= lesson[n].position,
            qPrintable(QStringLiteral("%1 against %2").arg(overlay_label->x()).arg(kanji_left)));
        QVERIFY(qAbs(overlay_label->width() - metrics.horizontalAdvance(overlay_label->text())) <=
                1);
        drill.answer(drill.reading());
        // After the tenth answer the drill has moved on, so the size is checked again only for
        // questions that follow.
        if (k < 9)
            QCOMPARE(overlay_label->size(), overlay_label->sizeHint());
    }
}

QTEST_MAIN(TestReadingDrill)
#include "test_readingdrill.moc"
