#include "imagecompare.h"
#include "shell/captionsahead.h"
#include "shell/controls.h"
#include "shell/largetext.h"
#include "shell/layout.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>

#include <memory>

// The captions of a screen opened unprepared are drawn on a thread of their own before its first
// paint, which copies them: the window looks as it would with its captions drawn in place.
class TestCaptionsAhead : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void drawn_as_in_place_data();
    void drawn_as_in_place();
    void caption_changed_since_is_drawn_in_place();
    void controls_found_are_those_shown_with_a_caption();
};

namespace {

enum class Control { Button, LargeButton, DisabledButton, ChosenOption, Label, LargeLabel };

const QString gothic = QStringLiteral("ＭＳ ゴシック");

// A window showing one control as the screens show it, on the cover's green.
struct ControlWindow {
    QWidget window;
    QWidget *control = nullptr;

    explicit ControlWindow(Control kind) {
        window.resize(660, 150);
        set_back_color(&window, designed_color(0x00C0FFC0));
        QPushButton *button = nullptr;
        QLabel *label = nullptr;
        if (kind == Control::Label || kind == Control::LargeLabel) {
            label = new QLabel(QStringLiteral("問題を選んでね"), &window);
            label->setAlignment(Qt::AlignCenter);
            set_fore_color(label, designed_color(0x00FF0000));
            control = label;
        } else {
            button = new QPushButton(QStringLiteral("学習を始める"), &window);
            set_back_color(button, designed_color(0x0000FF00));
            control = button;
        }
        control->setGeometry(10, 10, 620, 120);
        switch (kind) {
        case Control::Button:
            button->setFont(face_font(gothic, 20, true));
            break;
        case Control::LargeButton:
            button->setFont(face_font(gothic, 60, true));
            break;
        case Control::DisabledButton:
            button->setFont(face_font(gothic, 20, true));
            button->setEnabled(false);
            break;
        case Control::ChosenOption:
            button->setText(QStringLiteral("よみかた"));
            button->setFont(face_font(QStringLiteral("ＭＳ Ｐゴシック"), 16, true));
            make_option_button(button);
            button->setChecked(true);
            break;
        case Control::Label:
            label->setFont(face_font(gothic, 16));
            break;
        case Control::LargeLabel:
            label->setFont(face_font(gothic, 55.5, true));
            break;
        }
    }

    // The window's pixels as its paint left them on the screen.
    QImage shown() {
        if (!QTest::qWaitForWindowExposed(&window))
            return {};
        QTest::qWait(10);
        return window.screen()
            ->grabWindow(window.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

void TestCaptionsAhead::initTestCase() {
    substitute_font_faces();
    QApplication::setStyle(with_large_text(QStyleFactory::create(QStringLiteral("Fusion"))));
}

void TestCaptionsAhead::cleanup() {
    forget_captions_ahead();
}

void TestCaptionsAhead::drawn_as_in_place_data() {
    QTest::addColumn<Control>("kind");
    // A disabled button's caption is etched: drawn twice, a pixel apart.
    QTest::addColumn<int>("captions");
    QTest::newRow("designed button") << Control::Button << 1;
    QTest::newRow("designed button, large caption") << Control::LargeButton << 1;
    QTest::newRow("disabled designed button") << Control::DisabledButton << 2;
    QTest::newRow("chosen option button") << Control::ChosenOption << 1;
    QTest::newRow("label") << Control::Label << 1;
    QTest::newRow("label, large glyph images") << Control::LargeLabel << 1;
}

void TestCaptionsAhead::drawn_as_in_place() {
    QFETCH(Control, kind);
    QFETCH(int, captions);
    ControlWindow in_place(kind);
    in_place.window.show();
    const QImage expected = in_place.shown();
    QVERIFY(!expected.isNull());

    ControlWindow ahead(kind);
    const qsizetype taken_before = captions_taken_ahead();
    draw_captions_ahead({ahead.control});
    ahead.window.show();
    const QImage shown = ahead.shown();
    // Every caption of the first paint, and of any paint after it that shows the same.
    QVERIFY(captions_taken_ahead() - taken_before >= captions);
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(worst_channel_difference(shown, expected), 0);
}

// An image drawn for a caption that has changed before the paint is not the caption any more.
void TestCaptionsAhead::caption_changed_since_is_drawn_in_place() {
    ControlWindow in_place(Control::Button);
    auto *in_place_button = static_cast<QPushButton *>(in_place.control);
    in_place_button->setText(QStringLiteral("学習する人"));
    in_place.window.show();
    const QImage expected = in_place.shown();

    ControlWindow ahead(Control::Button);
    draw_captions_ahead({ahead.control});
    static_cast<QPushButton *>(ahead.control)->setText(QStringLiteral("学習する人"));
    const qsizetype taken_before = captions_taken_ahead();
    ahead.window.show();
    const QImage shown = ahead.shown();
    QCOMPARE(captions_taken_ahead(), taken_before);
    QCOMPARE(worst_channel_difference(shown, expected), 0);
}

void TestCaptionsAhead::controls_found_are_those_shown_with_a_caption() {
    QWidget screen;
    auto *shown_button = new QPushButton(QStringLiteral("学習を始める"), &screen);
    auto *hidden_button = new QPushButton(QStringLiteral("成績を見る"), &screen);
    hidden_button->hide();
    new QPushButton(&screen); // no caption
    auto *label = new QLabel(QStringLiteral("問題を選んでね"), &screen);
    new QLabel(QStringLiteral("<b>太字</b>"), &screen); // drawn as a document, not by the style
    auto *hidden_panel = new QWidget(&screen);
    new QLabel(QStringLiteral("見えない"), hidden_panel);
    hidden_panel->hide();
    const QList<QWidget *> found = captioned_controls(&screen);
    QCOMPARE(found.size(), 2);
    QVERIFY(found.contains(shown_button));
    QVERIFY(found.contains(label));
}

QTEST_MAIN(TestCaptionsAhead)
#include "test_captionsahead.moc"
