/*
 * Tests the grade book screen. Building it reads the book chosen by the state (the shared book or
 * the learner's own), adds any pending lesson as a new record and saves it, all before the screen
 * is shown. OK renames or re-years that newest record through change_record, erase asks first and
 * empties only the book on the screen, and other actions show help, open the weak kanji screen or
 * write a class report. folder.services records every message and save dialog and hands out queued
 * answers, so no box waits for a user; folder.navigator records the screens opened. The checks
 * look at widgets, at the services' records and at the exact bytes of the files.
 */
#include "history/answerhistory.h"
#include "programfolder.h"
#include "results/gradebookdialog.h"
#include "results/scorechart.h"
#include "shell/filelock.h"
#include "shell/layout.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestGradeBookDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void empty_book_takes_the_first_record();
    void name_box_defaults_and_ok_edits_the_newest_record_data();
    void name_box_defaults_and_ok_edits_the_newest_record();
    void looking_and_ok_writes_the_same_book();
    void full_book_keeps_its_file_and_warns_data();
    void full_book_keeps_its_file_and_warns();
    void erases_only_the_book_on_the_screen_data();
    void erases_only_the_book_on_the_screen();
    void unreadable_book_is_kept();
    void missing_learner_book_is_created();
    void a_book_that_would_be_the_learner_list_is_never_written_data();
    void a_book_that_would_be_the_learner_list_is_never_written();
    void name_the_file_cannot_hold_is_refused();
    void ok_keeps_what_another_machine_added();
    void busy_book_asks_to_try_again_data();
    void busy_book_asks_to_try_again();
    void book_lives_in_the_results_folder();
    void help();
    void chart_follows_the_book();
    void weak_kanji_and_the_lesson_they_prepare_data();
    void weak_kanji_and_the_lesson_they_prepare();
    void class_report_holds_every_book_and_weak_kanji();
    void cancelled_class_report_writes_nothing();
};

// A book file of n records, the newest named and in the school year given.
static QString book_text(int n, const QString &newest_name = u"はなこ"_qs,
                         const QString &newest_year = u"３年"_qs) {
    QString text = QString::number(n) + QStringLiteral("\r\n");
    for (int i = 1; i <= n; ++i) {
        const QString name = i == n ? newest_name : u"なまえ%1"_qs.arg(i);
        const QString year = i == n ? newest_year : u"６年"_qs;
        text += u"\"%1\"\r\n\"26/03/%2\"\r\n\"%3\"\r\n\"よむ,test%4\"\r\n\"%5点\"\r\n"_qs.arg(name)
                    .arg(i % 28 + 1, 2, 10, QChar(u'0'))
                    .arg(year)
                    .arg(i)
                    .arg(i % 11 * 10);
    }
    return text;
}

// One record as the file spells it, always with the same date, which lesson_done records also get.
static QString record_text(const QString &name, const QString &year, const QString &lesson,
                           const QString &score) {
    return u"\"%1\"\r\n\"26/04/02\"\r\n\"%2\"\r\n\"%3\"\r\n\"%4\"\r\n"_qs.arg(name, year, lesson,
                                                                              score);
}

// Rows are counted from 1, as the table's row labels count them; a row without an item reads as
// empty.
static QString cell(const GradeBookDialog &screen, int row, int column) {
    const QTableWidgetItem *item = screen.grade_table->item(row - 1, column);
    return item ? item->text() : QString();
}

// Leaves the state as a finished lesson does; the screen turns it into a record scoring
// right_answers times ten.
static void lesson_done(ProgramFolder &folder, int right_answers) {
    folder.state.record_pending = true;
    folder.state.right_answers = qint16(right_answers);
    folder.state.lesson_description = u"かく,漢字1"_qs;
}

void TestGradeBookDialog::initTestCase() {
    // Fixed style and font faces are set before any screen is built, since the checks below
    // compare exact pixel geometry.
    QApplication::setStyle(u"Fusion"_qs);
    substitute_font_faces();
}

