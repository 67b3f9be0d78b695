// Work done in the event loop's idle turns: the steps themselves, and the navigator's preparation
// of a screen built on them.

#include "shell/glyphwarmup.h"
#include "shell/idlesteps.h"
#include "shell/qtnavigator.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

// Runs under QTest's event loop; most checks step it with processEvents, or wait with qWait or
// QTRY_*.
class TestIdleSteps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void steps_run_in_order_one_per_turn();
    void nothing_runs_once_the_owner_is_gone_data();
    void nothing_runs_once_the_owner_is_gone();
    void screen_prepared_once();
    void preparation_cut_short_starts_again();
    void screen_without_preparation_is_left_alone();
    void lesson_text_prepared_in_place_of_the_one_before();
    void captions_warmed_a_few_characters_a_step_data();
    void captions_warmed_a_few_characters_a_step();
};

namespace {

// Steps that append their number to the log.
std::vector<IdleStep> numbered_steps(QList<int> &log, int count) {
    // Step i appends i; each captures the log by reference, so the log must outlive every step.
    std::vector<IdleStep> steps;
    for (int i = 0; i < count; ++i)
        steps.push_back([&log, i] { log.append(i); });
    return steps;
}

} // namespace

// Nothing runs during the call. Each processEvents turn runs one step, and after the last the
// finishing callback logs -1. The runner made as a child of the owner is then deleted.
void TestIdleSteps::steps_run_in_order_one_per_turn() {
    QObject owner;
    QList<int> log;
    run_in_idle_steps(&owner, numbered_steps(log, 3), [&log] { log.append(-1); });
    QVERIFY(log.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(log, QList<int>({0}));
    QCoreApplication::processEvents();
    QCOMPARE(log, QList<int>({0, 1}));
    // QTRY_COMPARE keeps processing events until the log matches or it times out.
    QTRY_COMPARE(log, QList<int>({0, 1, 2, -1}));
    // The runner is gone, and nothing runs again.
    QTRY_VERIFY(owner.children().isEmpty());
    // A short wait, to give any step that would still run the chance to run.
    QTest::qWait(20);
    QCOMPARE(log, QList<int>({0, 1, 2, -1}));
}

void TestIdleSteps::nothing_runs_once_the_owner_is_gone_data() {
    QTest::addColumn<int>("steps_before");
    QTest::newRow("before any step") << 0;
    QTest::newRow("between steps") << 1;
}

// Deleting the owner stops the remaining steps and the finishing callback: with 0 steps before
// nothing ever runs, with 1 the log stays at one entry and done stays false.
void TestIdleSteps::nothing_runs_once_the_owner_is_gone() {
    QFETCH(int, steps_before);
    auto owner = std::make_unique<QObject>();
    QList<int> log;
    bool done = false;
    run_in_idle_steps(owner.get(), numbered_steps(log, 3), [&done] { done = true; });
    // One step a turn.
    for (int turn = 0; turn < steps_before; ++turn)
        QCoreApplication::processEvents();
    QCOMPARE(log.size(), steps_before);
    owner.reset();
    QTest::qWait(20);
    QCOMPARE(log.size(), steps_before);
    QVERIFY(!done);
}

// The factory runs once per screen. A second prepare while the steps run, and a third after they
// are done, even for another owner, start nothing new, so asked stays 1 and the log stays 0, 1.
void TestIdleSteps::screen_prepared_once() {
    QtNavigator navigator;
    QList<int> log;
    int asked = 0;
    navigator.register_preparation(ScreenId::ReadingDrill, [&] {
        ++asked;
        return numbered_steps(log, 2);
    });
    QObject first_owner, second_owner;
    navigator.prepare(ScreenId::ReadingDrill, &first_owner);
    // Asked again while it runs, and after it has run, even by another owner.
    navigator.prepare(ScreenId::ReadingDrill, &first_owner);
    QTRY_COMPARE(log, QList<int>({0, 1}));
    QTRY_VERIFY(first_owner.children().isEmpty());
    navigator.prepare(ScreenId::ReadingDrill, &second_owner);
    QTest::qWait(20);
    QCOMPARE(log, QList<int>({0, 1}));
    QCOMPARE(asked, 1);
}

// Deleting the owner after step 0 leaves the preparation unfinished, so the next prepare calls the
// factory again and runs from the start: log 0, 0, 1, 2.
void TestIdleSteps::preparation_cut_short_starts_again() {
    QtNavigator navigator;
    QList<int> log;
    navigator.register_preparation(ScreenId::ReadingDrill, [&] { return numbered_steps(log, 3); });
    auto gone = std::make_unique<QObject>();
    navigator.prepare(ScreenId::ReadingDrill, gone.get());
    QCoreApplication::processEvents();
    QCOMPARE(log, QList<int>({0}));
    gone.reset();
    QObject next_owner;
    navigator.prepare(ScreenId::ReadingDrill, &next_owner);
    QTRY_COMPARE(log, QList<int>({0, 0, 1, 2}));
}

// A screen with no registered preparation gets no runner at all, so the owner has no children.
void TestIdleSteps::screen_without_preparation_is_left_alone() {
    QtNavigator navigator;
    QList<int> log;
    navigator.register_preparation(ScreenId::ReadingDrill, [&] { return numbered_steps(log, 1); });
    QObject owner;
    navigator.prepare(ScreenId::WritingDrill, &owner);
    QVERIFY(owner.children().isEmpty());
    QTest::qWait(20);
    QVERIFY(log.isEmpty());
}

// Each text is prepared when asked, however often (the pupil goes through the files); the steps of
// the one before that have not run yet are dropped.
void TestIdleSteps::lesson_text_prepared_in_place_of_the_one_before() {
    QtNavigator navigator;
    QStringList log;
    // The factory is given the lesson text and returns one step per character.
    navigator.register_lesson_text_preparation(ScreenId::WritingDrill, [&](const QString &text) {
        std::vector<IdleStep> steps;
        for (const QChar c : text)
            steps.push_back([&log, c] { log.append(c); });
        return steps;
    });
    QObject owner;
    navigator.prepare_lesson_text(ScreenId::WritingDrill, QStringLiteral("あいう"), &owner);
    QCoreApplication::processEvents();
    QCOMPARE(log, QStringList({"あ"}));
    // い and う of the earlier text are dropped unrun; only か and き follow あ.
    navigator.prepare_lesson_text(ScreenId::WritingDrill, QStringLiteral("かき"), &owner);
    QTRY_COMPARE(log, QStringList({"あ", "か", "き"}));
    // か differs from the last text かき, so it is prepared anew even though か ran before.
    navigator.prepare_lesson_text(ScreenId::WritingDrill, QStringLiteral("か"), &owner);
    QTRY_COMPARE(log, QStringList({"あ", "か", "き", "か"}));
    // The same again, done or under way: not started anew.
    navigator.prepare_lesson_text(ScreenId::WritingDrill, QStringLiteral("か"), &owner);
    QTest::qWait(20);
    QCOMPARE(log.size(), 4);
    // A drill with no such preparation gets nothing.
    navigator.prepare_lesson_text(ScreenId::ReadingDrill, QStringLiteral("さ"), &owner);
    QTest::qWait(20);
    QCOMPARE(log.size(), 4);
    // Every runner is gone by the end, whether it finished or was dropped.
    QTRY_VERIFY(owner.children().isEmpty());
}

// Each caption takes one step per twelve characters, rounded up, and captions do not share steps.
// An empty caption gives 0, 1 or 12 characters give 1, 13 give 2, and two one-character captions
// give 2.
void TestIdleSteps::captions_warmed_a_few_characters_a_step_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("steps");
    QTest::newRow("nothing") << QStringList({QString()}) << 0;
    QTest::newRow("one character") << QStringList({"あ"}) << 1;
    QTest::newRow("twelve characters") << QStringList({"あいうえおかきくけこさし"}) << 1;
    QTest::newRow("thirteen characters") << QStringList({"あいうえおかきくけこさしす"}) << 2;
    QTest::newRow("two captions") << QStringList({"あ", "い"}) << 2;
}

void TestIdleSteps::captions_warmed_a_few_characters_a_step() {
    QFETCH(QStringList, texts);
    QFETCH(int, steps);
    std::vector<Caption> captions;
    for (const QString &text : texts)
        captions.push_back({QFont(), text});
    QCOMPARE(glyph_warm_up_steps(captions).size(), std::size_t(steps));
    // A screen's own steps come first, then the captions at the three other quarter pixels.
    bool own_step_ran = false;
    std::vector<IdleStep> own{[&own_step_ran] { own_step_ran = true; }};
    // Own steps first, then the caption steps repeated for each of three other places: one own
    // step and two caption steps give 1 + 3 × 2 = 7.
    std::vector<IdleStep> all = with_glyphs_at_other_places(std::move(own), captions);
    QCOMPARE(all.size(), std::size_t(1 + 3 * steps));
    // Running the first step alone proves it is the screen's own.
    all.front()();
    QVERIFY(own_step_ran);
}

QTEST_MAIN(TestIdleSteps)
#include "test_idlesteps.moc"
