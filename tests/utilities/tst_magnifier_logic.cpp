/*
 * Unit-tests the magnifier's logic with Qt Test: zoom-pass sizing, rounding and clamping, grid and
 * checkerboard drawing into QImage, colour, text and key handling, the caption, the redraw timer
 * and the comparison of successive passes. Most checks are data-driven: a _data slot adds columns
 * and rows, and the slot of the same name fetches each row and compares the result of one call.
 * The redraw tests pass one MagnifierState through successive calls, so the order of those calls
 * matters. The other checks keep no state between rows.
 */
#include "utilities/magnifier/CheckerBrush.h"
#include "utilities/magnifier/DrawnView.h"
#include "utilities/magnifier/MagnifierState.h"
#include "utilities/magnifier/ZoomArithmetic.h"
#include "utilities/magnifier/ZoomDrawing.h"

#include <QSet>
#include <QTest>

// Registers both types with the meta-type system so QTest columns and QFETCH can carry them.
Q_DECLARE_METATYPE(DrawnView)
Q_DECLARE_METATYPE(CapturedImage)

class MagnifierLogicTest : public QObject {
    Q_OBJECT
private slots:
    // The rows expect three things: source = view / zoom rounded up, destination = source × zoom
    // rounded half to even, and an origin offset of minus view / (2 × zoom) truncated. For 400x300
    // at 3, 133.3 rounds up to 134, 134 × 3 gives 402, and 400 / 6 = 66.7 gives -66.
    void zoomPass_data() {
        // clang-format off
        QTest::addColumn<QSize>("view");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("destination");
        QTest::addColumn<QPoint>("originOffset");
        QTest::newRow("400x300 at 2") << QSize(400, 300) << 2.0f << QSize(200, 150) << QSize(400, 300) << QPoint(-100, -75);
        QTest::newRow("400x300 at 3: one more column") << QSize(400, 300) << 3.0f << QSize(134, 100) << QSize(402, 300) << QPoint(-66, -50);
        QTest::newRow("401x300 at 2.5: 402.5 rounds to even") << QSize(401, 300) << 2.5f << QSize(161, 120) << QSize(402, 300) << QPoint(-80, -60);
        QTest::newRow("400x300 at 0.25") << QSize(400, 300) << 0.25f << QSize(1600, 1200) << QSize(400, 300) << QPoint(-800, -600);
        QTest::newRow("odd view at 10") << QSize(417, 274) << 10.0f << QSize(42, 28) << QSize(420, 280) << QPoint(-20, -13);
        // 100 / 1.5 = 66.7 rounds up to 67, and 67 × 1.5 = 100.5 overshoots the view, but
        // half-to-even brings the destination back to 100.
        QTest::newRow("rounding up overshoots") << QSize(100, 100) << 1.5f << QSize(67, 67) << QSize(100, 100) << QPoint(-33, -33);
        // clang-format on
    }
    void zoomPass() {
        QFETCH(QSize, view);
        QFETCH(float, zoom);
        QFETCH(QSize, source);
        QFETCH(QSize, destination);
        QFETCH(QPoint, originOffset);
        // A fixed cursor makes originOffset relative: the expected source origin is this point
        // plus the row's offset.
        const QPoint cursor(640, 512);
        const ZoomPass pass = zoomPassFor(cursor, view, zoom);
        QCOMPARE(pass.sourceSize, source);
        QCOMPARE(pass.destinationSize, destination);
        QCOMPARE(pass.sourceOrigin, cursor + originOffset);
        // The stretched image always covers the view.
        QVERIFY(pass.destinationSize.width() >= view.width());
        QVERIFY(pass.destinationSize.height() >= view.height());
    }

    // With a 0x0 view the source size must come out empty.
    void zoomPassOfEmptyView() { QVERIFY(zoomPassFor(QPoint(5, 5), QSize(0, 0), 2.0f).sourceSize.isEmpty()); }

    // Ties go to the even neighbour, so 402.5 gives 402 as in the zoomPass row, and -0.5 gives 0.
    void roundsHalfToEven() {
        QCOMPARE(roundHalfEven(2.5), 2);
        QCOMPARE(roundHalfEven(3.5), 4);
        QCOMPARE(roundHalfEven(402.5), 402);
        QCOMPARE(roundHalfEven(-0.5), 0);
    }