void TestGradeBookDialog::empty_book_takes_the_first_record() {
    ProgramFolder folder;
    lesson_done(folder, 8);
    GradeBookDialog screen(folder.context);

    // The designed 640 x 480, and the chart of the scores beside it.
    QCOMPARE(screen.size(), QSize(1000, 480));
    QCOMPARE(screen.grade_table->geometry(), QRect(30, 80, 580, 260));
    QVERIFY(screen.score_chart->geometry().left() >= 30 + 580);
    QCOMPARE(screen.year_buttons[5]->geometry(), QRect(300, 50, 50, 20));
    QCOMPARE(screen.year_buttons[5]->text(), u"６年"_qs);
    QCOMPARE(screen.name_label->text(), u"あなたの名前をかいてね。"_qs);
    QCOMPARE(screen.erase_action->shortcut(), QKeySequence(u"Ctrl+K"_qs));
    QCOMPARE(screen.end_action->shortcut(), QKeySequence(u"Ctrl+X"_qs));

    // Row labels run up to 101回目, one past the 100 records a file keeps, so the lesson past a full
    // book can still be shown.
    QCOMPARE(screen.grade_table->rowCount(), 103);
    QCOMPARE(screen.grade_table->columnCount(), 6);
    QCOMPARE(screen.grade_table->horizontalHeaderItem(5)->text(), u"得\u3000点   "_qs);
    QCOMPARE(cell(screen, 1, 0), u"1回目"_qs);
    QCOMPARE(cell(screen, 101, 0), u"101回目"_qs);
    QCOMPARE(cell(screen, 102, 0), QString());
    QCOMPARE(cell(screen, 2, 1), QString());
    QCOMPARE(screen.grade_table->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The widths come from the header texts: the wide name column, the narrow year column.
    QVERIFY(screen.grade_table->columnWidth(1) > 2 * screen.grade_table->columnWidth(3));
    QCOMPARE(screen.grade_table->item(0, 5)->textAlignment(),
             int(Qt::AlignRight | Qt::AlignVCenter));

    QCOMPARE(screen.record_count(), 1);
    QVERIFY(screen.name_box->text().isEmpty());
    // No record came before, so the first year button is checked and the new record is in １年.
    QVERIFY(screen.year_buttons[0]->isChecked());
    const QStringList row1 = {cell(screen, 1, 1), cell(screen, 1, 2), cell(screen, 1, 3),
                              cell(screen, 1, 4), cell(screen, 1, 5)};
    QCOMPARE(row1,
             (QStringList{QString(), u"26/04/02"_qs, u"１年"_qs, u"かく,漢字1"_qs, u"80点"_qs}));
    // Saved before the screen is ever shown.
    QCOMPARE(folder.bytes("kanji26.dat"),
             cp932_bytes(u"1\r\n"_qs + record_text({}, u"１年"_qs, u"かく,漢字1"_qs, u"80点"_qs)));
    QVERIFY(folder.services.messages.isEmpty());
}

void TestGradeBookDialog::name_box_defaults_and_ok_edits_the_newest_record_data() {
    QTest::addColumn<bool>("learner");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("offered");
    // The shared book offers the name of the record before, はなこ as the newest of book_text(2); a
    // learner's book offers the learner's name.
    QTest::newRow("shared book offers the name before") << false << "kanji26.dat"
                                                        << "はなこ";
    QTest::newRow("learner's book offers the learner") << true << "k6たろう.dat"
                                                       << "たろう";
}

void TestGradeBookDialog::name_box_defaults_and_ok_edits_the_newest_record() {
    QFETCH(bool, learner);
    QFETCH(QString, file);
    QFETCH(QString, offered);
    ProgramFolder folder;
    folder.write_cp932(file, book_text(2));
    folder.state.personal_grade_book = learner;
    folder.state.learner_name = learner ? u"たろう"_qs : QString();
    lesson_done(folder, 10);
    GradeBookDialog screen(folder.context);
    screen.show();

    QCOMPARE(screen.record_count(), 3);
    QCOMPARE(screen.name_box->text(), offered);
    // The buttons count from 0, so index 2 is ３年, the year of the record before.
    QVERIFY(screen.year_buttons[2]->isChecked()); // the school year of the record before
    QCOMPARE(cell(screen, 3, 3), u"３年"_qs);
    // In the shared book the new record has no name until OK; in a learner's book it carries the
    // learner's name at once.
    QCOMPARE(cell(screen, 3, 1), learner ? u"たろう"_qs : QString());

    QTest::mouseClick(screen.year_buttons[5], Qt::LeftButton);
    QCOMPARE(cell(screen, 3, 3), u"３年"_qs); // the table waits for OK
    screen.name_box->setText(u"じろう"_qs);
    QTest::mouseClick(screen.ok_button, Qt::LeftButton);
    QVERIFY(!screen.isVisible());
    // replace(0, 1, ...) changes the count from 2 to 3, which works only because the count is a
    // single digit; the new record carries the typed name, the clicked year and 100点 from ten
    // right answers.
    QCOMPARE(folder.bytes(file),
             cp932_bytes(book_text(2).replace(0, 1, u"3"_qs) +
                         record_text(u"じろう"_qs, u"６年"_qs, u"かく,漢字1"_qs, u"100点"_qs)));
    // No book is ever made for an empty learner name.
    QVERIFY(!folder.exists("k6.dat"));
    if (learner)
        QCOMPARE(folder.bytes("kanji26.dat"), QByteArray("0\r\n"));
}

void TestGradeBookDialog::looking_and_ok_writes_the_same_book() {
    ProgramFolder folder;
    folder.write_cp932("kanji26.dat", book_text(5, u"はなこ"_qs, u"９年"_qs));
    GradeBookDialog screen(folder.context);
    QCOMPARE(screen.record_count(), 5);
    QVERIFY(screen.year_buttons[0]->isChecked()); // no button for an unknown year
    // An unknown year of the newest record becomes the first button's, as the buttons show.
    screen.end_action->trigger();
    // Only the newest record's year changes; the earlier records keep ６年.
    QCOMPARE(folder.bytes("kanji26.dat"), cp932_bytes(book_text(5, u"はなこ"_qs, u"１年"_qs)));
    folder.write_cp932("kanji26.dat", book_text(5));
    GradeBookDialog again(folder.context);
    QTest::mouseClick(again.ok_button, Qt::LeftButton);
    // With a known year, OK without any change writes back exactly the bytes that were read.
    QCOMPARE(folder.bytes("kanji26.dat"), cp932_bytes(book_text(5)));
}

void TestGradeBookDialog::full_book_keeps_its_file_and_warns_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("warned");
    QTest::newRow("99 takes the 100th") << 99 << false;
    // At 100 the lesson stays only in the table, and a warning is due once the screen is shown.
    QTest::newRow("100 keeps the 101st in the table only") << 100 << true;
}

