#include "shell/qtservices.h"
#include "shell/soundoutput.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestSoundOutput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_built_module_plays();
    void the_module_plays_on_a_sound_server();
    void a_folder_without_a_usable_module_data();
    void a_folder_without_a_usable_module();
    void the_program_goes_on_without_sound_and_says_so_once();
};

// A quiet 440 Hz tone, 16-bit, half a second unless told.
static WaveSound tone(int channels = 1, int milliseconds = 500) {
    WaveSound sound;
    sound.sample_rate = 22050;
    sound.channels = channels;
    sound.samples = WaveSound::Samples::Short;
    for (int i = 0; i < sound.sample_rate * milliseconds / 1000; ++i) {
        const auto sample = qint16((i * 440 * 2 / sound.sample_rate) % 2 ? 800 : -800);
        for (int channel = 0; channel < channels; ++channel)
            sound.data.append(reinterpret_cast<const char *>(&sample), sizeof sample);
    }
    return sound;
}

namespace {

// A PulseAudio server of the test's own with one sink that plays into nothing, and a recording of
// what reaches that sink, 16-bit mono at 22050 Hz. The module finds the server through
// PULSE_SERVER.
class SoundServer {
public:
    SoundServer() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket());
        server_.setProcessEnvironment(environment);
        server_.start(
            QStringLiteral("pulseaudio"),
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
             QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=quiet"),
             QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket()});
        recorder_.setProcessEnvironment(environment);
        qputenv("PULSE_SERVER", (QStringLiteral("unix:") + socket()).toLocal8Bit());
    }
    ~SoundServer() {
        qunsetenv("PULSE_SERVER");
        for (QProcess *process : {&recorder_, &server_}) {
            process->kill();
            process->waitForFinished();
        }
    }

    // Waits for the server, then records.
    bool start_recording() {
        if (!server_.waitForStarted())
            return false;
        QDeadlineTimer deadline(10'000);
        while (!QFile::exists(socket()) && !deadline.hasExpired())
            QTest::qWait(20);
        recorder_.start(QStringLiteral("parec"),
                        {QStringLiteral("--device=quiet.monitor"), QStringLiteral("--raw"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"),
                         QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
        if (!recorder_.waitForStarted())
            return false;
        // Until the recording runs: the monitor gives silence while nothing plays.
        while (recorder_.bytesAvailable() == 0 && !deadline.hasExpired())
            QTest::qWait(20);
        return recorder_.bytesAvailable() > 0;
    }

    // The loudest sample recorded in the last milliseconds, after waiting that long.
    int loudest_in_next(int milliseconds) {
        recorder_.readAll();
        QTest::qWait(milliseconds);
        const QByteArray recorded = recorder_.readAll();
        int loudest = 0;
        for (qsizetype at = 0; at + 1 < recorded.size(); at += 2) {
            const qint16 sample = qint16(quint8(recorded[at]) | (quint8(recorded[at + 1]) << 8));
            loudest = qMax(loudest, qAbs(int(sample)));
        }
        return loudest;
    }

private:
    QString socket() const { return home_.filePath(QStringLiteral("native")); }

    QTemporaryDir home_;
    QProcess server_;
    QProcess recorder_;
};

} // namespace

void TestSoundOutput::the_built_module_plays() {
    QString problem;
    std::unique_ptr<SoundOutput> output =
        load_sound_output(QDir(QStringLiteral(FUDEMARU_PROGRAM_FOLDER)), &problem);
    QVERIFY2(output, qPrintable(problem));
    // A second sound stops the first; another format makes another output. Without an audio
    // device the output refuses quietly.
    output->play(tone());
    output->play(tone(2));
    output->stop();
    output->stop();
}

void TestSoundOutput::the_module_plays_on_a_sound_server() {
    SoundServer server;
    QVERIFY(server.start_recording());
    QString problem;
    std::unique_ptr<SoundOutput> output =
        load_sound_output(QDir(QStringLiteral(FUDEMARU_PROGRAM_FOLDER)), &problem);
    QVERIFY2(output, qPrintable(problem));
    // Nothing before a sound; the tone while it plays; in stereo as well.
    QVERIFY(server.loudest_in_next(200) < 100);
    output->play(tone());
    QVERIFY(server.loudest_in_next(400) > 600);
    output->play(tone(2));
    QVERIFY(server.loudest_in_next(400) > 600);
    // A long sound, stopped: silence at once.
    output->play(tone(1, 3000));
    QVERIFY(server.loudest_in_next(300) > 600);
    output->stop();
    QTest::qWait(200);
    QVERIFY(server.loudest_in_next(500) < 100);
    // A sound after the stop plays again.
    output->play(tone());
    QVERIFY(server.loudest_in_next(400) > 600);
}

void TestSoundOutput::a_folder_without_a_usable_module_data() {
    QTest::addColumn<QByteArray>("module"); // what the folder has by the module's name
    QTest::addColumn<QString>("library");   // or a copy of this library of the system
    QTest::newRow("no module") << QByteArray() << QString();
    QTest::newRow("a file that is no library") << QByteArray("not a library\n") << QString();
    QTest::newRow("a library without the entry point")
        << QByteArray() << QStringLiteral("libQt6Test.so.6");
}

void TestSoundOutput::a_folder_without_a_usable_module() {
    QFETCH(QByteArray, module);
    QFETCH(QString, library);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("modules")));
    const QString path = folder.filePath(QString::fromLatin1(sound_module_path));
    if (!module.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(module);
    } else if (!library.isEmpty()) {
        const QString system =
            QDir(QLibraryInfo::path(QLibraryInfo::LibrariesPath)).filePath(library);
        QVERIFY2(QFile::copy(system, path), qPrintable(system));
    }
    QString problem;
    QVERIFY(!load_sound_output(QDir(folder.path()), &problem));
    QVERIFY(!problem.isEmpty());
}

void TestSoundOutput::the_program_goes_on_without_sound_and_says_so_once() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::copy(QStringLiteral(FUDEMARU_DATA_FOLDER "/seikai.wav"),
                        folder.filePath(QStringLiteral("seikai.wav"))));
    QtServices services{QDir(folder.path())};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^fudemaru: no sound: ")));
    services.play_sound(QStringLiteral("seikai.wav"));
    // Once a run: any further warning would fail the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    services.play_sound(QStringLiteral("seikai.wav"));
}

QTEST_MAIN(TestSoundOutput)
#include "test_soundoutput.moc"
