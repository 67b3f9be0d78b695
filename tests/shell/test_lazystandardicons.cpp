#include "shell/lazystandardicons.h"

#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>

// Fusion, counting the extension button icons it makes.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton)
            ++made;
        return QProxyStyle::standardIcon(which, option, widget);
    }
    mutable int made = 0;
};

// The application's style made lazy over a counting Fusion; the counting style it wraps.
static CountingStyle *use_lazy_style() {
    auto *counting = new CountingStyle;
    QApplication::setStyle(with_lazy_standard_icons(counting));
    return counting;
}

// A menu bar as the program's screens have it, as wide as given.
static QImage shown_menu_bar(int width) {
    QMenuBar bar;
    for (const char *title : {"えらぶ(&F)", "成績表の使用について", "オプション"})
        bar.addMenu(QString::fromUtf8(title));
    bar.resize(width, bar.sizeHint().height());
    bar.show();
    if (!QTest::qWaitForWindowExposed(&bar))
        return QImage();
    return bar.grab().toImage();
}

class TestLazyStandardIcons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void icon_made_when_first_drawn();
    void menu_bar_looks_the_same_data();
    void menu_bar_looks_the_same();
};

// A menu bar asks for its extension button's icon as it is made; the base style makes the icon
// only when it is drawn, and then once, with the base style's pixels.
void TestLazyStandardIcons::icon_made_when_first_drawn() {
    CountingStyle *counting = use_lazy_style();
    QMenuBar bar;
    bar.addMenu(QStringLiteral("えらぶ(&F)"));
    QCOMPARE(counting->made, 0);

    const QIcon icon =
        QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon copy = icon; // shares what is made
    const QPixmap drawn = icon.pixmap(QSize(16, 16));
    QCOMPARE(counting->made, 1);
    QCOMPARE(copy.pixmap(QSize(16, 16)).toImage(), drawn.toImage());
    QCOMPARE(counting->made, 1);

    CountingStyle plain;
    const QIcon expected =
        plain.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, nullptr);
    QCOMPARE(drawn.toImage(), expected.pixmap(QSize(16, 16)).toImage());
    QCOMPARE(icon.actualSize(QSize(64, 64)), expected.actualSize(QSize(64, 64)));
    QCOMPARE(icon.availableSizes(), expected.availableSizes());
}

void TestLazyStandardIcons::menu_bar_looks_the_same_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("extended"); // whether the titles do not fit
    QTest::newRow("titles fit") << 800 << false;
    QTest::newRow("too narrow, the extension button shown") << 120 << true;
}

// A menu bar looks as Fusion draws it, with its extension button when the titles do not fit,
// whose icon is then made.
void TestLazyStandardIcons::menu_bar_looks_the_same() {
    QFETCH(int, width);
    QFETCH(bool, extended);
    CountingStyle *counting = use_lazy_style();
    const QImage drawn = shown_menu_bar(width);
    QVERIFY(!drawn.isNull());
    QCOMPARE(counting->made, extended ? 1 : 0);
    QApplication::setStyle(new CountingStyle);
    QCOMPARE(drawn, shown_menu_bar(width));
}

QTEST_MAIN(TestLazyStandardIcons)
#include "test_lazystandardicons.moc"