void TestGradeBookDialog::full_book_keeps_its_file_and_warns() {
    QFETCH(int, before);
    QFETCH(bool, warned);
    ProgramFolder folder;
    folder.write_cp932("kanji26.dat", book_text(before));
    const QByteArray old_bytes = folder.bytes("kanji26.dat");
    lesson_done(folder, 0);
    GradeBookDialog screen(folder.context);
    QCOMPARE(screen.record_count(), before + 1);
    QCOMPARE(cell(screen, before + 1, 5), u"0点"_qs);
    // While the screen is hidden no message may appear; the file is already left alone exactly
    // when the book was full.
    QVERIFY(folder.services.messages.isEmpty()); // not while hidden
    QCOMPARE(folder.bytes("kanji26.dat") == old_bytes, warned);

    screen.show();
    // The warning comes only after the screen is shown, so the test gives the event loop a moment
    // before counting messages.
    QTest::qWait(10);
    QCOMPARE(folder.services.messages.size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(folder.services.messages[0].text,
                 u"これ以上成績を保存できません。\r今までの成績を消してね。"_qs);
        QCOMPARE(folder.services.messages[0].title, u"いっぱいだよ"_qs);
    }
    QTest::mouseClick(screen.ok_button, Qt::LeftButton);
    const QByteArray after = folder.bytes("kanji26.dat");
    QCOMPARE(after == old_bytes, warned);
    // Either way the file holds 100 records: 99 plus the lesson, or the 100 it already had.
    QVERIFY(after.startsWith("100\r\n"));
}

void TestGradeBookDialog::erases_only_the_book_on_the_screen_data() {
    QTest::addColumn<bool>("learner");
    QTest::newRow("learner's book") << true;
    QTest::newRow("shared book") << false;
}

