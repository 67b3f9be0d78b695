#include "shapereader.h"

#include <QFileInfo>
#include <QRectF>

#include <zinnia.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The square that zinnia sees; the writing is centred in it with a margin, as in a writing box.
constexpr int side = 300;
constexpr double margin = 0.1;

// The smallest upright rectangle holding every point; nullopt without points.
std::optional<QRectF> bounds(const Ink &ink) {
    std::optional<QRectF> box;
    for (const Stroke &stroke : ink)
        for (const InkPoint &point : stroke) {
            if (!box) {
                box = QRectF(point.at, point.at);
                continue;
            }
            box->setLeft(std::min(box->left(), point.at.x()));
            box->setRight(std::max(box->right(), point.at.x()));
            box->setTop(std::min(box->top(), point.at.y()));
            box->setBottom(std::max(box->bottom(), point.at.y()));
        }
    return box;
}

} // namespace

struct ShapeReader::Recogniser {
    zinnia_recognizer_t *recogniser = zinnia_recognizer_new();
    ~Recogniser() { zinnia_recognizer_destroy(recogniser); }
};

QString ShapeReader::default_model() {
    return QStringLiteral("/usr/share/tegaki/models/zinnia/handwriting-ja.model");
}

ShapeReader::ShapeReader(const QString &model_path) {
    // zinnia reports a missing file itself, but checking first gives a plainer message.
    if (!QFileInfo(model_path).isFile()) {
        problem_ = QStringLiteral("no handwriting model at %1").arg(model_path);
        return;
    }
    auto recogniser = std::make_unique<Recogniser>();
    if (!zinnia_recognizer_open(recogniser->recogniser,
                                QFile::encodeName(model_path).constData())) {
        problem_ = QStringLiteral("cannot open the handwriting model %1: %2")
                       .arg(model_path,
                            QString::fromUtf8(zinnia_recognizer_strerror(recogniser->recogniser)));
        return;
    }
    recogniser_ = std::move(recogniser);
}

ShapeReader::~ShapeReader() = default;

QStringList ShapeReader::read(const Ink &ink, int count) const {
    const std::optional<QRectF> found = bounds(ink);
    if (!recogniser_ || !found)
        return {};
    const QRectF box = *found;
    // Keep the writing's proportions: a wide 一 stays wide.
    const double extent = std::max({box.width(), box.height(), 1.0});
    const double scale = side * (1 - 2 * margin) / extent;
    const QPointF offset = QPointF(side, side) / 2 - box.center() * scale;

    zinnia_character_t *character = zinnia_character_new();
    zinnia_character_set_width(character, side);
    zinnia_character_set_height(character, side);
    // zinnia numbers strokes without gaps, so a stroke without points gets no number.
    size_t id = 0;
    for (const Stroke &stroke : ink) {
        if (stroke.isEmpty())
            continue;
        for (const InkPoint &point : stroke) {
            const QPointF at = point.at * scale + offset;
            zinnia_character_add(character, id, int(std::lround(at.x())), int(std::lround(at.y())));
        }
        ++id;
    }
    QStringList kanji;
    if (zinnia_result_t *result =
            zinnia_recognizer_classify(recogniser_->recogniser, character, size_t(count))) {
        for (size_t i = 0; i < zinnia_result_size(result); ++i)
            kanji.append(QString::fromUtf8(zinnia_result_value(result, i)));
        zinnia_result_destroy(result);
    }
    zinnia_character_destroy(character);
    return kanji;
}
