#include "programfolder.h"
#include "shell/layout.h"
#include "writing/thicknessdialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

class TestThicknessDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opens_on_futuu_whatever_was_chosen_data();
    void opens_on_futuu_whatever_was_chosen();
    void option_sets_futosa_no_data();
    void option_sets_futosa_no();
};

void TestThicknessDialog::initTestCase() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    substitute_font_faces();
}

void TestThicknessDialog::opens_on_futuu_whatever_was_chosen_data() {
    QTest::addColumn<int>("before");
    QTest::newRow("thinnest before") << 0;
    QTest::newRow("thickest before") << 4;
}

void TestThicknessDialog::opens_on_futuu_whatever_was_chosen() {
    QFETCH(int, before);
    ProgramFolder folder;
    folder.state.thickness_choice = qint16(before);
    ThicknessDialog dialog(folder.context);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(folder.state.thickness_choice, 2);
    QVERIFY(dialog.Option3->isChecked());
    QCOMPARE(dialog.windowTitle(), "線の太さ");
    QCOMPARE(dialog.size(), QSize(164, 230));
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
    QCOMPARE(folder.state.thickness_choice, 2);
}

void TestThicknessDialog::option_sets_futosa_no_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Option1") << 0 << "もっとほそい";
    QTest::newRow("Option2") << 1 << "ほそい";
    QTest::newRow("Option3") << 2 << "ふつう";
    QTest::newRow("Option4") << 3 << "ふとい";
    QTest::newRow("Option5") << 4 << "もっとふとい";
}

void TestThicknessDialog::option_sets_futosa_no() {
    QFETCH(int, option);
    ProgramFolder folder;
    ThicknessDialog dialog(folder.context);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QPushButton *> options{dialog.Option1, dialog.Option2, dialog.Option3,
                                       dialog.Option4, dialog.Option5};
    QTEST(options[option]->text(), "caption");
    QCOMPARE(options[option]->geometry(), QRect(16, 16 + 32 * option, 129, 33));

    // Another option first, so that each click is seen to change the choice.
    QTest::mouseClick(options[(option + 1) % 5], Qt::LeftButton);
    QTest::mouseClick(options[option], Qt::LeftButton);
    QCOMPARE(folder.state.thickness_choice, option);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(options[i]->isChecked(), i == option);

    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(folder.state.thickness_choice, option);
}

QTEST_MAIN(TestThicknessDialog)
#include "test_thicknessdialog.moc"
