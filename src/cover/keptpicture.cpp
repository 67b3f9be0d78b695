#include "keptpicture.h"

#include <QByteArray>
#include <QHash>

#include <mutex>

namespace {

struct PackedPicture {
    QSize size;
    qsizetype bytes_per_line = 0;
    QImage::Format format = QImage::Format_Invalid;
    QColor background;
    QByteArray pixels; // compressed
};

// Never destroyed: a cover's drawing thread may still look a picture up while the program ends.
std::mutex &pictures_lock() {
    static auto *lock = new std::mutex;
    return *lock;
}

QHash<QString, PackedPicture> &pictures() {
    static auto *kept = new QHash<QString, PackedPicture>;
    return *kept;
}

bool fits(const PackedPicture &picture, QSize size, const QColor &background) {
    return picture.size == size && picture.background == background;
}

} // namespace

void keep_picture(const QString &file, const QColor &background, const QImage &image) {
    if (image.isNull())
        return;
    PackedPicture picture;
    picture.size = image.size();
    picture.bytes_per_line = image.bytesPerLine();
    picture.format = image.format();
    picture.background = background;
    // The fastest level: the next ones make the picture a tenth smaller in twice the time.
    const QByteArray packed = qCompress(image.constBits(), image.sizeInBytes(), 1);
    // Copied out of the buffer as large as the pixels that it was packed into.
    picture.pixels = QByteArray(packed.constData(), packed.size());
    const std::lock_guard lock(pictures_lock());
    pictures().insert(file, std::move(picture));
}

bool has_kept_picture(const QString &file, QSize size, const QColor &background) {
    const std::lock_guard lock(pictures_lock());
    const auto kept = pictures().constFind(file);
    return kept != pictures().cend() && fits(*kept, size, background);
}

QImage kept_picture(const QString &file, QSize size, const QColor &background) {
    PackedPicture picture;
    {
        const std::lock_guard lock(pictures_lock());
        const auto kept = pictures().constFind(file);
        if (kept == pictures().cend() || !fits(*kept, size, background))
            return {};
        picture = *kept; // shares the compressed bytes
    }
    // The image takes the unpacked bytes as they are: a copy would fault in as many fresh pages
    // again, which cost this machine's kernel more than the unpacking itself.
    auto *pixels = new QByteArray(qUncompress(picture.pixels));
    if (pixels->size() != picture.bytes_per_line * picture.size.height()) {
        delete pixels;
        return {};
    }
    return QImage(
        reinterpret_cast<uchar *>(pixels->data()), picture.size.width(), picture.size.height(),
        picture.bytes_per_line, picture.format,
        [](void *bytes) { delete static_cast<QByteArray *>(bytes); }, pixels);
}