    // Zoom is held to the range 0.25 to 10. Zero and negative factors clamp up to the minimum
    // rather than being refused.
    void clampZoom_data() {
        QTest::addColumn<float>("factor");
        QTest::addColumn<float>("expected");
        QTest::newRow("above the maximum") << 50.0f << 10.0f;
        QTest::newRow("the maximum") << 10.0f << 10.0f;
        QTest::newRow("inside") << 1.5f << 1.5f;
        QTest::newRow("the minimum") << 0.25f << 0.25f;
        QTest::newRow("zero") << 0.0f << 0.25f;
        QTest::newRow("negative") << -3.0f << 0.25f;
    }
    void clampZoom() {
        QFETCH(float, factor);
        QFETCH(float, expected);
        QCOMPARE(ClampZoom(factor), expected);
    }

    // Positions are k × zoom truncated to int, for every k whose product does not exceed the
    // extent. At 3.5 over 12, the products 0, 3.5, 7 and 10.5 give 0, 3, 7 and 10, and 14 falls
    // outside. The far edge is inclusive, so extent 9 still gets 9.
    void gridLines_data() {
        QTest::addColumn<int>("extent");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QVector<int>>("positions");
        QTest::newRow("every third pixel") << 10 << 3.0f << QVector<int>{0, 3, 6, 9};
        QTest::newRow("the far edge counts") << 9 << 3.0f << QVector<int>{0, 3, 6, 9};
        QTest::newRow("fractional steps truncate") << 12 << 3.5f << QVector<int>{0, 3, 7, 10};
    }
    void gridLines() {
        QFETCH(int, extent);
        QFETCH(float, zoom);
        QFETCH(QVector<int>, positions);
        QCOMPARE(gridLinePositions(extent, zoom), positions);
    }

    // The pattern is 8x8, with the first colour where x + y is even and the second where it is
    // odd.
    void checkerboard() {
        const QImage pattern = checkerPattern(QColor(128, 128, 128), QColor(192, 192, 192));
        QCOMPARE(pattern.size(), QSize(8, 8));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                QCOMPARE(QColor(pattern.pixel(x, y)),
                         (x + y) % 2 ? QColor(192, 192, 192) : QColor(128, 128, 128));
    }

