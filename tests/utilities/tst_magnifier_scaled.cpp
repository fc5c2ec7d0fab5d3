#include "tests/fakes/WindowFixture.h"
#include "utilities/magnifier/MagnifierForm.h"
#include "utilities/magnifier/MagnifierWindow.h"
#include "utilities/magnifier/ZoomView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

// The magnifier on a screen scaled by 2: a screen pixel at zoom z covers z of the screen's own pixels,
// not z times the scale.
class ScaledMagnifierTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture<MagnifierForm>> f;
    MagnifierWindow* window = nullptr;

private slots:
    void init() {
        f = std::make_unique<WindowFixture<MagnifierForm>>(makeMagnifierForm);
        window = f->open();
        QVERIFY(window);
        window->resize(400, 324);
        QCOMPARE(window->devicePixelRatioF(), 2.0);
    }
    void cleanup() { f.reset(); }

    void zoomIsCountedInScreenPixels_data() {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<int>("screenPixelsPerSourcePixel");
        QTest::newRow("200%") << QStringLiteral("200") << 2;
        QTest::newRow("500%") << QStringLiteral("500") << 5;
    }
    void zoomIsCountedInScreenPixels() {
        QFETCH(QString, zoom);
        QFETCH(int, screenPixelsPerSourcePixel);
        const int z = screenPixelsPerSourcePixel;
        window->txtZoom->setText(zoom);
        window->txtZoomLostFocus();
        window->MagnifyAt(QPoint(500, 400));

        // The 400 x 300 view is 800 x 600 pixels of the screen: the source is that divided by the zoom.
        const FakeScreenCapture& screen = *f->fake.screenCapture;
        QCOMPARE(window->picZoom->image().size(), QSize(800, 600));
        QCOMPARE(QSize(screen.last.width, screen.last.height), QSize(800 / z, 600 / z));

        // What reaches the screen: the view drawn at the scale of 2, read back in screen pixels.
        const QImage shown = window->picZoom->grab().toImage();
        QCOMPARE(shown.size(), QSize(800, 600));
        const QPoint origin(screen.last.x, screen.last.y);
        for (const QPoint source : {QPoint(0, 0), QPoint(1, 0), QPoint(7, 3), QPoint(40, 30)}) {
            const QRgb expected =
                FakeScreenCapture::screenPixel(origin.x() + source.x(), origin.y() + source.y());
            QCOMPARE(shown.pixel(source * z), expected);
            QCOMPARE(shown.pixel(source * z + QPoint(z - 1, z - 1)), expected);
        }
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ScaledMagnifierTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_magnifier_scaled.moc"