void TestGradeBookDialog::erases_only_the_book_on_the_screen() {
    QFETCH(bool, learner);
    ProgramFolder folder;
    folder.write_cp932("kanji26.dat", book_text(3));
    folder.write_cp932("k6たろう.dat", book_text(4));
    const QString on_screen = learner ? u"k6たろう.dat"_qs : u"kanji26.dat"_qs;
    const QString other = learner ? u"kanji26.dat"_qs : u"k6たろう.dat"_qs;
    const QByteArray other_bytes = folder.bytes(other);
    const QByteArray old_bytes = folder.bytes(on_screen);
    folder.state.personal_grade_book = learner;
    folder.state.learner_name = u"たろう"_qs;
    folder.state.record_pending = true; // as the score screen leaves it while loading
    folder.state.lesson_description = u"よむ,x"_qs;

    GradeBookDialog screen(folder.context);
    screen.show();
    // Answering No keeps the screen open and the table holding the book plus the pending lesson: 4
    // + 1 for the learner, 3 + 1 for the shared book.
    folder.services.answers.enqueue(MessageAnswer::No);
    QTest::mouseClick(screen.erase_button, Qt::LeftButton);
    QVERIFY(screen.isVisible());
    QCOMPARE(screen.record_count(), learner ? 5 : 4);

    folder.services.answers.enqueue(MessageAnswer::Yes);
    // The menu item asks the same question as the button; Yes closes the screen, clears the
    // pending record and the table, and erases only the book on the screen.
    screen.erase_action->trigger();
    QCOMPARE(folder.services.messages.last().text, u"成績を消していいですか。"_qs);
    QCOMPARE(folder.services.messages.last().title, u"ふでのもり"_qs);
    QCOMPARE(folder.services.messages.last().buttons, MessageButtons::YesNo);
    QVERIFY(!screen.isVisible());
    QVERIFY(!folder.state.record_pending);
    QCOMPARE(cell(screen, 1, 1), QString());
    QCOMPARE(folder.bytes(on_screen), QByteArray("0\r\n"));
    QCOMPARE(folder.bytes(other), other_bytes);
    QVERIFY(old_bytes != "0\r\n");
}

void TestGradeBookDialog::unreadable_book_is_kept() {
    ProgramFolder folder;
    // The count says two records, but the bytes that follow cannot be read.
    const QByteArray broken("2\r\n\"\x82\"\r\n");
    folder.write("kanji26.dat", broken);
    lesson_done(folder, 5);
    GradeBookDialog screen(folder.context);
    // Building the screen warns once, naming the file, shows no records and does not add the
    // lesson to the file.
    QCOMPARE(folder.services.messages.size(), 1);
    QVERIFY(folder.services.messages[0].text.contains(u"kanji26.dat"_qs));
    QCOMPARE(screen.record_count(), 0);
    QCOMPARE(folder.bytes("kanji26.dat"), broken);

    screen.show();
    // OK does not write over the unreadable book either.
    QTest::mouseClick(screen.ok_button, Qt::LeftButton);
    QCOMPARE(folder.bytes("kanji26.dat"), broken);

    // Erasing is the user's own choice, asked first: it replaces the broken book.
    GradeBookDialog again(folder.context);
    folder.services.answers.enqueue(MessageAnswer::Yes);
    QTest::mouseClick(again.erase_button, Qt::LeftButton);
    QCOMPARE(folder.bytes("kanji26.dat"), QByteArray("0\r\n"));
}

void TestGradeBookDialog::missing_learner_book_is_created() {
    ProgramFolder folder;
    folder.state.personal_grade_book = true;
    folder.state.learner_name = u"たろう"_qs;
    lesson_done(folder, 3);
    GradeBookDialog screen(folder.context);
    QVERIFY(folder.services.messages.isEmpty());
    // A missing learner book is created holding the lesson, already named, with 3 right answers as
    // 30点, and no message is shown.
    QCOMPARE(folder.bytes("k6たろう.dat"),
             cp932_bytes(u"1\r\n"_qs +
                         record_text(u"たろう"_qs, u"１年"_qs, u"かく,漢字1"_qs, u"30点"_qs)));
}

void TestGradeBookDialog::a_book_that_would_be_the_learner_list_is_never_written_data() {
    QTest::addColumn<QString>("learner");
    QTest::newRow("siyou") << u"siyou"_qs;
    QTest::newRow("SIYOU") << u"SIYOU"_qs;
}

