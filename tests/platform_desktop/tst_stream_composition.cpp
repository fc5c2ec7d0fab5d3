/*
 * Checks how captured stream frames become screen images. convertStreamPixels turns raw bytes in
 * each pixel layout into ARGB, and StreamPicture::assign walks the rows by their stride.
 * composeCapture cuts a screen rectangle out of a frame that a StreamPlacement puts on the
 * desktop, and paints the cursor over it. streamToScreen, inMonitorPixels and
 * layoutToMonitorPixels move points and placements between stream, layout and monitor pixels.
 * Frames come from numberedFrame, so each expected pixel names the coordinates it was read from,
 * and black marks screen area the frame does not cover.
 */
#include "platform/dbus/StreamComposition.h"

#include <QTest>

#include <array>

// Registered so these types can be QTest data columns.
Q_DECLARE_METATYPE(StreamPixelLayout)
Q_DECLARE_METATYPE(StreamAlpha)
Q_DECLARE_METATYPE(StreamPlacement)

namespace {

// A frame (4 x 3 unless told) whose pixel (x, y) is 0xff0000xy: each pixel names where it comes from.
StreamPicture numberedFrame(int width = 4, int height = 3) {
    StreamPicture frame;
    frame.width = width;
    frame.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.argb.push_back(0xff000000u | uint32_t(x) << 4 | uint32_t(y));
    return frame;
}

constexpr uint32_t black = 0xff000000u;
// Gives the same value numberedFrame stores at (x, y), so the expected tables can name pixels by
// where they come from.
constexpr uint32_t at(int x, int y) {
    return 0xff000000u | uint32_t(x) << 4 | uint32_t(y);
}

using Pixels = std::vector<uint32_t>;

} // namespace

class TestStreamComposition : public QObject {
    Q_OBJECT
private slots:
    void pixelLayouts_data() {
        QTest::addColumn<StreamPixelLayout>("layout");
        QTest::addColumn<StreamAlpha>("alpha");
        QTest::addColumn<uint32_t>("argb");
        // The bytes 0x10 0x20 0x30 0x80 in memory, read as each layout.
        using L = StreamPixelLayout;
        const StreamAlpha opaque = StreamAlpha::Opaque, straight = StreamAlpha::Straight;
        // clang-format off
        QTest::newRow("BGRx")              << L::BGRx << opaque   << 0xff302010u;
        QTest::newRow("BGRA screen")       << L::BGRA << opaque   << 0xff302010u;
        // Straight alpha is premultiplied: alpha 0x80 scales red 0x30 to 0x30 * 128 / 255, about
        // 0x18, and green and blue to 0x10 and 0x08.
        QTest::newRow("BGRA cursor")       << L::BGRA << straight << 0x80181008u;
        QTest::newRow("RGBx")              << L::RGBx << opaque   << 0xff102030u;
        QTest::newRow("RGBA cursor")       << L::RGBA << straight << 0x80081018u;
        QTest::newRow("xRGB")              << L::xRGB << opaque   << 0xff203080u;
        // With alpha in the first byte, 0x10 scales 0x20, 0x30 and 0x80 down to 0x02, 0x03 and
        // 0x08.
        QTest::newRow("ARGB cursor")       << L::ARGB << straight << 0x10020308u;
        QTest::newRow("xBGR")              << L::xBGR << opaque   << 0xff803020u;
        QTest::newRow("ABGR cursor")       << L::ABGR << straight << 0x10080302u;
        // A layout without an alpha byte stays opaque even when straight alpha is asked for.
        QTest::newRow("RGBx never clear")  << L::RGBx << straight << 0xff102030u;
        // clang-format on
    }
    void pixelLayouts() {
        QFETCH(StreamPixelLayout, layout);
        QFETCH(StreamAlpha, alpha);
        QFETCH(uint32_t, argb);
        const std::array<uint8_t, 4> bytes{0x10, 0x20, 0x30, 0x80};
        uint32_t converted = 0;
        convertStreamPixels(layout, alpha, bytes.data(), &converted, 1);
        // Compared as hexadecimal strings so that a failure prints readable pixel values.
        QCOMPARE(QString::number(converted, 16), QString::number(argb, 16));
    }

    void rowsFollowTheStride() {
        // Two rows of one pixel, eight bytes apart; the padding is never read as a pixel.
        const std::array<uint8_t, 16> bytes{1, 2, 3, 0, 9, 9, 9, 9, 4, 5, 6, 0, 9, 9, 9, 9};
        StreamPicture picture;
        // Width 1, height 2, stride 8: the second row starts at byte 8, so bytes 4 to 7 and 12 to
        // 15 are skipped.
        picture.assign(StreamPixelLayout::BGRx, StreamAlpha::Opaque, bytes.data(), 1, 2, 8);
        QCOMPARE(picture.argb, (Pixels{0xff030201u, 0xff060504u}));
    }

