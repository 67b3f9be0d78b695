// Every reader against every kind of bad file: broken contents, and files that are no plain file
// at all (a FIFO, a link to /dev/zero, a folder, a huge file). A reader never hangs, never crashes
// and never takes a bad file for a good one: it answers as its screen expects of an unreadable
// file. The answer history's database, the database password and the stroke data meet the
// special files too.
// docs/reliability.md lists these cases and what the screens then do.

#include "fakenavigator.h"
#include "fakeservices.h"
#include "handwriting/strokedata.h"
#include "history/answerhistory.h"
#include "problems/problemfile.h"
#include "programfolder.h"
#include "results/gradebook.h"
#include "results/learnerlist.h"
#include "shell/resultslocation.h"
#include "shell/secretfile.h"
#include "shell/settings.h"

#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

// Runs two data-driven tests: the plain-text readers against every layout and content case, and
// the three stores that are not text records against the special files. Each _data slot builds the
// rows; its partner runs one row.
class TestBadFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void each_reader_answers_each_file_data();
    void each_reader_answers_each_file();
    void other_stores_answer_each_file_data();
    void other_stores_answer_each_file();
};

namespace {

// The reader a row exercises; rows hold it as an int, as they hold Layout and Outcome.
enum class Reader { Settings, ProblemFile, GradeBook, LearnerList, ResultsLocation };
// What a reader made of a file. The settings, problem-file and results location readers answer
// only yes or no, so for them a missing file is Unreadable as well.
enum class Outcome { Read, Missing, Unreadable };

// name goes into row names, file is the reader's file in the program folder, and valid is text the
// reader must accept.
struct ReaderInfo {
    const char *name;
    QString file;
    QString valid; // a good file, as text
};

// The valid texts are written through cp932_bytes, and each is the "good file" row's content,
// expected to give Read.
ReaderInfo info(Reader reader) {
    switch (reader) {
    case Reader::Settings:
        return {"settings", settings_file_name,
                QStringLiteral("\"app_path\",\"ＭＳ 明朝\",#FALSE#,#FALSE#\r\n")};
    case Reader::ProblemFile:
        return {"problem file", QStringLiteral("mine.ka6"),
                QStringLiteral("0\r\n\"かわであそぶ\",\"川\",1,2\r\n")};
    case Reader::GradeBook:
        return {"grade book", shared_book_file,
                QStringLiteral("1\r\n\"たろう\"\r\n\"26/04/02\"\r\n\"６年\"\r\n\"よむ,test1\"\r\n"
                               "\"80点\"\r\n")};
    case Reader::LearnerList:
        return {"learner list", learner_list_file, QStringLiteral(" 1 \r\nたろう\r\n")};
    case Reader::ResultsLocation:
        return {
            "results location", results_location_file_name,
            QStringLiteral("\"/srv/六年\",\"postgresql\",\"db\",\"5432\",\"fude\",\"先生\"\r\n")};
    }
    // Reached only for a value outside the enumeration.
    return {};
}

// Maps each reader's own result to an Outcome. The settings reader takes the folder's context
// rather than a path, so it finds its file by itself.
Outcome read_with(Reader reader, ProgramFolder &folder) {
    const QString path = folder.path(info(reader).file);
    switch (reader) {
    case Reader::Settings:
        return load_settings_file(folder.context) ? Outcome::Read : Outcome::Unreadable;
    case Reader::ProblemFile: {
        ProblemSet problems;
        // One answer table is enough here; the rows test the file, not the table.
        return load_problem_file(problems, path, AnswerTable::Writing) ? Outcome::Read
                                                                       : Outcome::Unreadable;
    }
    case Reader::GradeBook: {
        const GradeBookRead read = read_grade_book(path);
        return read.status == GradeBookRead::Status::Read      ? Outcome::Read
               : read.status == GradeBookRead::Status::Missing ? Outcome::Missing
                                                               : Outcome::Unreadable;
    }
    case Reader::LearnerList: {
        const LearnerListRead read = read_learner_list(path);
        return read.status == LearnerListRead::Status::Read      ? Outcome::Read
               : read.status == LearnerListRead::Status::Missing ? Outcome::Missing
                                                                 : Outcome::Unreadable;
    }
    case Reader::ResultsLocation:
        return read_results_location(path) ? Outcome::Read : Outcome::Unreadable;
    }
    // Reached only for a value outside the enumeration.
    return Outcome::Read;
}

// The stores that are not text records: the answer history's SQLite file, the database password
// in the user's folder and the stroke data of the handwriting check.
enum class Store { History, Password, Strokes };

// How a case lays out the reader's file.
enum class Layout { Bytes, Missing, Folder, Fifo, LinkToFifo, LinkToDevZero, DanglingLink };

// 1 MiB, i.e. 1048576 bytes. The rows expect a good file of exactly cap bytes to read and one of
// cap + 1 bytes to be refused.
const qsizetype cap = 1024 * 1024;

// Pads the encoded text with CRLF pairs while two more bytes fit, then with one space if a single
// byte is left, reaching exactly size. For 10 bytes and size 15: two pairs give 14, the space
// gives 15. Text already longer than size comes back unchanged.
QByteArray padded_to(const QString &valid, qsizetype size) {
    QByteArray bytes = cp932_bytes(valid);
    while (bytes.size() + 2 <= size)
        bytes += "\r\n";
    if (bytes.size() < size)
        bytes += ' ';
    return bytes;
}

} // namespace

