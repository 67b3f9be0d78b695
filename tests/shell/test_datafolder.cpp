/*
 * Checks how the program picks between its installed folder and a per-user data folder. Each test
 * builds a throwaway installation with Installed, calls choose_program_folders with that folder,
 * whether it is writable and a user folder path, then checks the returned ProgramFolders and the
 * files on disk. Across the tests, a read-only install gets a private user folder holding copies
 * of the per-user files only. A user folder's own files are kept, a folder that cannot be made
 * falls back to the installed one, and the results-location file is copied only where the user has
 * none. user_data_folder is checked on its own against XDG_DATA_HOME values.
 */
#include "programfolder.h"
#include "shell/datafolder.h"
#include "shell/resultslocation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each slot is one QTest case; a slot ending in _data supplies the rows for the slot of the same
// name without it.
class TestDataFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void user_data_folder_follows_xdg_data_home_data();
    void user_data_folder_follows_xdg_data_home();
    void writable_installed_folder_stays_the_program_folder();
    void read_only_install_starts_a_data_folder_of_the_user();
    void existing_files_of_the_user_are_kept();
    void unusable_data_folder_falls_back_to_the_installed_folder();
    void starter_sets_follow_the_marker_in_a_per_user_folder();
    void results_location_of_the_installation_reaches_each_user();
};

namespace {

// An installed folder as the package lays it out: the executable, the pristine data files and a
// starter set, the data files read-only as root's files are to a pupil.
struct Installed {
    // Owns the whole tree, installed folder and fake home alike, and removes it when the Installed
    // goes, so each test starts from nothing.
    QTemporaryDir root;
    // The installed folder under root, made in the constructor; a fresh QDir is built on each
    // call.
    QDir dir() const { return QDir(root.filePath(QStringLiteral("installed"))); }
    // Only a path: nothing here creates it, so tests can check whether choose_program_folders
    // makes it.
    QString user_folder() const {
        return root.filePath(QStringLiteral("home/.local/share/fudemaru"));
    }

