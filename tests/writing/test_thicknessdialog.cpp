/*
 * Checks the ThicknessDialog against a fresh ProgramFolder's state. On opening, the dialog resets
 * thickness_choice to 2 whatever was stored. It is checked for its fixed size and centred
 * position, its title, captions, fonts and tooltip. The five buttons in choice_buttons each store
 * their index in thickness_choice and leave only themselves checked, and ok_button accepts and
 * hides the dialog.
 */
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
    void opens_on_normal_whatever_was_chosen_data();
    void opens_on_normal_whatever_was_chosen();
    void each_button_sets_the_thickness_choice_data();
    void each_button_sets_the_thickness_choice();
};

// Runs once before all rows, so layout and font checks see the Fusion style and the substituted
// faces.
void TestThicknessDialog::initTestCase() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    substitute_font_faces();
}

void TestThicknessDialog::opens_on_normal_whatever_was_chosen_data() {
    QTest::addColumn<int>("before");
    QTest::newRow("thinnest before") << 0;
    QTest::newRow("thickest before") << 4;
}

void TestThicknessDialog::opens_on_normal_whatever_was_chosen() {
    QFETCH(int, before);
    ProgramFolder folder;
    folder.state.thickness_choice = qint16(before);
    // Built over folder.context, through which it reads and writes thickness_choice.
    ThicknessDialog dialog(folder.context);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(folder.state.thickness_choice, 2);
    QVERIFY(dialog.choice_buttons[2]->isChecked());
    QCOMPARE(dialog.windowTitle(), "線の太さ");
    QCOMPARE(dialog.size(), QSize(164, 230));
    // Centred within the display's geometry, offset by its top-left corner.
    QCOMPARE(dialog.pos(),
             display_geometry().topLeft() + centred(QSize(164, 230), display_geometry().size()));
    QCOMPARE(dialog.ok_button->geometry(), QRect(32, 192, 97, 33));
    QVERIFY(dialog.rect().contains(dialog.ok_button->geometry()));
    QCOMPARE(dialog.ok_button->toolTip(), "太さをえらんだらおしてね");
    QCOMPARE(dialog.ok_button->font().pointSizeF(), 15.75);
    QCOMPARE(dialog.choice_buttons[0]->font().pointSizeF(), 14.25);
    QVERIFY(dialog.choice_buttons[0]->font().bold());

    // Closing by the close box keeps "ふつう".
    dialog.close();
    QCOMPARE(folder.state.thickness_choice, 2);
}

void TestThicknessDialog::each_button_sets_the_thickness_choice_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("caption");
    QTest::newRow("thinnest") << 0 << "もっとほそい";
    QTest::newRow("thin") << 1 << "ほそい";
    QTest::newRow("normal") << 2 << "ふつう";
    QTest::newRow("thick") << 3 << "ふとい";
    QTest::newRow("thickest") << 4 << "もっとふとい";
}

void TestThicknessDialog::each_button_sets_the_thickness_choice() {
    QFETCH(int, choice);
    ProgramFolder folder;
    ThicknessDialog dialog(folder.context);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Index in choice_buttons equals the value stored in thickness_choice.
    const std::array<QPushButton *, 5> &buttons = dialog.choice_buttons;
    QTEST(buttons[choice]->text(), "caption");
    // 32 pixels apart from y = 16: choice 3 sits at y = 112.
    QCOMPARE(buttons[choice]->geometry(), QRect(16, 16 + 32 * choice, 129, 33));

    // Another choice first, so that each click is seen to change the choice.
    QTest::mouseClick(buttons[(choice + 1) % 5], Qt::LeftButton);
    QTest::mouseClick(buttons[choice], Qt::LeftButton);
    QCOMPARE(folder.state.thickness_choice, choice);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(buttons[i]->isChecked(), i == choice);

    // Accepting hides the dialog and keeps the last choice clicked.
    QTest::mouseClick(dialog.ok_button, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(folder.state.thickness_choice, choice);
}

QTEST_MAIN(TestThicknessDialog)
#include "test_thicknessdialog.moc"