void TestBadFiles::each_reader_answers_each_file_data() {
    QTest::addColumn<int>("reader");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");

    // Names each row "reader: case", e.g. "grade book: a FIFO".
    const auto add = [](Reader reader, const char *name, Layout layout, const QByteArray &bytes,
                        Outcome expected) {
        QTest::addRow("%s: %s", info(reader).name, name)
            << int(reader) << int(layout) << bytes << int(expected);
    };
    // Used below by the row that puts these bytes in place of the good file's last CRLF.
    const QByteArray undecodable("\x85\x40");

    for (Reader reader : {Reader::Settings, Reader::ProblemFile, Reader::GradeBook,
                          Reader::LearnerList, Reader::ResultsLocation}) {
        const ReaderInfo r = info(reader);
        // Only the grade book and learner list readers can tell a missing file apart; for the
        // others a missing file and a dangling link are Unreadable.
        const bool tells_missing = reader == Reader::GradeBook || reader == Reader::LearnerList;
        const Outcome missing = tells_missing ? Outcome::Missing : Outcome::Unreadable;
        add(reader, "good file", Layout::Bytes, cp932_bytes(r.valid), Outcome::Read);
        // Padding to cap keeps the file valid, so this row checks that the size limit includes cap
        // itself.
        add(reader, "good file padded to 1 MB", Layout::Bytes, padded_to(r.valid, cap),
            Outcome::Read);
        add(reader, "missing", Layout::Missing, {}, missing);
        add(reader, "empty", Layout::Bytes, {}, Outcome::Unreadable);
        add(reader, "1 MB and one byte", Layout::Bytes, padded_to(r.valid, cap + 1),
            Outcome::Unreadable);
        add(reader, "10 MB", Layout::Bytes, padded_to(r.valid, 10 * cap), Outcome::Unreadable);
        add(reader, "a folder", Layout::Folder, {}, Outcome::Unreadable);
        add(reader, "a FIFO", Layout::Fifo, {}, Outcome::Unreadable);
        add(reader, "a link to a FIFO", Layout::LinkToFifo, {}, Outcome::Unreadable);
        add(reader, "a link to /dev/zero", Layout::LinkToDevZero, {}, Outcome::Unreadable);
        // A link to nothing is expected to answer like a missing file, not like a broken one.
        add(reader, "a link to nothing", Layout::DanglingLink, {}, missing);
        add(reader, "bytes no code page 932 character has", Layout::Bytes,
            cp932_bytes(r.valid).chopped(2) + undecodable + "\r\n", Outcome::Unreadable);
        // The row puts a lone lead byte after the final CRLF, with no byte after it to complete a
        // character.
        add(reader, "a lead byte at the end", Layout::Bytes, cp932_bytes(r.valid) + "\x82",
            Outcome::Unreadable);
    }

    // Contents each reader's format makes bad in its own way.
    add(Reader::Settings, "wrong type", Layout::Bytes, "\"app_path\",\"A\",\"bold\",#FALSE#\r\n",
        Outcome::Unreadable);
    add(Reader::Settings, "too few items", Layout::Bytes, "\"app_path\",\"A\"\r\n",
        Outcome::Unreadable);
    add(Reader::Settings, "unterminated quote", Layout::Bytes,
        "\"app_path\",\"A,#FALSE#,#FALSE#\r\n", Outcome::Unreadable);
    // NUL inside a quoted text is accepted, while NUL between items is refused; the explicit
    // length keeps the embedded NUL, where a plain C string would end.
    add(Reader::Settings, "NUL bytes in a text", Layout::Bytes,
        QByteArray("\"app\0path\",\"A\",#FALSE#,#FALSE#\r\n", 33), Outcome::Read);
    add(Reader::Settings, "NUL bytes between items", Layout::Bytes,
        QByteArray("\"app_path\",\"A\",\0#FALSE#,#FALSE#\r\n", 33), Outcome::Unreadable);

    // The rows below show that the count line holds the last index: 0 with one record reads, 1
    // with one record is too few, and 10 with eleven records is refused.
    const QByteArray record = cp932_bytes(QStringLiteral("\"かわであそぶ\",\"川\",1,2\r\n"));
    add(Reader::ProblemFile, "count not a number", Layout::Bytes, "zero\r\n" + record,
        Outcome::Unreadable);
    add(Reader::ProblemFile, "count -1", Layout::Bytes, "-1\r\n" + record, Outcome::Unreadable);
    // The smallest qint16, beside -1, so that every negative count is refused, not just -1.
    add(Reader::ProblemFile, "count -32768", Layout::Bytes, "-32768\r\n" + record,
        Outcome::Unreadable);
    add(Reader::ProblemFile, "count 10", Layout::Bytes, "10\r\n" + record.repeated(11),
        Outcome::Unreadable);
    // Beyond the qint16 range, so it must be refused rather than wrap around.
    add(Reader::ProblemFile, "count 40000", Layout::Bytes, "40000\r\n" + record,
        Outcome::Unreadable);
    add(Reader::ProblemFile, "fewer records than the count", Layout::Bytes, "1\r\n" + record,
        Outcome::Unreadable);
    add(Reader::ProblemFile, "position not a number", Layout::Bytes,
        "0\r\n" + QByteArray(record).replace(",1,", ",one,"), Outcome::Unreadable);
    add(Reader::ProblemFile, "unterminated quote", Layout::Bytes,
        "0\r\n" + cp932_bytes(QStringLiteral("\"かわであそぶ\",\"川,1,2\r\n")),
        Outcome::Unreadable);
    // insert(1, '\0') places the NUL right after the opening quote, inside the sentence text.
    add(Reader::ProblemFile, "NUL bytes in a text", Layout::Bytes,
        "0\r\n" + QByteArray(record).insert(1, '\0'), Outcome::Read);

    // Each grade book record is five quoted lines; here the count is the number of records, as in
    // the valid text, where 1 means one record.
    const QByteArray book_record = cp932_bytes(
        QStringLiteral("\"たろう\"\r\n\"26/04/02\"\r\n\"６年\"\r\n\"よむ,test1\"\r\n\"80点\"\r\n"));
    add(Reader::GradeBook, "count not a number", Layout::Bytes, "one\r\n" + book_record,
        Outcome::Unreadable);
    add(Reader::GradeBook, "count -1", Layout::Bytes, "-1\r\n" + book_record, Outcome::Unreadable);
    add(Reader::GradeBook, "count 101", Layout::Bytes, "101\r\n" + book_record.repeated(101),
        Outcome::Unreadable);
    add(Reader::GradeBook, "count 99999", Layout::Bytes, "99999\r\n" + book_record,
        Outcome::Unreadable);
    add(Reader::GradeBook, "fewer records than the count", Layout::Bytes, "2\r\n" + book_record,
        Outcome::Unreadable);
    add(Reader::GradeBook, "unterminated quote", Layout::Bytes,
        "1\r\n" + book_record.chopped(3) + "\r\n", Outcome::Unreadable);
    add(Reader::GradeBook, "NUL bytes in a text", Layout::Bytes,
        "1\r\n" + QByteArray(book_record).insert(1, '\0'), Outcome::Read);

    // The learner list writes its count with spaces around it, as in the valid text.
    add(Reader::LearnerList, "count not a number", Layout::Bytes, "one\r\n", Outcome::Unreadable);
    add(Reader::LearnerList, "count -1", Layout::Bytes, "-1 \r\n", Outcome::Unreadable);
    add(Reader::LearnerList, "count 32767, one name", Layout::Bytes,
        cp932_bytes(QStringLiteral(" 32767 \r\nたろう\r\n")), Outcome::Unreadable);
    add(Reader::LearnerList, "count 40000", Layout::Bytes, " 40000 \r\n", Outcome::Unreadable);
    add(Reader::LearnerList, "unterminated quote", Layout::Bytes,
        cp932_bytes(QStringLiteral(" 1 \r\n\"たろう\r\n")), Outcome::Unreadable);
    // Unlike the other readers, the learner list refuses a NUL in a name.
    add(Reader::LearnerList, "NUL bytes in a name", Layout::Bytes,
        cp932_bytes(QStringLiteral(" 1 \r\nた")) + QByteArray(1, '\0') + "\r\n",
        Outcome::Unreadable);
    // Names carrying a path, relative or absolute, are refused.
    add(Reader::LearnerList, "a name leading outside the folder", Layout::Bytes,
        " 1 \r\n../../etc/passwd\r\n", Outcome::Unreadable);
    add(Reader::LearnerList, "a name that is a path", Layout::Bytes, " 1 \r\n/tmp/x\r\n",
        Outcome::Unreadable);

    // Builds a results-location record from the three items a row varies; the last items stay
    // fixed.
    const auto location = [](const char *folder, const char *store, const char *port) {
        return QByteArray("\"") + folder + "\",\"" + store + "\",\"db\",\"" + port +
               "\",\"fude\",\"sensei\"\r\n";
    };
    add(Reader::ResultsLocation, "empty folder", Layout::Bytes, location("", "sqlite", "1"),
        Outcome::Unreadable);
    add(Reader::ResultsLocation, "unknown store", Layout::Bytes, location("/srv", "mysql", "1"),
        Outcome::Unreadable);
    add(Reader::ResultsLocation, "wrong type: port not a number", Layout::Bytes,
        location("/srv", "postgresql", "five"), Outcome::Unreadable);
    // Port 0, a negative port and 65536 are each refused.
    add(Reader::ResultsLocation, "port 0", Layout::Bytes, location("/srv", "postgresql", "0"),
        Outcome::Unreadable);
    add(Reader::ResultsLocation, "port -5432", Layout::Bytes,
        location("/srv", "postgresql", "-5432"), Outcome::Unreadable);
    add(Reader::ResultsLocation, "port 65536", Layout::Bytes,
        location("/srv", "postgresql", "65536"), Outcome::Unreadable);
    add(Reader::ResultsLocation, "server items missing", Layout::Bytes,
        "\"/srv\",\"postgresql\",\"db\"\r\n", Outcome::Unreadable);
    add(Reader::ResultsLocation, "unterminated quote", Layout::Bytes,
        cp932_bytes(QStringLiteral("\"/srv/六年\r\n")), Outcome::Unreadable);
    // With sqlite, a folder and the store alone are expected to read, unlike the postgresql row
    // above that lacks server items; the explicit length keeps the embedded NUL.
    add(Reader::ResultsLocation, "NUL bytes in a text", Layout::Bytes,
        QByteArray("\"/s\0rv\",\"sqlite\"\r\n", 17), Outcome::Read);
}

