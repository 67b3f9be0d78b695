/*
 * Checks the frmfutosa dialog against a fresh ProgramFolder's state. Opening the dialog sets
 * futosa_no to 2 whatever it held before. The dialog has a fixed size, position, captions, fonts
 * and tooltip. Each of Option1 to Option5 writes its index 0 to 4 into futosa_no and leaves only
 * itself checked, and Command1 accepts and hides the dialog.
 */
#include "programfolder.h"
#include "shell/layout.h"
#include "writing/frmfutosa.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

class TestFrmfutosa : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opens_on_futuu_whatever_was_chosen_data();
    void opens_on_futuu_whatever_was_chosen();
    void option_sets_futosa_no_data();
    void option_sets_futosa_no();
};

// Runs once before every test function, so every dialog is built with the Fusion style and the
// substituted faces.
void TestFrmfutosa::initTestCase() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    substitute_font_faces();
}

void TestFrmfutosa::opens_on_futuu_whatever_was_chosen_data() {
    QTest::addColumn<int>("before");
    QTest::newRow("thinnest before") << 0;
    QTest::newRow("thickest before") << 4;
}

void TestFrmfutosa::opens_on_futuu_whatever_was_chosen() {
    QFETCH(int, before);
    ProgramFolder folder;
    folder.state.futosa_no = qint16(before);
    // The dialog reads and writes the state through folder.context.
    frmfutosa dialog(folder.context);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(folder.state.futosa_no, 2);
    QVERIFY(dialog.Option3->isChecked());
    QCOMPARE(dialog.windowTitle(), "線の太さ");
    QCOMPARE(dialog.size(), QSize(164, 230));
    // The dialog is centred on the display's geometry.
    QCOMPARE(dialog.pos(),
             display_geometry().topLeft() + centred(QSize(164, 230), display_geometry().size()));
    QCOMPARE(dialog.Command1->geometry(), QRect(32, 192, 97, 33));
    QVERIFY(dialog.rect().contains(dialog.Command1->geometry()));
    QCOMPARE(dialog.Command1->toolTip(), "太さをえらんだらおしてね");
    QCOMPARE(dialog.Command1->font().pointSizeF(), 15.75);
    QCOMPARE(dialog.Option1->font().pointSizeF(), 14.25);
    QVERIFY(dialog.Option1->font().bold());

    // Closing by the close box keeps "ふつう".
    dialog.close();
    QCOMPARE(folder.state.futosa_no, 2);
}

void TestFrmfutosa::option_sets_futosa_no_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Option1") << 0 << "もっとほそい";
    QTest::newRow("Option2") << 1 << "ほそい";
    QTest::newRow("Option3") << 2 << "ふつう";
    QTest::newRow("Option4") << 3 << "ふとい";
    QTest::newRow("Option5") << 4 << "もっとふとい";
}

void TestFrmfutosa::option_sets_futosa_no() {
    QFETCH(int, option);
    ProgramFolder folder;
    frmfutosa dialog(folder.context);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QPushButton *> options{dialog.Option1, dialog.Option2, dialog.Option3,
                                       dialog.Option4, dialog.Option5};
    QTEST(options[option]->text(), "caption");
    // The options are stacked 32 pixels apart from y = 16; for example, Option3 (index 2) sits at
    // y = 80.
    QCOMPARE(options[option]->geometry(), QRect(16, 16 + 32 * option, 129, 33));

    // Another option first, so that each click is seen to change the choice.
    QTest::mouseClick(options[(option + 1) % 5], Qt::LeftButton);
    QTest::mouseClick(options[option], Qt::LeftButton);
    QCOMPARE(folder.state.futosa_no, option);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(options[i]->isChecked(), i == option);

    // Command1 accepts the dialog and hides it, leaving futosa_no at the last option clicked.
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(folder.state.futosa_no, option);
}

QTEST_MAIN(TestFrmfutosa)
#include "test_frmfutosa.moc"