void TestGradeBookDialog::a_book_that_would_be_the_learner_list_is_never_written() {
    QFETCH(QString, learner);
    ProgramFolder folder;
    // A learner chosen from a list that an earlier version let the name into.
    const QByteArray list = cp932_bytes(u" 2 \r\nたろう\r\n"_qs + learner + u"\r\n"_qs);
    folder.write("k6siyou.dat", list);
    folder.state.personal_grade_book = true;
    folder.state.learner_name = learner;
    lesson_done(folder, 3);

    GradeBookDialog screen(folder.context);
    // The screen reports the book as unreadable and shows no records rather than take the list for
    // a book.
    QCOMPARE(folder.services.messages.size(), 1);
    QVERIFY(folder.services.messages[0].text.contains(u"が読めません"_qs));
    QCOMPARE(screen.record_count(), 0);
    screen.show();
    folder.services.answers.enqueue(MessageAnswer::Yes);
    QTest::mouseClick(screen.erase_button, Qt::LeftButton);
    // Even a confirmed erase leaves the list's bytes as they were, and no other book starting with
    // k6 appears.
    QCOMPARE(folder.bytes("k6siyou.dat"), list);
    QCOMPARE(folder.dir().entryList({u"k6*"_qs}), QStringList{u"k6siyou.dat"_qs});
}

void TestGradeBookDialog::name_the_file_cannot_hold_is_refused() {
    ProgramFolder folder;
    lesson_done(folder, 3);
    GradeBookDialog screen(folder.context);
    screen.show();
    const QByteArray saved = folder.bytes("kanji26.dat");
    // A double quote and a character outside code page 932, neither of which the file can hold.
    for (const QString &name : {u"a\"b"_qs, u"はな😀"_qs}) {
        screen.name_box->setText(name);
        QTest::mouseClick(screen.ok_button, Qt::LeftButton);
        QVERIFY(screen.isVisible());
        // Each refused name shows a message with this title, keeps the screen open and leaves the
        // file's bytes alone.
        QCOMPARE(folder.services.messages.last().title, u"名前を変える。"_qs);
        QCOMPARE(folder.bytes("kanji26.dat"), saved);
    }
    screen.name_box->setText(u"はな"_qs);
    QTest::mouseClick(screen.ok_button, Qt::LeftButton);
    QVERIFY(!screen.isVisible());
    QVERIFY(folder.bytes("kanji26.dat").contains(cp932_bytes(u"\"はな\""_qs)));
}

void TestGradeBookDialog::ok_keeps_what_another_machine_added() {
    ProgramFolder folder;
    folder.write_cp932("kanji26.dat", book_text(2));
    lesson_done(folder, 8);
    GradeBookDialog screen(folder.context);
    screen.show();
    QCOMPARE(screen.record_count(), 3);
    // Another machine finishes a lesson into the same book while this one shows it.
    const GradeRecord elsewhere{u"さくら"_qs, u"26/04/02"_qs, u"６年"_qs, u"よむ,b"_qs, u"90点"_qs};
    // Another machine finishes a lesson into the same book while this one shows it.
    QCOMPARE(append_lesson(folder.path("kanji26.dat"), elsewhere).status,
             BookChange::Status::Saved);

    screen.name_box->setText(u"じろう"_qs);
    QTest::mouseClick(screen.year_buttons[5], Qt::LeftButton);
    QTest::mouseClick(screen.ok_button, Qt::LeftButton);
    // The rename finds this screen's record among the newer ones, so the other machine's record
    // stays after it and the count becomes 4.
    QCOMPARE(folder.bytes("kanji26.dat"),
             cp932_bytes(book_text(2).replace(0, 1, u"4"_qs) +
                         record_text(u"じろう"_qs, u"６年"_qs, u"かく,漢字1"_qs, u"80点"_qs) +
                         record_text(u"さくら"_qs, u"６年"_qs, u"よむ,b"_qs, u"90点"_qs)));
    QVERIFY(folder.services.messages.isEmpty());
    // No lock file may be left behind once OK has written.
    QVERIFY(!folder.exists("kanji26.dat.lock"));
}

void TestGradeBookDialog::busy_book_asks_to_try_again_data() {
    QTest::addColumn<bool>("try_again");
    QTest::newRow("はい: recorded once the other lets go") << true;
    QTest::newRow("いいえ: nothing written") << false;
}

