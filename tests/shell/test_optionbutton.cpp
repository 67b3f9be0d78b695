#include "shell/controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QTest>

// The chosen one of a row of graphical option buttons must be told apart at a glance, in every
// colour the screens give them, and the ones not chosen must look like ordinary buttons.
class TestOptionButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void chosen_button_stands_out_data();
    void chosen_button_stands_out();
};

namespace {

// A pixel of the button's face, clear of the caption and of the frame.
QColor face(QPushButton *button) {
    const QImage image = button->grab().toImage();
    return image.pixelColor(8, image.height() / 2);
}

QColor corner(QPushButton *button) {
    return button->grab().toImage().pixelColor(1, 1);
}

} // namespace

void TestOptionButton::initTestCase() {
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void TestOptionButton::chosen_button_stands_out_data() {
    QTest::addColumn<quint32>("colour");
    QTest::newRow("red of the cover") << quint32(0x000000FF);
    QTest::newRow("yellow of the thickness dialog") << quint32(0x0000FFFF);
    QTest::newRow("magenta of the grade book") << quint32(0x00FF00FF);
    QTest::newRow("cyan of the learner screen") << quint32(0x00FFFF00);
}

void TestOptionButton::chosen_button_stands_out() {
    QFETCH(quint32, colour);
    QWidget window;
    window.resize(400, 60);
    auto *group = new QButtonGroup(&window);
    std::array<QPushButton *, 3> options{};
    for (int index = 0; index < 3; ++index) {
        options[index] = new QPushButton(QStringLiteral("えらぶ"), &window);
        make_option_button(options[index]);
        set_back_color(options[index], designed_color(colour));
        options[index]->setGeometry(10 + 130 * index, 10, 120, 33);
        group->addButton(options[index]);
    }
    // An ordinary button of the same colour: what a button not chosen should look like.
    auto *plain = new QPushButton(QStringLiteral("えらぶ"), &window);
    set_back_color(plain, designed_color(colour));
    plain->setGeometry(10, 10, 120, 33);
    plain->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // One style serves every option button of the program.
    QCOMPARE(options[0]->style(), options[2]->style());
    QVERIFY(!options[0]->autoDefault());

    QTest::mouseClick(options[1], Qt::LeftButton);
    QVERIFY(options[1]->isChecked());
    QCOMPARE(options[0]->grab().toImage(), plain->grab().toImage());

    // Clearly darker than the slight shade of the style, in the same colour, with a dark frame.
    const QColor chosen = face(options[1]);
    const QColor other = face(options[0]);
    QVERIFY2(
        other.value() - chosen.value() > 60,
        qPrintable(QStringLiteral("chosen %1, not chosen %2").arg(chosen.name(), other.name())));
    QVERIFY(chosen.value() > 100);
    const QColor designed = designed_color(colour);
    QVERIFY2(qAbs(chosen.hsvHue() - designed.hsvHue()) < 10, qPrintable(chosen.name()));
    QVERIFY(qGray(corner(options[1]).rgb()) < 60);
    QVERIFY(qGray(corner(options[0]).rgb()) > 100);

    // Choosing another moves the look with it.
    QTest::mouseClick(options[2], Qt::LeftButton);
    QVERIFY(!options[1]->isChecked());
    QCOMPARE(options[1]->grab().toImage(), plain->grab().toImage());
    QCOMPARE(face(options[2]), chosen);
}

QTEST_MAIN(TestOptionButton)
#include "test_optionbutton.moc"