namespace {

// Lays out the file at name in the folder as the case asks.
void lay_out(ProgramFolder &folder, const QString &name, Layout layout, const QByteArray &bytes) {
    const QString path = folder.path(name);
    // A separate FIFO, the target of the link in the LinkToFifo case.
    const QString fifo = folder.path(QStringLiteral("fifo"));
    // Clears a file left at the name, so each layout starts from nothing there.
    QFile::remove(path);
    switch (layout) {
    case Layout::Bytes:
        folder.write(name, bytes);
        break;
    case Layout::Missing:
        break;
    case Layout::Folder:
        // A failing QVERIFY or QCOMPARE here returns only from lay_out; the callers check
        // currentTestFailed afterwards.
        QVERIFY(folder.dir().mkdir(name));
        break;
    case Layout::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Layout::LinkToFifo:
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QFile::link(fifo, path));
        break;
    case Layout::LinkToDevZero:
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case Layout::DanglingLink:
        // The target is never made, so the link dangles.
        QVERIFY(QFile::link(folder.path(QStringLiteral("nothing here")), path));
        break;
    }
}

// Runs the read; a reader that blocks on a FIFO is set free by a writer that opens and closes it
// at once, so that the test fails instead of hanging.
std::optional<Outcome> read_unless_blocked(ProgramFolder &folder, const QString &name,
                                           const std::function<Outcome()> &read) {
    // The read runs on its own thread, so a read stuck in open() or read() on a FIFO cannot stop
    // the test.
    std::future<Outcome> outcome = std::async(std::launch::async, read);
    if (outcome.wait_for(10s) == std::future_status::ready)
        return outcome.get();
    for (const QString &end : {folder.path(name), folder.path(QStringLiteral("fifo"))}) {
        // Opening a FIFO for writing lets a reader blocked in open() go on, and closing it gives
        // that reader end of file. With O_NONBLOCK the open fails at once when no reader waits;
        // that failure is ignored, as is any path that is not a FIFO.
        const int fd = ::open(QFile::encodeName(end).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    // Waits for the read to finish, because the read refers to folder, which must outlive it.
    outcome.wait();
    // A read that had to be released counts as blocked, whatever it answered afterwards.
    return std::nullopt;
}

} // namespace

void TestBadFiles::each_reader_answers_each_file() {
    QFETCH(int, reader);
    QFETCH(int, layout);
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);

    ProgramFolder folder;
    const QString name = info(Reader(reader)).file;
    lay_out(folder, name, Layout(layout), bytes);
    // Stops when lay_out could not build the case, so the read never runs on a wrong layout.
    if (QTest::currentTestFailed())
        return;
    const std::optional<Outcome> outcome =
        read_unless_blocked(folder, name, [&] { return read_with(Reader(reader), folder); });
    QVERIFY2(outcome, "the reader blocked on the file");
    QCOMPARE(int(*outcome), expected);
}