    // Files are written first and made read-only after, because write opens them for writing.
    Installed() {
        QDir(root.path()).mkdir(QStringLiteral("installed"));
        // A few bytes under the executable's name, so the tests can check that it is not copied
        // into the user folder.
        write(QStringLiteral("fudemaru"), "\x7f"
                                          "ELF");
        write(QStringLiteral("yomisettei.dat"),
              "\"app_path\",\"\x82\x6c\x82\x72 \x96\xbe\x92\xa9\",#FALSE#,#FALSE#\r\n");
        write(QStringLiteral("kanji26.dat"), "0\r\n");
        write(QStringLiteral("k6siyou.dat"), " 0 \r\n");
        write(QStringLiteral("seikai.wav"), "RIFF");
        write(QStringLiteral("starter01.ka6"), "9\r\n");
        // Only the files present now lose their write bits; a file added later through write, as
        // the results-location test does, keeps the usual permissions.
        for (const QString &name : dir().entryList(QDir::Files))
            QFile::setPermissions(dir().filePath(name), QFile::ReadOwner | QFile::ReadOther);
    }
    // A failed QVERIFY records the failure and returns from this helper only, so the caller
    // carries on.
    void write(const QString &name, const QByteArray &bytes) const {
        QFile file(dir().filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// A file that cannot be opened reads as a fixed text rather than as empty bytes, so a missing copy
// compared with real content fails visibly.
QByteArray bytes_of(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

// Each row gives an XDG_DATA_HOME value and the folder expected for the home /home/pupil. An empty
// value falls back to home/.local/share, and the trailing slash of the absolute row leaves no
// doubled slash.
void TestDataFolder::user_data_folder_follows_xdg_data_home_data() {
    QTest::addColumn<QString>("xdg_data_home");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unset") << ""
                           << "/home/pupil/.local/share/fudemaru";
    QTest::newRow("absolute") << "/srv/data/pupil/"
                              << "/srv/data/pupil/fudemaru";
    // A relative value is not allowed by the XDG rules and would depend on the current folder.
    QTest::newRow("relative is ignored") << "data"
                                         << "/home/pupil/.local/share/fudemaru";
}

void TestDataFolder::user_data_folder_follows_xdg_data_home() {
    QFETCH(QString, xdg_data_home);
    QFETCH(QString, expected);
    // The home is passed in rather than read from the environment, so each row gives the same
    // result on any machine.
    QCOMPARE(user_data_folder(xdg_data_home, QStringLiteral("/home/pupil")), expected);
}

// With the writable flag true the installed folder serves as both the program folder and the
// installed folder, and no user folder is created.
void TestDataFolder::writable_installed_folder_stays_the_program_folder() {
    Installed installed;
    const ProgramFolders folders =
        choose_program_folders(installed.dir(), true, installed.user_folder());
    QCOMPARE(folders.program, installed.dir());
    QCOMPARE(folders.installed, installed.dir());
    QVERIFY(!folders.per_user());
    QVERIFY(!QFileInfo::exists(installed.user_folder()));
}

// With the flag false the program folder moves to the user folder while installed still names the
// install, where the read-only files stay.
void TestDataFolder::read_only_install_starts_a_data_folder_of_the_user() {
    Installed installed;
    const ProgramFolders folders =
        choose_program_folders(installed.dir(), false, installed.user_folder());
    QVERIFY(folders.per_user());
    QCOMPARE(folders.program.absolutePath(), installed.user_folder());
    QCOMPARE(folders.installed, installed.dir());

    // The settings, the empty grade book and the learner list, each writable by its owner; the
    // executable, the sounds and the starter sets stay where they were installed.
    const QDir user(installed.user_folder());
    // Exactly these three files, in name order; anything else copied in would fail here.
    QCOMPARE(user.entryList(QDir::Files),
             QStringList({"k6siyou.dat", "kanji26.dat", "yomisettei.dat"}));
    // Each per-user file is a byte-for-byte copy and must be writable by its owner, even though
    // its source was read-only.
    for (const QString &name : per_user_file_names()) {
        QCOMPARE(bytes_of(user.filePath(name)), bytes_of(installed.dir().filePath(name)));
        QVERIFY2(QFileInfo(user.filePath(name)).permissions() & QFile::WriteOwner,
                 qPrintable(name));
    }
    // Other accounts get nothing of it: a pupil's results are the pupil's.
    const QFile::Permissions folder = QFileInfo(installed.user_folder()).permissions();
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Masking with both sets keeps only these nine bits: the owner must have all three and group
    // and others none.
    QCOMPARE(folder & (owner | others), owner);
}

void TestDataFolder::existing_files_of_the_user_are_kept() {
    Installed installed;
    // The user folder exists already with a grade book that differs from the installed "0\r\n",
    // and with no k6siyou.dat.
    QDir().mkpath(installed.user_folder());
    const QDir user(installed.user_folder());
    const QByteArray book = "1\r\n\"\"\r\n\"26/04/02\"\r\n\"１年\"\r\n\"よむ\"\r\n\"60点\"\r\n";
    {
        QFile file(user.filePath(QStringLiteral("kanji26.dat")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(book);
    }
    // The first call fills in the missing files around the one already there; the second call
    // finds everything present.
    choose_program_folders(installed.dir(), false, installed.user_folder());
    // A second start, with everything there, changes nothing either.
    const ProgramFolders folders =
        choose_program_folders(installed.dir(), false, installed.user_folder());

    QCOMPARE(folders.program.absolutePath(), installed.user_folder());
    QCOMPARE(bytes_of(user.filePath(QStringLiteral("kanji26.dat"))), book);
    // The missing settings file was copied from the install, while the user's grade book above
    // stayed as written.
    QCOMPARE(bytes_of(user.filePath(QStringLiteral("k6siyou.dat"))), QByteArray(" 0 \r\n"));
}

void TestDataFolder::unusable_data_folder_falls_back_to_the_installed_folder() {
    Installed installed;
    // A plain file where the data folder's parent should be: no folder can be made there.
    QDir().mkpath(installed.root.filePath(QStringLiteral("home/.local")));
    // A plain file named share stands where the user folder's parent must be a directory, so the
    // mkpath inside choose_program_folders cannot succeed.
    QFile blocker(installed.root.filePath(QStringLiteral("home/.local/share")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const ProgramFolders folders =
        choose_program_folders(installed.dir(), false, installed.user_folder());
    // On that failure the installed folder is used as it stands, read-only or not.
    QCOMPARE(folders.program, installed.dir());
    QVERIFY(!folders.per_user());
}

// With problem_folder set to app_path_marker, the problem folder resolves to starterFolder; any
// other value is returned as given.
void TestDataFolder::starter_sets_follow_the_marker_in_a_per_user_folder() {
    ProgramFolder folder;
    QTemporaryDir installed;
    folder.context.starterFolder = QDir(installed.path());

    folder.state.problem_folder = app_path_marker;
    QCOMPARE(folder.context.problem_folder_path(), QDir(installed.path()).absolutePath());
    // A folder of the user's choice is the user's, and files still live in the program folder.
    folder.state.problem_folder = QStringLiteral("/srv/problems");
    QCOMPARE(folder.context.problem_folder_path(), QStringLiteral("/srv/problems"));
    // program_file still resolves through the program folder, whatever the problem folder is.
    QCOMPARE(folder.context.program_file(QStringLiteral("kanji26.dat")),
             folder.path(QStringLiteral("kanji26.dat")));
}

void TestDataFolder::results_location_of_the_installation_reaches_each_user() {
    Installed installed;
    const QByteArray school = "\"/srv/kyoshitsu\",\"sqlite\"\r\n";
    // Written after the constructor, so this file stays writable; it is the copy a new user folder
    // should receive.
    installed.write(results_location_file_name, school);
    // One account chose a folder of its own already; another starts afresh.
    const QString chosen = installed.root.filePath(QStringLiteral("home/chosen/fudemaru"));
    QVERIFY(QDir().mkpath(chosen));
    const QByteArray own = "\"app_path\"\r\n";
    QFile own_file(QDir(chosen).filePath(results_location_file_name));
    QVERIFY(own_file.open(QIODevice::WriteOnly));
    own_file.write(own);
    own_file.close();

    choose_program_folders(installed.dir(), false, installed.user_folder());
    // The chosen folder already has its own results-location file, which is kept rather than
    // overwritten by the installation's.
    choose_program_folders(installed.dir(), false, chosen);
    QCOMPARE(bytes_of(QDir(installed.user_folder()).filePath(results_location_file_name)), school);
    QCOMPARE(bytes_of(QDir(chosen).filePath(results_location_file_name)), own);
}

QTEST_MAIN(TestDataFolder)
#include "test_datafolder.moc"
