// The main window's background is taken only when its file decodes whole.
#include "app/WholePicture.h"
#include "tests/fakes/TestFiles.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A picture with detail everywhere, so every part of its file carries pixels.
QByteArray encoded(const char* format, QSize size, bool progressive = false) {
    // Each channel stays within 0..255 through % 256, and all three vary with both x and y.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x ^ y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // The flag asks for progressive encoding, so a progressive JPEG can be made from the same
    // picture.
    writer.setProgressiveScanWrite(progressive);
    // qFatal ends the whole test run, so no row is built from bytes that failed to encode.
    if (!writer.write(image))
        qFatal("could not encode a %s picture", format);
    return bytes;
}

QByteArray jpeg(bool progressive = false) {
    return encoded("jpeg", {160, 120}, progressive);
}

// A camera's layout: a whole small JPEG inside an application segment right after the start marker.
QByteArray withThumbnail(const QByteArray& picture) {
    const QByteArray thumbnail = encoded("jpeg", {16, 12});
    // The length is given because the literal's zero bytes would otherwise end it after "Exif".
    const QByteArray payload = QByteArray("Exif\0\0", 6) + thumbnail;
    // A segment's length counts its own two length bytes but not the marker: for a 600-byte
    // thumbnail the payload is 606 bytes and the length is 608, written high byte first.
    const qsizetype length = payload.size() + 2;
    QByteArray segment("\xFF\xE1");
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    // The first two bytes are the start marker, so the new segment sits right after it.
    return picture.left(2) + segment + payload + picture.mid(2);
}

QByteArray half(const QByteArray& bytes) {
    // Integer halving rounds down, and an empty input stays empty.
    return bytes.left(bytes.size() / 2);
}
} // namespace

class TestWholePicture : public QObject {
    Q_OBJECT
private slots:
    void jpegReachesItsEnd_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("whole");
        QTest::newRow("baseline") << jpeg() << true;
        QTest::newRow("progressive") << jpeg(true) << true;
        QTest::newRow("baseline cut in half") << half(jpeg()) << false;
        QTest::newRow("progressive cut in half") << half(jpeg(true)) << false;
        // chopped(2) drops the last two bytes, which are the end marker.
        QTest::newRow("without its end marker") << jpeg().chopped(2) << false;
        QTest::newRow("bytes after the end marker") << jpeg() + QByteArray(100, '\0') << true;
        QTest::newRow("with a thumbnail") << withThumbnail(jpeg()) << true;
        // The thumbnail carries its own end marker, so an end marker met early must not count as
        // the picture's end.
        QTest::newRow("cut, its thumbnail whole") << half(withThumbnail(jpeg())) << false;
        QTest::newRow("only the start marker") << QByteArray("\xFF\xD8") << false;
        QTest::newRow("a PNG") << encoded("png", {16, 12}) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void jpegReachesItsEnd() {
        QFETCH(QByteArray, bytes);
        QTEST(::jpegReachesItsEnd(bytes), "whole");
    }

    void readWholePicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        QTest::newRow("a JPEG") << jpeg() << true;
        // A cut JPEG may still decode, yet the row expects no picture, so decoding alone is not
        // enough.
        QTest::newRow("a cut JPEG, which decodes") << half(jpeg()) << false;
        QTest::newRow("a PNG") << encoded("png", {160, 120}) << true;
        QTest::newRow("a cut PNG") << half(encoded("png", {160, 120})) << false;
        QTest::newRow("no picture") << QByteArray("text") << false;
    }
    void readWholePicture() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        // Every row is written under a .jpg name, PNG and text too, so the rows expect the content
        // and not the suffix to decide.
        const QString path = folder.filePath(QStringLiteral("1.jpg"));
        QVERIFY(writeTestFile(path, bytes));
        QTEST(!::readWholePicture(path).isNull(), "read");
    }

    void aMissingFileIsNoPicture() {
        QTemporaryDir folder;
        QVERIFY(::readWholePicture(folder.filePath(QStringLiteral("1.jpg"))).isNull());
    }
};

QTEST_MAIN(TestWholePicture)
#include "tst_whole_picture.moc"