void TestBadFiles::other_stores_answer_each_file_data() {
    QTest::addColumn<int>("store");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");

    // A 15-byte pattern repeated 10 × cap / 16 times, about 10 MB, in no database or stroke
    // format.
    const QByteArray junk = QByteArray("\x01\x02 no database ").repeated(10 * cap / 16);
    // Each case gives its layout and the outcome expected from each of the three stores.
    const struct {
        const char *name;
        Layout layout;
        QByteArray bytes;
        Outcome history; // Read: the history opens and can be written
        Outcome password;
        Outcome strokes;
    } cases[] = {
        // A new history is made; there is no password, nor stroke data.
        {"missing", Layout::Missing, {}, Outcome::Read, Outcome::Unreadable, Outcome::Unreadable},
        // SQLite takes an empty file for an empty database; an empty password is one; stroke
        // data for no kanji is refused.
        {"empty", Layout::Bytes, {}, Outcome::Read, Outcome::Read, Outcome::Unreadable},
        {"10 MB of junk", Layout::Bytes, junk, Outcome::Unreadable, Outcome::Unreadable,
         Outcome::Unreadable},
        {"a folder",
         Layout::Folder,
         {},
         Outcome::Unreadable,
         Outcome::Unreadable,
         Outcome::Unreadable},
        {"a FIFO", Layout::Fifo, {}, Outcome::Unreadable, Outcome::Unreadable, Outcome::Unreadable},
        {"a link to a FIFO",
         Layout::LinkToFifo,
         {},
         Outcome::Unreadable,
         Outcome::Unreadable,
         Outcome::Unreadable},
        {"a link to /dev/zero",
         Layout::LinkToDevZero,
         {},
         Outcome::Unreadable,
         Outcome::Unreadable,
         Outcome::Unreadable},
        // SQLite makes its file where the link leads, in the folder; a password is never read
        // through a link.
        {"a link to nothing",
         Layout::DanglingLink,
         {},
         Outcome::Read,
         Outcome::Unreadable,
         Outcome::Unreadable},
    };
    // Each case becomes three rows, one per store.
    for (const auto &c : cases) {
        QTest::addRow("answer history: %s", c.name)
            << int(Store::History) << int(c.layout) << c.bytes << int(c.history);
        QTest::addRow("database password: %s", c.name)
            << int(Store::Password) << int(c.layout) << c.bytes << int(c.password);
        QTest::addRow("stroke data: %s", c.name)
            << int(Store::Strokes) << int(c.layout) << c.bytes << int(c.strokes);
    }
}