    void gridIsDrawnAtItsPositionsOnly() {
        QImage view(10, 8, QImage::Format_RGB32);
        view.fill(Qt::white);
        // The brush is the 8x8 checker, so line pixels alternate black and red by the parity of x
        // + y in view coordinates.
        drawGridLines(view, 3.2f, QBrush(checkerPattern(Qt::black, Qt::red)));
        // Columns 0, 3, 6, 9 (9.6 truncated lies in the view) and rows 0, 3, 6.
        const QSet<int> columns{0, 3, 6, 9}, rows{0, 3, 6};
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x) {
                // Pixels off every grid line stay white, and pixels on any line take the checker
                // colour.
                const QColor expected = !columns.contains(x) && !rows.contains(y) ? QColor(Qt::white)
                                        : (x + y) % 2                             ? QColor(Qt::red)
                                                                                  : QColor(Qt::black);
                QCOMPARE(view.pixelColor(x, y), expected);
            }
    }

    // The capture has two source columns. View column x expects the first colour for x <
    // (destination width + 1) / 2, the second up to the stretched width, and the white background
    // beyond. For a 6-wide destination that is columns 0–2 then 3, clipped at the view's 4. For a
    // 2-wide one it is column 0, then 1, then white.
    void stretchFillsTheViewFromTheOrigin_data() {
        QTest::addColumn<QSize>("destination");
        QTest::addColumn<bool>("captured");
        QTest::addColumn<int>("stretchedColumns"); // view columns that show the capture, from the left
        QTest::newRow("covering the view") << QSize(4, 2) << true << 4;
        QTest::newRow("beyond the view, clipped") << QSize(6, 3) << true << 4;
        QTest::newRow("short of the view") << QSize(2, 2) << true << 2;
        QTest::newRow("no capture") << QSize(4, 2) << false << 0;
    }
    void stretchFillsTheViewFromTheOrigin() {
        QFETCH(QSize, destination);
        QFETCH(bool, captured);
        QFETCH(int, stretchedColumns);
        // One source column of each colour, stretched across the destination's width.
        const CapturedImage capture{2, 1, {0xff102030u, 0xff405060u}};
        QImage view(4, 2, QImage::Format_RGB32);
        view.fill(Qt::red); // what an earlier pass left
        // Without a capture an empty CapturedImage is passed, and the whole checked row must come
        // out in the background colour, so no red may survive.
        drawZoomedCapture(view, captured ? capture : CapturedImage{}, destination, Qt::white);
        for (int x = 0; x < view.width(); ++x) {
            const QRgb expected = x >= stretchedColumns               ? qRgb(255, 255, 255)
                                  : x < (destination.width() + 1) / 2 ? capture.argb[0]
                                                                      : capture.argb[1];
            // Only row 0 is checked, since the capture is one row high.
            QCOMPARE(view.pixel(x, 0), expected);
        }
    }

    void designerColours() {
        QPalette palette;
        palette.setColor(QPalette::Active, QPalette::Highlight, QColor(1, 2, 3));
        // A colour built by designerRgb must come back as that RGB, whatever the palette holds.
        QCOMPARE(designerColour(designerRgb(128, 64, 32), palette), QColor(128, 64, 32));
        // A system colour: 0x8000000D is the highlight colour.
        QCOMPARE(designerColour(qint32(0x8000000D), palette), QColor(1, 2, 3));
    }

    // The factor is shown as a whole percent: 1.507 is 150.7, which rounds to 151.
    void percentText() {
        QCOMPARE(zoomPercentText(2.0f), QStringLiteral("200%"));
        QCOMPARE(zoomPercentText(0.25f), QStringLiteral("25%"));
        QCOMPARE(zoomPercentText(1.507f), QStringLiteral("151%"));
    }

    // leadingNumber reads an optional sign and number after leading blanks and ignores what
    // follows. Text with no leading number gives 0.
    void leadingNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("percent") << "200%" << 200.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters after") << "12abc" << 12.0;
        QTest::newRow("letters first") << "abc" << 0.0;
        QTest::newRow("blanks and a fraction") << "  1.5x" << 1.5;
        QTest::newRow("sign") << "-30" << -30.0;
    }
    void leadingNumbers() {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(leadingNumber(text), number);
    }

    // Accept lets the edit handle the key, Apply commits the typed zoom, and Refuse drops it. Only
    // ASCII digits, editing keys, paste and cursor keys are accepted, so the point, minus and
    // percent sign cannot be typed. Return and keypad enter both apply.
    void zoomKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        const int accept = int(ZoomKey::Accept), apply = int(ZoomKey::Apply), refuse = int(ZoomKey::Refuse);
        QTest::newRow("digit") << int(Qt::Key_7) << "7" << accept;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << accept;
        // Paste arrives as the Ctrl+V control character rather than as printable text.
        QTest::newRow("paste") << int(Qt::Key_V) << "\x16" << accept;
        // Cursor keys carry no text, so they must be told apart by key code.
        QTest::newRow("cursor key") << int(Qt::Key_Left) << "" << accept;
        QTest::newRow("delete") << int(Qt::Key_Delete) << "\x7f" << accept;
        QTest::newRow("enter") << int(Qt::Key_Return) << "\r" << apply;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << "\r" << apply;
        QTest::newRow("letter") << int(Qt::Key_A) << "a" << refuse;
        QTest::newRow("percent") << int(Qt::Key_Percent) << "%" << refuse;
        QTest::newRow("point") << int(Qt::Key_Period) << "." << refuse;
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << refuse;
        // Key code 0 with a non-ASCII digit checks that digit-like text alone does not earn
        // Accept.
        QTest::newRow("full-width digit") << 0 << "５" << refuse;
    }
    void zoomKeys() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(int(classifyZoomKey(key, text)), expected);
    }

    // The caption shows the cursor shifted 50 pixels up and left, with each coordinate held at 0
    // below. For example, (500, 300) gives (450, 250) and (30, 49) gives (0, 0).
    void caption_data() {
        // clang-format off
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QString>("caption");
        QTest::newRow("inside") << QPoint(500, 300) << QStringLiteral("坐标值（450,250）   青禾软件");
        QTest::newRow("near the origin") << QPoint(30, 49) << QStringLiteral("坐标值（0,0）   青禾软件");
        QTest::newRow("far right and bottom") << QPoint(1600, 1251) << QStringLiteral("坐标值（680,650）   青禾软件");
        QTest::newRow("edges of the range") << QPoint(1580, 1250) << QStringLiteral("坐标值（1530,1200）   青禾软件");
        QTest::newRow("off the screen") << QPoint(-5, -5) << QStringLiteral("坐标值（0,0）   青禾软件");
        // clang-format on
    }
    void caption() {
        QFETCH(QPoint, cursor);
        QFETCH(QString, caption);
        QCOMPARE(captionText(cursor), caption);
    }

    // One MagnifierState is passed through nine 100 ms ticks with the cursor still. After the
    // first redraw, another happens once 300 ms have gathered, then the count starts again.
    void stillCursorRedrawsEveryThirdTick() {
        MagnifierState state;
        QString pattern;
        for (int tick = 0; tick < 9; ++tick)
            pattern += zoomTickRedraws(state, QPoint(300, 200), 100) ? u'R' : u'.';
        // The first tick sees the cursor away from (0, 0).
        QCOMPARE(pattern, QStringLiteral("R..R..R..")); // ticks 1, 4, 7: 300 ms apart
    }

    void movingCursorRedrawsEveryTick() {
        MagnifierState state;
        for (int tick = 1; tick <= 5; ++tick)
            QVERIFY(zoomTickRedraws(state, QPoint(tick, 0), 100));
        // Each redraw resets the elapsed time, so after a redraw on every tick it reads 0.
        QCOMPARE(state.msSinceRedraw, 0);
    }

    void forcedRedraw() {
        MagnifierState state;
        QVERIFY(zoomTickRedraws(state, QPoint(300, 200), 100));
        // 100 ms with a still cursor is not enough for a redraw.
        QVERIFY(!zoomTickRedraws(state, QPoint(300, 200), 100));
        // forceRedraw makes the next tick redraw even though neither the cursor nor the elapsed
        // time calls for one.
        forceRedraw(state);
        QVERIFY(zoomTickRedraws(state, QPoint(300, 200), 100));
    }

    // Each row changes one thing from the shown pass: the pixels, their shape, or one DrawnView
    // field. It then expects drawsTheSame to report a difference. The shown view here must match
    // the one rebuilt in samePassDrawsTheSame.
    void samePassDrawsTheSame_data() {
        const DrawnView shown{QSize(400, 300), QSize(400, 300), 2.0f, false, qRgb(240, 240, 240), true};
        const CapturedImage pixels{2, 1, {0xff102030u, 0xff405060u}};
        QTest::addColumn<DrawnView>("next");
        QTest::addColumn<CapturedImage>("nextPixels");
        QTest::addColumn<bool>("same");
        // Copies the shown view and applies one change, so each row differs in a single field.
        const auto with = [&](auto change) {
            DrawnView view = shown;
            change(view);
            return view;
        };
        QTest::newRow("all the same") << shown << pixels << true;
        QTest::newRow("one pixel changed")
            << shown << CapturedImage{2, 1, {0xff102030u, 0xff405061u}} << false;
        // The same two ARGB values laid out 1x2 instead of 2x1: the dimensions count, not just the
        // buffer.
        QTest::newRow("same pixels, other shape") << shown << CapturedImage{1, 2, pixels.argb} << false;
        QTest::newRow("grid ticked") << with([](DrawnView& v) { v.grid = true; }) << pixels << false;
        // Even a change of 0.01 in the zoom factor must count as a different pass.
        QTest::newRow("other zoom") << with([](DrawnView& v) { v.zoomFactor = 2.01f; }) << pixels << false;
        QTest::newRow("view resized")
            << with([](DrawnView& v) { v.view = QSize(401, 300); }) << pixels << false;
        QTest::newRow("other stretch")
            << with([](DrawnView& v) { v.destination = QSize(402, 300); }) << pixels << false;
        QTest::newRow("other background")
            << with([](DrawnView& v) { v.background = qRgb(0, 0, 0); }) << pixels << false;
        QTest::newRow("capture failed")
            << with([](DrawnView& v) { v.captured = false; }) << CapturedImage{} << false;
    }
    void samePassDrawsTheSame() {
        QFETCH(DrawnView, next);
        QFETCH(CapturedImage, nextPixels);
        QFETCH(bool, same);
        // Rebuilt here because the data slot's values are local to it, so both must be kept in
        // step.
        const DrawnView shown{QSize(400, 300), QSize(400, 300), 2.0f, false, qRgb(240, 240, 240), true};
        const CapturedImage pixels{2, 1, {0xff102030u, 0xff405060u}};
        QCOMPARE(drawsTheSame(shown, pixels, next, nextPixels), same);
    }

    void twoFailedCapturesDrawTheSameClearedView() {
        // Two failed passes with equal view fields must compare equal even though their buffers
        // differ in size and content.
        const DrawnView failed{QSize(400, 300), QSize(400, 300), 2.0f, false, qRgb(240, 240, 240), false};
        // Whatever a failed capture left in its buffer is not drawn.
        QVERIFY(drawsTheSame(failed, CapturedImage{1, 1, {1u}}, failed, CapturedImage{}));
    }
};

// Runs the slots under a core application without a GUI, since all drawing here goes into QImage.
QTEST_GUILESS_MAIN(MagnifierLogicTest)
#include "tst_magnifier_logic.moc"
