#include "keptpicture.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The pixels as runs: a word (count << 1 | 1) and the pixel repeated, or a word (count << 1) and
// that many pixels as they are. The picture's flat colours come to about a tenth of its pixels,
// and unpacking them is a fill or a copy per run: zlib's inflating, tried first, packed them to
// half that but took nearly as many instructions to unpack as drawing the picture anew.
using Packed = std::vector<quint32>;

constexpr qsizetype shortest_run = 3; // shorter runs go with the pixels as they are

// Goes through the pixels' runs: run(start, end) for a run long enough to pack, plain(start, end)
// for the pixels between such runs, kept as they are.
template <typename Run, typename Plain>
void for_each_run(const quint32 *pixels, qsizetype count, Run run, Plain plain) {
    qsizetype plain_start = 0;
    qsizetype at = 0;
    while (at < count) {
        qsizetype end = at + 1;
        while (end < count && pixels[end] == pixels[at] && end - at < 0x7FFFFFFF)
            ++end;
        if (end - at >= shortest_run) {
            if (at > plain_start)
                plain(plain_start, at);
            run(at, end);
            plain_start = end;
        }
        at = end;
    }
    if (count > plain_start)
        plain(plain_start, count);
}

// Counted first and made at its size in one allocation: a vector grown as it is filled left
// behind the larger buffers it outgrew, a tenth of a MiB after a lesson.
Packed pack(const quint32 *pixels, qsizetype count) {
    qsizetype words = 0;
    for_each_run(
        pixels, count, [&](qsizetype, qsizetype) { words += 2; },
        [&](qsizetype start, qsizetype end) { words += 1 + end - start; });
    Packed packed;
    packed.reserve(words);
    for_each_run(
        pixels, count,
        [&](qsizetype start, qsizetype end) {
            packed.push_back(static_cast<quint32>(end - start) << 1 | 1);
            packed.push_back(pixels[start]);
        },
        [&](qsizetype start, qsizetype end) {
            packed.push_back(static_cast<quint32>(end - start) << 1);
            packed.insert(packed.end(), pixels + start, pixels + end);
        });
    return packed;
}

// A run's pixel written a few times, then doubled by copying what is written: the copies go many
// pixels at a time, where a loop writes one.
void fill_run(quint32 *pixels, qsizetype count, quint32 pixel) {
    const qsizetype first = std::min<qsizetype>(count, 8);
    for (qsizetype i = 0; i < first; ++i)
        pixels[i] = pixel;
    for (qsizetype done = first; done < count;) {
        const qsizetype more = std::min(done, count - done);
        std::memcpy(pixels + done, pixels, more * sizeof(quint32));
        done += more;
    }
}

// False if the runs do not fill the pixels exactly.
bool unpack(const Packed &packed, quint32 *pixels, qsizetype count) {
    qsizetype at = 0;
    const qsizetype size = static_cast<qsizetype>(packed.size());
    for (qsizetype word = 0; word < size;) {
        const quint32 head = packed[word++];
        const qsizetype length = head >> 1;
        const qsizetype words = head & 1 ? 1 : length;
        if (length > count - at || words > size - word)
            return false;
        if (head & 1)
            fill_run(pixels + at, length, packed[word]);
        else
            std::memcpy(pixels + at, packed.data() + word, length * sizeof(quint32));
        at += length;
        word += words;
    }
    return at == count;
}

struct PackedPicture {
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    QColor background;
    std::shared_ptr<const Packed> pixels;
};

// Never destroyed: the background thread may still look a picture up while the program ends.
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

qsizetype pixel_count(const QImage &image) {
    return image.sizeInBytes() / qsizetype(sizeof(quint32));
}

} // namespace

void keep_picture(const QString &file, const QColor &background, const QImage &image) {
    // The program's pictures have a word to a pixel.
    if (image.isNull() || image.depth() != 32)
        return;
    PackedPicture picture;
    picture.size = image.size();
    picture.format = image.format();
    picture.background = background;
    picture.pixels = std::make_shared<const Packed>(
        pack(reinterpret_cast<const quint32 *>(image.constBits()), pixel_count(image)));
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
        picture = *kept; // shares the packed pixels
    }
    QImage image(picture.size, picture.format);
    if (image.isNull() ||
        !unpack(*picture.pixels, reinterpret_cast<quint32 *>(image.bits()), pixel_count(image)))
        return {};
    return image;
}
