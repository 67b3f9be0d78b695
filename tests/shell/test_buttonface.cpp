#include "shell/controls.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

// A button whose colour the screens give shows that colour itself, flat, whatever state it is in;
// the application's style would otherwise wash it out with a gradient.
class TestButtonFace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void face_shows_the_designed_colour_data();
    void face_shows_the_designed_colour();
    void disabled_caption_is_grey_data();
    void disabled_caption_is_grey();
};

namespace {

enum class State { Plain, Focused, Default, Pressed, Disabled };

// Points of the face clear of the caption and the edge: near the left and right ends, from the
// top to the bottom.
QList<QPoint> face_points(const QSize &size) {
    QList<QPoint> points;
    for (const int x : {6, size.width() - 7})
        for (const int y :
             {4, size.height() / 4, size.height() / 2, size.height() * 3 / 4, size.height() - 5})
            points.append({x, y});
    return points;
}

} // namespace

void TestButtonFace::initTestCase() {
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void TestButtonFace::face_shows_the_designed_colour_data() {
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<int>("state");
    const QList<std::pair<const char *, quint32>> colours = {{"red", 0x000000FF},
                                                             {"magenta", 0x00FF00FF},
                                                             {"green", 0x0000FF00},
                                                             {"yellow", 0x0000FFFF},
                                                             {"light blue", 0x00FF8080}};
    const QList<std::pair<const char *, State>> states = {{"plain", State::Plain},
                                                          {"focused", State::Focused},
                                                          {"default", State::Default},
                                                          {"pressed", State::Pressed},
                                                          {"disabled", State::Disabled}};
    for (const auto &[colour_name, colour] : colours)
        for (const auto &[state_name, state] : states)
            QTest::addRow("%s, %s", colour_name, state_name) << colour << int(state);
}

void TestButtonFace::face_shows_the_designed_colour() {
    QFETCH(quint32, colour);
    QFETCH(int, state);
    QWidget window;
    window.resize(300, 100);
    auto *button = new QPushButton(QStringLiteral("学習を始める"), &window);
    set_back_color(button, designed_color(colour));
    button->setGeometry(10, 10, 200, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    switch (State(state)) {
    case State::Plain:
        break;
    case State::Focused:
        button->setFocus();
        break;
    case State::Default:
        button->setDefault(true);
        break;
    case State::Pressed:
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(button->isDown());
        break;
    case State::Disabled:
        button->setEnabled(false);
        break;
    }
    const QImage image = button->grab().toImage();
    for (const QPoint &point : face_points(image.size()))
        QVERIFY2(image.pixelColor(point) == designed_color(colour),
                 qPrintable(QStringLiteral("%1 at %2, %3")
                                .arg(image.pixelColor(point).name())
                                .arg(point.x())
                                .arg(point.y())));
    if (State(state) == State::Pressed)
        QTest::mouseRelease(button, Qt::LeftButton);
}

void TestButtonFace::disabled_caption_is_grey_data() {
    QTest::addColumn<quint32>("colour");
    QTest::newRow("green start button") << quint32(0x0000FF00);
    QTest::newRow("light blue redo button") << quint32(0x00FF8080);
}

void TestButtonFace::disabled_caption_is_grey() {
    QFETCH(quint32, colour);
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("学習を始める"), &window);
    set_back_color(button, designed_color(colour));
    set_fore_color(button, Qt::black);
    set_font_size(button, 24); // strokes wide enough to hold unblended pixels
    button->setGeometry(0, 0, 300, 60);
    button->setEnabled(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = button->grab().toImage();
    int grey = 0, black = 0;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            grey += pixel == QColor(128, 128, 128);
            black += qGray(pixel.rgb()) < 64;
        }
    // Grey strokes with a light etch, never the caption's own black.
    QVERIFY2(grey > 50 && black == 0,
             qPrintable(QStringLiteral("grey %1, black %2").arg(grey).arg(black)));
}

QTEST_MAIN(TestButtonFace)
#include "test_buttonface.moc"
