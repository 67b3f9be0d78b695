#include "shell/qtservices.h"
#include "shell/soundoutput.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestSoundOutput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_built_module_plays();
    void a_folder_without_a_usable_module_data();
    void a_folder_without_a_usable_module();
    void the_program_goes_on_without_sound_and_says_so_once();
};

// Half a second of a quiet 440 Hz tone, 16-bit mono.
static WaveSound tone() {
    WaveSound sound;
    sound.sample_rate = 22050;
    sound.channels = 1;
    sound.samples = WaveSound::Samples::Short;
    for (int i = 0; i < sound.sample_rate / 2; ++i) {
        const auto sample = qint16((i * 440 * 2 / sound.sample_rate) % 2 ? 800 : -800);
        sound.data.append(reinterpret_cast<const char *>(&sample), sizeof sample);
    }
    return sound;
}

void TestSoundOutput::the_built_module_plays() {
    QString problem;
    std::unique_ptr<SoundOutput> output =
        load_sound_output(QDir(QStringLiteral(FUDEMARU_PROGRAM_FOLDER)), &problem);
    QVERIFY2(output, qPrintable(problem));
    // A second sound stops the first; another format makes another output. Without an audio
    // device the output refuses quietly.
    output->play(tone());
    WaveSound stereo = tone();
    stereo.channels = 2;
    output->play(stereo);
    output->stop();
    output->stop();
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
