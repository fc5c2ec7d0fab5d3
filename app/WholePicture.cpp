#include "app/WholePicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>

namespace {
constexpr uchar markerStart = 0xFF;
constexpr uchar startOfImage = 0xD8;
constexpr uchar endOfImage = 0xD9;
constexpr uchar startOfScan = 0xDA;

bool isRestart(uchar code) {
    return code >= 0xD0 && code <= 0xD7;
}

// The position of the first marker after a scan's coded data: stuffed zeros and restart markers belong to
// the data. The data's size when there is none.
qsizetype endOfScanData(const uchar* data, qsizetype size, qsizetype pos) {
    for (;;) {
        pos = std::find(data + pos, data + size, markerStart) - data;
        if (pos + 1 >= size)
            return size;
        const uchar next = data[pos + 1];
        if (next == 0x00 || isRestart(next))
            pos += 2;
        else if (next == markerStart)
            ++pos; // a fill byte before the marker
        else
            return pos;
    }
}
} // namespace

bool jpegReachesItsEnd(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 2 || data[0] != markerStart || data[1] != startOfImage)
        return false;
    qsizetype pos = 2;
    for (;;) {
        if (pos >= size || data[pos] != markerStart)
            return false;
        while (pos < size && data[pos] == markerStart)
            ++pos;
        if (pos >= size)
            return false;
        const uchar code = data[pos++];
        if (code == endOfImage)
            return true;
        if (isRestart(code) || code == 0x01) // markers without a segment
            continue;
        if (code == 0x00 || pos + 2 > size)
            return false;
        const qsizetype length = (qsizetype(data[pos]) << 8) | data[pos + 1];
        if (length < 2 || pos + length > size)
            return false;
        pos += length;
        if (code == startOfScan)
            pos = endOfScanData(data, size, pos);
    }
}

QImage readWholePicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QBuffer buffer;
    buffer.setData(file.readAll());
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format(); // known only until the picture has been read
    const QImage image = reader.read();
    if (image.isNull() || (format == "jpeg" && !jpegReachesItsEnd(buffer.data())))
        return {};
    return image;
}
