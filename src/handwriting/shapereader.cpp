#include "shapereader.h"

#include <QFileInfo>
#include <QLibrary>
#include <QRectF>

#include <zinnia.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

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

// zinnia's functions, taken from its library when the first reader is made. Linked to the
// program, the library came into every start before the cover's first paint; the writing drill
// makes its reader while it waits for the pupil.
struct Zinnia {
    decltype(&zinnia_recognizer_new) recognizer_new;
    decltype(&zinnia_recognizer_destroy) recognizer_destroy;
    decltype(&zinnia_recognizer_open) recognizer_open;
    decltype(&zinnia_recognizer_strerror) recognizer_strerror;
    decltype(&zinnia_recognizer_classify) recognizer_classify;
    decltype(&zinnia_character_new) character_new;
    decltype(&zinnia_character_destroy) character_destroy;
    decltype(&zinnia_character_set_width) character_set_width;
    decltype(&zinnia_character_set_height) character_set_height;
    decltype(&zinnia_character_add) character_add;
    decltype(&zinnia_result_size) result_size;
    decltype(&zinnia_result_value) result_value;
    decltype(&zinnia_result_destroy) result_destroy;
};

// The functions, or nullptr and the reason in *problem. The library is looked for where the
// system keeps its libraries and stays loaded for the rest of the run.
const Zinnia *load_zinnia(QString *problem) {
    static QString failure;
    static const std::optional<Zinnia> loaded = []() -> std::optional<Zinnia> {
        QLibrary library(QStringLiteral("zinnia"), 0);
        if (!library.load()) {
            failure = library.errorString();
            return std::nullopt;
        }
        bool complete = true;
        const auto take = [&](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                library.resolve(name));
            complete = complete && function;
        };
        Zinnia zinnia;
        take(zinnia.recognizer_new, "zinnia_recognizer_new");
        take(zinnia.recognizer_destroy, "zinnia_recognizer_destroy");
        take(zinnia.recognizer_open, "zinnia_recognizer_open");
        take(zinnia.recognizer_strerror, "zinnia_recognizer_strerror");
        take(zinnia.recognizer_classify, "zinnia_recognizer_classify");
        take(zinnia.character_new, "zinnia_character_new");
        take(zinnia.character_destroy, "zinnia_character_destroy");
        take(zinnia.character_set_width, "zinnia_character_set_width");
        take(zinnia.character_set_height, "zinnia_character_set_height");
        take(zinnia.character_add, "zinnia_character_add");
        take(zinnia.result_size, "zinnia_result_size");
        take(zinnia.result_value, "zinnia_result_value");
        take(zinnia.result_destroy, "zinnia_result_destroy");
        if (!complete) {
            failure = QStringLiteral("%1 lacks functions of zinnia").arg(library.fileName());
            return std::nullopt;
        }
        return zinnia;
    }();
    if (!loaded) {
        *problem = QStringLiteral("cannot load the handwriting recogniser: %1").arg(failure);
        return nullptr;
    }
    return &*loaded;
}

} // namespace

struct ShapeReader::Recogniser {
    explicit Recogniser(const Zinnia &zinnia) : api(zinnia) {}
    ~Recogniser() { api.recognizer_destroy(recogniser); }

    const Zinnia &api;
    zinnia_recognizer_t *recogniser = api.recognizer_new();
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
    const Zinnia *zinnia = load_zinnia(&problem_);
    if (!zinnia)
        return;
    auto recogniser = std::make_unique<Recogniser>(*zinnia);
    if (!zinnia->recognizer_open(recogniser->recogniser,
                                 QFile::encodeName(model_path).constData())) {
        problem_ = QStringLiteral("cannot open the handwriting model %1: %2")
                       .arg(model_path,
                            QString::fromUtf8(zinnia->recognizer_strerror(recogniser->recogniser)));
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

    const Zinnia &zinnia = recogniser_->api;
    zinnia_character_t *character = zinnia.character_new();
    zinnia.character_set_width(character, side);
    zinnia.character_set_height(character, side);
    // zinnia numbers strokes without gaps, so a stroke without points gets no number.
    size_t id = 0;
    for (const Stroke &stroke : ink) {
        if (stroke.isEmpty())
            continue;
        for (const InkPoint &point : stroke) {
            const QPointF at = point.at * scale + offset;
            zinnia.character_add(character, id, int(std::lround(at.x())), int(std::lround(at.y())));
        }
        ++id;
    }
    QStringList kanji;
    if (zinnia_result_t *result =
            zinnia.recognizer_classify(recogniser_->recogniser, character, size_t(count))) {
        for (size_t i = 0; i < zinnia.result_size(result); ++i)
            kanji.append(QString::fromUtf8(zinnia.result_value(result, i)));
        zinnia.result_destroy(result);
    }
    zinnia.character_destroy(character);
    return kanji;
}
