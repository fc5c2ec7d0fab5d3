#include "FakeScreenCastPortal.h"
#include "platform/dbus/PortalScreenCapture.h"
#include "tests/fakes/FakeScreenCapture.h"
#include "tests/fakes/PrivatePipeWire.h"
#include "tests/fakes/PrivateSessionBus.h"

#include <QTest>

#include <array>
#include <memory>
#include <optional>

Q_DECLARE_METATYPE(CaptureState)

namespace {
// GStreamer's 75 % bars, left to right, as opaque 0xAARRGGBB.
constexpr std::array<uint32_t, 7> colourBars{0xffbfbfbf, 0xffbfbf00, 0xff00bfbf, 0xff00bf00,
                                             0xffbf00bf, 0xffbf0000, 0xff0000bf};
constexpr QPoint monitorPosition(1920, 0); // a second monitor, so screen and stream pixels differ
} // namespace

// Real frames through the whole screen-cast path: the portal's answers (a fake, on a private bus) lead to a
// PipeWire daemon of the test's own, where a source streams known colour bars as a desktop streams its
// screen.
class TestPortalScreenFrames : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateSessionBus> bus_;
    std::unique_ptr<PrivatePipeWire> pipeWire_;
    std::optional<QDBusConnection> desktop_, program_;

private slots:
    void initTestCase() {
        bus_ = std::make_unique<PrivateSessionBus>();
        REQUIRE_PRIVATE_BUS(*bus_);
        pipeWire_ = std::make_unique<PrivatePipeWire>(bus_->address());
        if (pipeWire_->missing())
            QSKIP(qPrintable(pipeWire_->error()));
        QVERIFY2(pipeWire_->error().isEmpty(), qPrintable(pipeWire_->error()));
        desktop_ = bus_->connect(QStringLiteral("desktop"));
        program_ = bus_->connect(QStringLiteral("program"));
    }
    void cleanupTestCase() {
        pipeWire_.reset();
        bus_.reset();
    }

    // Each pixel layout the stream may be negotiated in comes out in the right colours. A scaled monitor (a
    // frame with more pixels than its size in the layout) is read in its own pixels, each once, and the
    // pointer the X server reports in the layout's points is counted in them too.
    void capturesTheStreamedPicture_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<QSize>("monitorSize"); // in the layout
        QTest::newRow("BGRx") << "BGRx" << QSize(320, 240) << QSize(320, 240);
        QTest::newRow("RGBx") << "RGBx" << QSize(320, 240) << QSize(320, 240);
        QTest::newRow("xRGB") << "xRGB" << QSize(320, 240) << QSize(320, 240);
        QTest::newRow("BGRA") << "BGRA" << QSize(320, 240) << QSize(320, 240);
        QTest::newRow("scale 2") << "BGRx" << QSize(640, 480) << QSize(320, 240);
    }
    void capturesTheStreamedPicture() {
        QFETCH(QString, format);
        QFETCH(QSize, frameSize);
        QFETCH(QSize, monitorSize);
        const uint node = pipeWire_->streamColourBars(format, frameSize.width(), frameSize.height());
        QVERIFY2(node, qPrintable(pipeWire_->error()));

        FakeScreenCastPortal portal(*desktop_);
        portal.cursorModes = 1 | 2; // the cursor drawn in, never told: the X server tells where it is
        portal.stream = {node,
                         {{QStringLiteral("position"), monitorPosition},
                          {QStringLiteral("size"), monitorSize},
                          {QStringLiteral("source_type"), 1u}}};
        portal.openRemote = [this] { return pipeWire_->connectRemote(); };
        auto xServer = std::make_shared<FakeScreenCapture>();
        xServer->cursorX = monitorPosition.x() + 10;
        xServer->cursorY = monitorPosition.y() + 20;
        const std::shared_ptr<ScreenCapture> capture = makePortalScreenCapture(*program_, xServer);
        capture->watchPointer(true);
        QTRY_COMPARE_WITH_TIMEOUT(capture->state(), CaptureState::Ready, 15000);

        const int scale = frameSize.width() / monitorSize.width();
        const QPoint monitorOrigin = monitorPosition * scale;
        QPoint pointer;
        QVERIFY(capture->cursorPosition(pointer.rx(), pointer.ry()));
        QCOMPARE(pointer, monitorOrigin + QPoint(10, 20) * scale);

        CapturedImage image;
        QVERIFY(capture->capture(monitorOrigin.x(), monitorOrigin.y(), frameSize.width(), frameSize.height(),
                                 image));
        QCOMPARE(QSize(image.width, image.height), frameSize);
        const int barWidth = frameSize.width() / int(colourBars.size());
        for (int bar = 0; bar < int(colourBars.size()); ++bar) {
            const int x = bar * barWidth + barWidth / 2;
            for (const int y : {2, frameSize.height() / 2, frameSize.height() - 3})
                QCOMPARE(QString::number(image.argb[size_t(y * image.width + x)], 16),
                         QString::number(colourBars[size_t(bar)], 16));
        }
        capture->release();
    }

    // A desktop may promise the pointer as metadata and then send frames without it (or with metadata of a
    // size not read here): the picture still shows, with the pointer from the X server under XWayland, and a
    // native Wayland client is told that the pointer is unknown rather than shown a view that never moves.
    void framesWithoutCursorMetadata_data() {
        QTest::addColumn<bool>("xServerTells");
        QTest::addColumn<CaptureState>("state");
        QTest::newRow("XWayland") << true << CaptureState::Ready;
        QTest::newRow("native Wayland") << false << CaptureState::PointerUnknown;
    }
    void framesWithoutCursorMetadata() {
        QFETCH(bool, xServerTells);
        QFETCH(CaptureState, state);
        const uint node = pipeWire_->streamColourBars(QStringLiteral("BGRx"), 320, 240);
        QVERIFY2(node, qPrintable(pipeWire_->error()));
        FakeScreenCastPortal portal(*desktop_);
        portal.cursorModes = 1 | 2 | 4; // metadata offered, and asked for
        portal.stream = {node,
                         {{QStringLiteral("size"), QSize(320, 240)}, {QStringLiteral("source_type"), 1u}}};
        portal.openRemote = [this] { return pipeWire_->connectRemote(); };
        std::shared_ptr<FakeScreenCapture> xServer;
        if (xServerTells) {
            xServer = std::make_shared<FakeScreenCapture>();
            xServer->cursorX = 30;
            xServer->cursorY = 40;
        }
        const std::shared_ptr<ScreenCapture> capture = makePortalScreenCapture(*program_, xServer);
        capture->watchPointer(true);
        QTRY_COMPARE_WITH_TIMEOUT(capture->state(), state, 15000);
        QPoint pointer;
        QCOMPARE(capture->cursorPosition(pointer.rx(), pointer.ry()), xServerTells);
        if (xServerTells)
            QCOMPARE(pointer, QPoint(30, 40));
        capture->release();
    }
};

QTEST_GUILESS_MAIN(TestPortalScreenFrames)
#include "tst_portal_screen_frames.moc"
