#include "layout.h"

#include <QFont>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>

qint16 scaled(float scale, float n) {
    const float product = scale * n;
    // rint rounds in the current mode, which is to the nearest, halves to even.
    Q_ASSERT(std::fegetround() == FE_TONEAREST);
    return static_cast<qint16>(std::rint(product));
}

float scale_within(const QSize &client, float design_width, float design_height) {
    return std::min(static_cast<float>(client.width()) / design_width,
                    static_cast<float>(client.height()) / design_height);
}

void place(QWidget *control, qint16 width, qint16 height, qint16 left, qint16 top) {
    control->setGeometry(left, top, width, height);
}

void place_scaled(QWidget *control, float scale, float width, float height, float left, float top) {
    place(control, scaled(scale, width), scaled(scale, height), scaled(scale, left),
          scaled(scale, top));
}

QPoint centred(const QSize &window, const QSize &display) {
    return {(display.width() - window.width()) / 2, (display.height() - window.height()) / 2};
}

QRect display_geometry() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

namespace {

const char *const fills_display_property = "fills_display";

} // namespace

QSize fill_display(QMainWindow *window) {
    const QRect display = display_geometry();
    window->setGeometry(display);
    // Not a window state: setting one makes the native window at once, which the stage would then
    // have to take apart.
    window->setProperty(fills_display_property, true);
    const QWidget *menu = window->menuWidget();
    const int menu_height = menu ? menu->sizeHint().height() : 0;
    return {display.width(), display.height() - menu_height};
}

float menu_screen_scale(const QStringList &menu_titles, float design_width, float design_height) {
    QMainWindow probe;
    for (const QString &title : menu_titles)
        probe.menuBar()->addMenu(title);
    return scale_within(fill_display(&probe), design_width, design_height);
}

bool fills_display(const QWidget *window) {
    return window->property(fills_display_property).toBool();
}

QRect designed_area_rect(const QSize &client, float scale, float design_width,
                         float design_height) {
    const float width_ratio = static_cast<float>(client.width()) / design_width;
    if (scale >= width_ratio)
        return {QPoint(0, 0), client};
    const int left = std::max(0, (client.width() - scaled(scale, design_width)) / 2);
    const int top = std::max(0, (client.height() - scaled(scale, design_height)) / 2);
    // The margins alike on both sides, so that a control reaching a pixel past the design's edge
    // is not cut off.
    return {left, top, client.width() - 2 * left, client.height() - 2 * top};
}

namespace {

const QString designed_area_name = QStringLiteral("designed_area");

} // namespace

QWidget *add_designed_area(QMainWindow *window) {
    auto *backdrop = new QWidget(window);
    window->setCentralWidget(backdrop);
    auto *area = new QWidget(backdrop);
    area->setObjectName(designed_area_name);
    return area;
}

void centre_designed_area(QMainWindow *window, const QSize &client, float scale, float design_width,
                          float design_height) {
    QWidget *backdrop = window->centralWidget();
    auto *area = backdrop->findChild<QWidget *>(designed_area_name, Qt::FindDirectChildrenOnly);
    Q_ASSERT(area);
    area->setGeometry(designed_area_rect(client, scale, design_width, design_height));
    backdrop->setPalette(area->palette());
    backdrop->setAutoFillBackground(area->autoFillBackground());
}

void centre_window(QWidget *window) {
    const QRect display = display_geometry();
    // The frame is only known once the window is shown; before that the client size stands in.
    const QSize outer = window->frameGeometry().size();
    window->move(display.topLeft() + centred(outer, display.size()));
}

namespace {

// The face names the screens ask for, each with the installed face that stands for it.
const std::array<std::pair<QString, QString>, 4> face_twins = {{
    {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
    {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
    {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
    {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
}};

} // namespace

QString face_standing_for(const QString &name) {
    for (const auto &[asked, twin] : face_twins)
        if (name == asked)
            return twin;
    return name;
}

QString face_name_to_store(const QString &chosen, const QString &stored) {
    return chosen == face_standing_for(stored) ? stored : chosen;
}

void substitute_font_faces() {
    // The IPA faces have no bold of their own. Qt synthesises one, but only below 64 pixels unless
    // told otherwise, so a bold caption on a large display would come out plain.
    qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
    for (const auto &[asked, twin] : face_twins)
        QFont::insertSubstitution(asked, twin);
}