void TestGradeBookDialog::busy_book_asks_to_try_again() {
    QFETCH(bool, try_again);
    ProgramFolder folder;
    folder.state.personal_grade_book = true;
    folder.state.learner_name = u"たろう"_qs;
    folder.write_cp932(u"k6たろう.dat"_qs, book_text(1));
    const QByteArray before = folder.bytes(u"k6たろう.dat"_qs);
    lesson_done(folder, 6);
    // Kept behind a pointer so that the message callback can drop it and free the lock.
    auto other_machine = std::make_unique<FileLock>(folder.path(u"k6たろう.dat"_qs));
    QCOMPARE(other_machine->acquire(), FileLock::Status::Locked);
    folder.services.answers.enqueue(try_again ? MessageAnswer::Yes : MessageAnswer::No);
    // The other machine is done by the time the user answers.
    folder.services.on_message = [&](const FakeServices::Message &) { other_machine.reset(); };

    GradeBookDialog screen(folder.context);
    QCOMPARE(folder.services.messages.size(), 1);
    QVERIFY(folder.services.messages[0].text.startsWith(
        u"「k6たろう.dat」を、ほかのコンピュータが使っています。"_qs));
    QCOMPARE(folder.services.messages[0].buttons, MessageButtons::YesNo);
    QCOMPARE(folder.services.messages[0].title, u"せいせき"_qs);
    // The table shows the lesson either way.
    QCOMPARE(screen.record_count(), 2);
    QCOMPARE(cell(screen, 2, 5), u"60点"_qs);
    const QByteArray recorded =
        cp932_bytes(book_text(1).replace(0, 1, u"2"_qs) +
                    record_text(u"たろう"_qs, u"３年"_qs, u"かく,漢字1"_qs, u"60点"_qs));
    // After No the file keeps its old bytes.
    QCOMPARE(folder.bytes(u"k6たろう.dat"_qs), try_again ? recorded : before);

    // OK changes only a record that is in the file.
    screen.show();
    // OK changes only a record that is in the file, so after No nothing is written and no second
    // message appears.
    QTest::mouseClick(screen.ok_button, Qt::LeftButton);
    QCOMPARE(folder.bytes(u"k6たろう.dat"_qs), try_again ? recorded : before);
    QCOMPARE(folder.services.messages.size(), 1);
}

void TestGradeBookDialog::book_lives_in_the_results_folder() {
    ProgramFolder folder;
    QTemporaryDir shared;
    // With a results folder set, the book is read and written there, and the program folder's own
    // book stays as it was.
    folder.state.results_location.folder = shared.path();
    const QByteArray local = folder.bytes("kanji26.dat");
    lesson_done(folder, 4);
    GradeBookDialog screen(folder.context);
    QCOMPARE(folder.bytes("kanji26.dat"), local);
    QFile book(QDir(shared.path()).filePath(u"kanji26.dat"_qs));
    QVERIFY(book.open(QIODevice::ReadOnly));
    QCOMPARE(book.readAll(),
             cp932_bytes(u"1\r\n"_qs + record_text({}, u"１年"_qs, u"かく,漢字1"_qs, u"40点"_qs)));
}

void TestGradeBookDialog::help() {
    ProgramFolder folder;
    GradeBookDialog screen(folder.context);
    screen.help_action->trigger();
    QCOMPARE(folder.services.messages.size(), 1);
    QCOMPARE(folder.services.messages[0].text,
             u"成績は１００回まで記録できます\r成績を部分的に消すことはできません。"_qs);
    QCOMPARE(folder.services.messages[0].title, u"成績について"_qs);
}

void TestGradeBookDialog::chart_follows_the_book() {
    ProgramFolder folder;
    folder.write_cp932("kanji26.dat", book_text(2)); // よむ lessons of 10 and 20 points
    lesson_done(folder, 8);                          // and a かく lesson of 80
    GradeBookDialog screen(folder.context);
    // Points are split by the kind of lesson: x is the record's number in the book and y its
    // score, so the two よむ records go to reading and the かく lesson to writing.
    QCOMPARE(screen.score_chart->shown().reading, (QList<QPointF>{{1, 10}, {2, 20}}));
    QCOMPARE(screen.score_chart->shown().writing, (QList<QPointF>{{3, 80}}));
}

void TestGradeBookDialog::weak_kanji_and_the_lesson_they_prepare_data() {
    QTest::addColumn<bool>("lesson");
    QTest::newRow("only looked") << false;
    QTest::newRow("a lesson prepared") << true;
}