    void compose_data() {
        QTest::addColumn<StreamPlacement>("placement");
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<Pixels>("pixels");
        // clang-format off
        QTest::newRow("inside, scale 1")
            << StreamPlacement{} << QRect(1, 1, 2, 2) << Pixels{at(1, 1), at(2, 1), at(1, 2), at(2, 2)};
        // The rectangle starts at x -1, left of the frame, and its second row is y 3, below a
        // frame of three rows, so only (0, 2) lands on the frame.
        QTest::newRow("beyond the edges is black")
            << StreamPlacement{} << QRect(-1, 2, 2, 2) << Pixels{black, at(0, 2), black, black};
        // The placement reads {x, y, width, height}, and zero sizes leave the frame unscaled;
        // screen x 102 is stream x 2, and screen x 104 is past the four-pixel frame.
        QTest::newRow("second monitor at 100,50")
            << StreamPlacement{100, 50, 0, 0} << QRect(102, 50, 3, 1) << Pixels{at(2, 0), at(3, 0), black};
        // A monitor of 2 x 2 logical pixels streamed as 4 x 3: each screen pixel takes the stream's first.
        QTest::newRow("scale 2")
            << StreamPlacement{0, 0, 2, 2} << QRect(0, 0, 2, 2) << Pixels{at(0, 0), at(2, 0), at(0, 1), at(2, 1)};
        // Logical 8 x 6 streamed as 4 x 3 (the compositor scales down): each stream pixel shows twice.
        QTest::newRow("scale 1/2")
            << StreamPlacement{0, 0, 8, 6} << QRect(0, 0, 3, 1) << Pixels{at(0, 0), at(0, 0), at(1, 0)};
        // Screen x -5 lies left of the monitor's origin at -4 and stays black; -4 maps to stream x
        // 0.
        QTest::newRow("left of a monitor at -4")
            << StreamPlacement{-4, 0, 0, 0} << QRect(-5, 0, 2, 1) << Pixels{black, at(0, 0)};
        // clang-format on
    }
    void compose() {
        QFETCH(StreamPlacement, placement);
        QFETCH(QRect, wanted);
        QFETCH(Pixels, pixels);
        CapturedImage out;
        // With a default StreamCursor, the expected pixels are the frame's own.
        composeCapture(numberedFrame(), StreamCursor{}, placement, wanted.x(), wanted.y(), wanted.width(),
                       wanted.height(), out);
        // The output takes the wanted size even where the frame covers none of it.
        QCOMPARE(out.width, wanted.width());
        QCOMPARE(out.height, wanted.height());
        QCOMPARE(out.argb, pixels);
    }

    void noFrameIsBlack() {
        CapturedImage out;
        // An empty picture still yields an image of the wanted size, all black.
        composeCapture(StreamPicture{}, StreamCursor{}, StreamPlacement{}, 0, 0, 2, 1, out);
        QCOMPARE(out.argb, (Pixels{black, black}));
    }

    void cursor_data() {
        QTest::addColumn<bool>("onStream");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QPoint>("hotspot");
        QTest::addColumn<Pixels>("row1");
        // The cursor: 2 x 1, an opaque white pixel and a half-covered one; row 1 of the frame is read.
        const uint32_t white = 0xffffffffu;
        // The frame's pixel (2, 1) under the half-covered one.
        const uint32_t halfOver21 = 0xff808090u;
        // clang-format off
        QTest::newRow("at its hotspot")    << true  << QPoint(2, 1) << QPoint(1, 0)
                                           << Pixels{at(0, 1), white, halfOver21, at(3, 1)};
        // With hotspot (0, 0) the cursor's top-left sits at its position, so white lands on x 3
        // and the second pixel falls past the frame's right edge.
        QTest::newRow("hotspot at origin") << true  << QPoint(3, 1) << QPoint(0, 0)
                                           << Pixels{at(0, 1), at(1, 1), at(2, 1), white};
        // onStream false draws nothing, even with a valid image and position.
        QTest::newRow("off the stream")    << false << QPoint(2, 1) << QPoint(1, 0)
                                           << Pixels{at(0, 1), at(1, 1), at(2, 1), at(3, 1)};
        // The top-left at 0 - 1 = -1 clips the white pixel; the half pixel over at(0, 1) gives
        // 0xff808080, because a blue of 1 adds nothing once halved.
        QTest::newRow("partly outside")    << true  << QPoint(0, 1) << QPoint(1, 0)
                                           << Pixels{0xff808080u, at(1, 1), at(2, 1), at(3, 1)};
        // clang-format on
    }
    void cursor() {
        QFETCH(bool, onStream);
        QFETCH(QPoint, position);
        QFETCH(QPoint, hotspot);
        QFETCH(Pixels, row1);
        StreamCursor cursor;
        cursor.onStream = onStream;
        cursor.x = position.x();
        cursor.y = position.y();
        cursor.hotX = hotspot.x();
        cursor.hotY = hotspot.y();
        cursor.image.width = 2;
        cursor.image.height = 1;
        cursor.image.argb = {0xffffffffu, 0x80808080u};
        CapturedImage out;
        // Only row 1, the cursor's row, is read, across the whole frame width.
        composeCapture(numberedFrame(), cursor, StreamPlacement{}, 0, 1, 4, 1, out);
        QCOMPARE(out.argb, row1);
    }

