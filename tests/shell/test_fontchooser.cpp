/*
 * Checks that the font dialog opened by QtServices::choose_font starts on the face that a stored
 * font name maps to. A zero-delay timer fires once the modal dialog is running, reads the shown
 * face, bold box and italic box, and clicks OK. The returned FontChoice is then compared with the
 * same expectations. substitute_font_faces runs once before any row, so the stored names can map
 * to installed faces.
 */
#include "shell/fontchooser.h"
#include "shell/layout.h"
#include "shell/qtservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The real font chooser opens on the face that stands for the stored name, as stored, so that OK
// without a change gives back what was stored.
class TestFontChooser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all rows, so the face mapping is in place before any dialog opens.
    void initTestCase();
    void opens_on_the_stored_font_data();
    void opens_on_the_stored_font();
};

void TestFontChooser::initTestCase() {
    substitute_font_faces();
}

// A name with a mapping shows its mapped face, a name with none is shown as stored, and a mapped
// face stays itself. Bold and italic always come back as given.
void TestFontChooser::opens_on_the_stored_font_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("face"); // what the chooser shows
    QTest::newRow("mincho") << "ＭＳ 明朝" << false << false << "IPAMincho";
    QTest::newRow("mincho, bold") << "ＭＳ 明朝" << true << false << "IPAMincho";
    QTest::newRow("proportional mincho, italic") << "ＭＳ Ｐ明朝" << false << true << "IPAPMincho";
    QTest::newRow("gothic, bold italic") << "ＭＳ ゴシック" << true << true << "IPAGothic";
    QTest::newRow("proportional gothic") << "ＭＳ Ｐゴシック" << false << false << "IPAPGothic";
    QTest::newRow("a face not installed here") << "Wingdings" << false << false << "Wingdings";
    QTest::newRow("a face of its own") << "IPAGothic" << true << false << "IPAGothic";
}

void TestFontChooser::opens_on_the_stored_font() {
    QFETCH(QString, name);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QtServices services{QDir()};
    QFont shown;
    // OK at once, as soon as the chooser is up.
    QTimer::singleShot(0, [&shown] {
        auto *dialog = qobject_cast<FontChooser *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Built from the widgets' own state, so the test compares what the user sees, not what was
        // passed in.
        shown = QFont(dialog->face_list->currentText());
        shown.setBold(dialog->bold_box->isChecked());
        shown.setItalic(dialog->italic_box->isChecked());
        QTest::mouseClick(dialog->ok_button, Qt::LeftButton);
    });
    // Blocks until the timer's click on OK closes the dialog.
    const std::optional<FontChoice> chosen = services.choose_font({name, bold, italic});
    QTEST(shown.family(), "face");
    QCOMPARE(shown.bold(), bold);
    QCOMPARE(shown.italic(), italic);
    QVERIFY(chosen);
    // OK returns the shown face, so a stored name comes back as its mapped face; in the Wingdings
    // row that is the stored name itself.
    QTEST(chosen->name, "face");
    QCOMPARE(chosen->bold, bold);
    QCOMPARE(chosen->italic, italic);
}

QTEST_MAIN(TestFontChooser)
#include "test_fontchooser.moc"