void TestGradeBookDialog::weak_kanji_and_the_lesson_they_prepare() {
    QFETCH(bool, lesson);
    ProgramFolder folder;
    folder.state.grade_book_in_use = true;
    GradeBookDialog screen(folder.context);
    screen.show();
    // Stands in for the weak kanji screen: while it is open, it prepares a lesson only in the row
    // that asks for one.
    folder.navigator.while_waiting = [&](ScreenId) { folder.state.lesson_waiting = lesson; };
    QTest::mouseClick(screen.weak_kanji_button, Qt::LeftButton);
    QCOMPARE(
        folder.navigator.opened,
        (QList<FakeNavigator::Opened>{{ScreenId::WeakKanjiDialog, FakeNavigator::How::Waiting}}));
    // The book makes way for the lesson, which the screen beneath starts.
    QCOMPARE(screen.isVisible(), !lesson);
    QCOMPARE(folder.state.lesson_waiting, lesson);
    // The menu item opens the same screen again, so two openings are recorded.
    screen.weak_kanji_action->trigger(); // the menu item does the same
    QCOMPARE(folder.navigator.opened.size(), 2);
}

void TestGradeBookDialog::class_report_holds_every_book_and_weak_kanji() {
    ProgramFolder folder;
    // The list names two learners; さくら has a readable book and はると a broken one.
    folder.write_cp932("k6siyou.dat", u" 2 \r\nさくら\r\nはると\r\n"_qs);
    folder.write_cp932("k6さくら.dat", u"1\r\n"_qs + record_text(u"さくら"_qs, u"６年"_qs,
                                                                 u"かく,02"_qs, u"90点"_qs));
    folder.write("k6はると.dat", "broken");
    folder.write_cp932("kanji26.dat",
                       u"1\r\n"_qs + record_text({}, u"１年"_qs, u"よむ,01"_qs, u"70点"_qs));
    {
        QString problem;
        // The block ends the history's lifetime before the screen is built, after one wrong answer
        // has been stored for さくら.
        std::unique_ptr<AnswerHistory> history =
            open_answer_history(history_settings(folder.context), &problem);
        AnswerRecord miss;
        miss.learner = u"さくら"_qs;
        miss.answered_at = QDateTime(folder.services.date, QTime(9, 5));
        miss.answer = u"山"_qs;
        miss.mark = u"×"_qs;
        QVERIFY(history->record(miss));
    }
    const QString report = folder.path("みんな.csv");
    // The queued name answers the save dialog that the report opens.
    folder.services.save_names.enqueue(report);
    GradeBookDialog screen(folder.context);
    screen.report_action->trigger();

    QCOMPARE(folder.services.save_dialogs.size(), 1);
    QCOMPARE(folder.services.save_dialogs[0].default_suffix, u"csv"_qs);
    QCOMPARE(folder.services.save_dialogs[0].filters[0].pattern, u"*.csv"_qs);
    const QByteArray csv = folder.bytes("みんな.csv");
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    // The three leading bytes are skipped before the rest is read as UTF-8, and lines end in CR
    // LF.
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(u"\r\n"_qs);
    // mid(1) skips the heading line; the shared book comes first, then each listed learner's
    // records and weak kanji, then a line for the book that could not be read, and the final CR LF
    // leaves an empty last line.
    QCOMPARE(lines.mid(1),
             (QStringList{u"みんなで学習する,せいせき,1,,26/04/02,１年,\"よむ,01\",70点"_qs,
                          u"さくら,せいせき,1,さくら,26/04/02,６年,\"かく,02\",90点"_qs,
                          u"さくら,にがてな漢字,,,,,,,山,1,2026/04/02 09:05"_qs,
                          u"はると,せいせきが読めません"_qs, QString()}));
    QCOMPARE(folder.services.messages.size(), 1);
    QVERIFY(folder.services.messages[0].text.contains(u"保存しました"_qs));
    // The broken book is read for the report but never written.
    QCOMPARE(folder.bytes("k6はると.dat"), QByteArray("broken")); // read, never written
}

void TestGradeBookDialog::cancelled_class_report_writes_nothing() {
    ProgramFolder folder;
    GradeBookDialog screen(folder.context);
    const QStringList before = folder.dir().entryList(QDir::Files);
    // With no name queued the save dialog answers nothing, so no file is written and no message is
    // shown.
    screen.report_action->trigger(); // the save dialog answers nothing
    QCOMPARE(folder.services.save_dialogs.size(), 1);
    QCOMPARE(folder.dir().entryList(QDir::Files), before);
    QVERIFY(folder.services.messages.isEmpty());
}

QTEST_MAIN(TestGradeBookDialog)
#include "test_gradebookdialog.moc"