    void streamPointsOnTheScreen_data() {
        QTest::addColumn<StreamPlacement>("placement");
        QTest::addColumn<QPoint>("stream");
        QTest::addColumn<QPoint>("screen");
        // clang-format off
        QTest::newRow("scale 1")           << StreamPlacement{}             << QPoint(3, 2) << QPoint(3, 2);
        QTest::newRow("second monitor")    << StreamPlacement{1920, 0, 0, 0} << QPoint(3, 2) << QPoint(1923, 2);
        // Screen = origin + stream * placement size / frame size, rounded down: 3 * 2 / 4 and 2 *
        // 2 / 3 both give 1.
        QTest::newRow("scale 2")           << StreamPlacement{0, 0, 2, 2}   << QPoint(3, 2) << QPoint(1, 1);
        // 10 + 3 * 8 / 4 = 16 and 20 + 2 * 6 / 3 = 24.
        QTest::newRow("scale 1/2, offset") << StreamPlacement{10, 20, 8, 6} << QPoint(3, 2) << QPoint(16, 24);
        // clang-format on
    }
    void streamPointsOnTheScreen() {
        QFETCH(StreamPlacement, placement);
        QFETCH(QPoint, stream);
        QFETCH(QPoint, screen);
        QPoint mapped;
        streamToScreen(placement, numberedFrame(4, 3), stream.x(), stream.y(), mapped.rx(), mapped.ry());
        QCOMPARE(mapped, screen);
    }

    // Counted in the monitor's own pixels, a scaled monitor's placement and the layout's points grow with the
    // frame; an unscaled one keeps them.
    void monitorPixels_data() {
        QTest::addColumn<StreamPlacement>("placement");
        QTest::addColumn<QPoint>("layout");
        QTest::addColumn<QRect>("monitor"); // the placement in monitor pixels
        QTest::addColumn<QPoint>("point");  // the layout point in monitor pixels
        // A frame of 4 x 3.
        // clang-format off
        QTest::newRow("scale 1")            << StreamPlacement{}              << QPoint(3, 2)  << QRect(0, 0, 4, 3)  << QPoint(3, 2);
        QTest::newRow("second monitor")     << StreamPlacement{1920, 0, 0, 0} << QPoint(1923, 2) << QRect(1920, 0, 4, 3) << QPoint(1923, 2);
        // The factors are frame size over placement size, 4 / 2 = 2 and 3 / 1 = 3. The origin (10,
        // 20) becomes (20, 60), the size becomes the frame's, and (11, 21) becomes (22, 63).
        QTest::newRow("scale 2 by 3, at 10,20") << StreamPlacement{10, 20, 2, 1}  << QPoint(11, 21) << QRect(20, 60, 4, 3) << QPoint(22, 63);
        // A factor of 1/2 each way turns -8 into -4, and (-1, 5) into (-1, 2), both halves rounded
        // down.
        QTest::newRow("scale 1/2, at -8,0") << StreamPlacement{-8, 0, 8, 6}   << QPoint(-1, 5)  << QRect(-4, 0, 4, 3) << QPoint(-1, 2);
        // clang-format on
    }
    void monitorPixels() {
        QFETCH(StreamPlacement, placement);
        QFETCH(QPoint, layout);
        QFETCH(QRect, monitor);
        QFETCH(QPoint, point);
        const StreamPicture frame = numberedFrame(4, 3);
        const StreamPlacement inMonitor = inMonitorPixels(placement, frame);
        QCOMPARE(QRect(inMonitor.x, inMonitor.y, inMonitor.width, inMonitor.height), monitor);
        QPoint mapped;
        layoutToMonitorPixels(placement, frame, layout.x(), layout.y(), mapped.rx(), mapped.ry());
        QCOMPARE(mapped, point);
        // Read through it, the frame comes out pixel for pixel.
        CapturedImage image;
        // The placement now matches the frame size, so composing at the monitor's origin with no
        // cursor copies the frame one to one.
        composeCapture(frame, {}, inMonitor, monitor.x(), monitor.y(), 4, 3, image);
        QCOMPARE(image.argb, frame.argb);
    }
};

// Runs on a QCoreApplication; these tests create no widgets.
QTEST_GUILESS_MAIN(TestStreamComposition)
#include "tst_stream_composition.moc"