void TestBadFiles::other_stores_answer_each_file() {
    QFETCH(int, store);
    QFETCH(int, layout);
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);

    ProgramFolder folder;
    // The stroke data is read from a file named kanji-strokes.txt in the folder.
    const QString name = Store(store) == Store::History    ? history_file_name
                         : Store(store) == Store::Password ? database_password_secret
                                                           : QStringLiteral("kanji-strokes.txt");
    lay_out(folder, name, Layout(layout), bytes);
    if (QTest::currentTestFailed())
        return;
    QString problem;
    const std::optional<Outcome> outcome = read_unless_blocked(folder, name, [&] {
        switch (Store(store)) {
        case Store::History: {
            HistorySettings settings;
            settings.database = folder.path(name);
            // The history database is pointed at the laid-out path itself.
            return open_answer_history(settings, &problem) ? Outcome::Read : Outcome::Unreadable;
        }
        case Store::Password:
            // read_secret_file takes the folder and the secret's name, as write_secret_file does.
            return read_secret_file(folder.dir().path(), name) ? Outcome::Read
                                                               : Outcome::Unreadable;
        case Store::Strokes:
            return StrokeData::load(folder.path(name), &problem) ? Outcome::Read
                                                                 : Outcome::Unreadable;
        }
        // Reached only for a value outside the enumeration.
        return Outcome::Read;
    });
    QVERIFY2(outcome, "the reader blocked on the file");
    QCOMPARE(int(*outcome), expected);
    // The history and the stroke data say why they cannot be used.
    if (Store(store) != Store::Password && *outcome == Outcome::Unreadable)
        QVERIFY(!problem.isEmpty());
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestBadFiles)
#include "test_badfiles.moc"
