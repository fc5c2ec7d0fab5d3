/*
 * Tests the magnifier window on the offscreen platform against a fake screen capture whose pixel
 * colour depends on position. init builds a fresh fixture for each test with the cursor at (500,
 * 400) and opens the window at the size that gives a 400 x 300 view. cleanup destroys the fixture
 * again. The tests call the timer slots directly. tmrZoomTimer captures around the cursor and
 * draws into picZoom, Timer1Timer writes the coordinate caption, and MagnifyAt runs one capture at
 * a given point. Between them they check capture rectangles, stretched pixels, the grid, zoom-box
 * parsing, the on-top toggle per session kind, pointer watching, and the messages drawn when the
 * screen cannot be read.
 */
#include "tests/fakes/FakeSessionInfo.h"
#include "tests/fakes/FocusMarkCheck.h"
#include "tests/fakes/WindowFixture.h"
#include "utilities/magnifier/CaptureMessage.h"
#include "utilities/magnifier/MagnifierForm.h"
#include "utilities/magnifier/MagnifierWindow.h"
#include "utilities/magnifier/ZoomArithmetic.h"
#include "utilities/magnifier/ZoomView.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

// Registration lets CaptureState serve as a column type in data tables.
Q_DECLARE_METATYPE(CaptureState)

// The magnifier window on the offscreen platform, fed by the fake screen (pixel = f(x, y)).
class MagnifierWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture<MagnifierForm>> f;
    // openWindow sets this pointer again each time. After an unload it must not be used until the
    // window is reopened.
    MagnifierWindow* window = nullptr;

    // The view is 400 x 300 at the window's client size below.
    void openWindow() {
        window = f->open();
        QVERIFY(window);
        // The extra 24 pixels go to the row holding the toggles, bar and box. The layout test puts
        // the view just below the bar.
        window->resize(400, 324);
        QCOMPARE(window->picZoom->size(), QSize(400, 300));
    }
    QRgb viewPixel(int x, int y) const { return window->picZoom->image().pixel(x, y); }
    static QRgb screen(int x, int y) { return FakeScreenCapture::screenPixel(x, y); }
    // Typed text is applied in the lost-focus handler, so calling that handler is what commits the
    // zoom.
    void typeZoom(const QString& text) {
        window->txtZoom->setText(text);
        window->txtZoomLostFocus();
    }

private slots:
    void init() {
        f = std::make_unique<WindowFixture<MagnifierForm>>(makeMagnifierForm);
        // With the cursor here, at 200% the 200 x 150 source area starts at (400, 325).
        f->fake.screenCapture->cursorX = 500;
        f->fake.screenCapture->cursorY = 400;
        openWindow();
    }
    void cleanup() { f.reset(); }

    void opensAt200PercentOnTopWithoutGrid() {
        QCOMPARE(window->objectName(), QStringLiteral("放大镜"));
        QCOMPARE(f->form->name(), QStringLiteral("放大镜"));
        QCOMPARE(window->hsbZoom->value(), 200);
        QCOMPARE(window->hsbZoom->minimum(), 25);
        QCOMPARE(window->hsbZoom->maximum(), 1000);
        QCOMPARE(window->hsbZoom->pageStep(), 500);
        QCOMPARE(window->txtZoom->text(), QStringLiteral("200%"));
        // The zoom factor is always the bar value divided by 100.
        QCOMPARE(f->form->state.zoomFactor, 2.0f);
        QVERIFY(window->chkOnTop->isChecked());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!window->chkGrid->isChecked());
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window->tmrZoom->isActive());
        // The zoom tick runs every 100 ms and the caption tick every 10 ms.
        QCOMPARE(window->tmrZoom->interval(), 100);
        QVERIFY(window->Timer1->isActive());
        QCOMPARE(window->Timer1->interval(), 10);
        for (const char* name : {"chkGrid", "chkOnTop", "hsbZoom", "txtZoom", "picZoom", "PicTemp"})
            QVERIFY2(window->findChild<QWidget*>(QString::fromLatin1(name)), name);
        QCOMPARE(window->chkGrid->toolTip(), QStringLiteral("显示网格"));
        QCOMPARE(window->chkOnTop->toolTip(), QStringLiteral("置顶"));
        QVERIFY(!window->picZoom->accessibleName().isEmpty());
    }

    // Only the desktop can keep a native Wayland window on top: there the toggle is off, cannot be used, and
    // says why. Where the program's window is an X window, the window manager honours the request.
    void onTopWhereTheWindowMayAsk_data() {
        QTest::addColumn<std::optional<SessionKind>>("session"); // none: the kind is unknown
        QTest::addColumn<bool>("mayAsk");
        QTest::newRow("X11") << std::optional(SessionKind::X11) << true;
        QTest::newRow("XWayland") << std::optional(SessionKind::XWayland) << true;
        // An unknown session is treated like X: the window may ask to stay on top.
        QTest::newRow("unknown") << std::optional<SessionKind>() << true;
        QTest::newRow("native Wayland") << std::optional(SessionKind::Wayland) << false;
    }
    void onTopWhereTheWindowMayAsk() {
        QFETCH(std::optional<SessionKind>, session);
        QFETCH(bool, mayAsk);
        // The session is read when the window opens, so the window is unloaded first and reopened
        // after the fake is set.
        QVERIFY(f->form->unload());
        // Without a kind, the fixture's default session info stays in place, which the row counts
        // as unknown.
        if (session)
            f->fake.services.os.session = std::make_shared<FakeSessionInfo>(*session);
        openWindow();
        QCOMPARE(window->chkOnTop->isEnabled(), mayAsk);
        QCOMPARE(window->chkOnTop->isChecked(), mayAsk);
        QCOMPARE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), mayAsk);
        // Only where the toggle is disabled does its tooltip begin with the explanation.
        QCOMPARE(window->chkOnTop->toolTip().startsWith(QStringLiteral("此桌面不让程序自行置顶")), !mayAsk);
    }

    // The toggles, pictures only, still show plainly which of them has the keyboard.
    void togglesShowTheFocus() {
        // The window must be active before a child can hold keyboard focus for the grab.
        QVERIFY(activated(window));
        for (QToolButton* toggle : {window->chkGrid, window->chkOnTop}) {
            // Focus moves off the toggle first, so the first grab shows it without the focus mark.
            window->txtZoom->setFocus(Qt::TabFocusReason);
            const QImage plain = toggle->grab().toImage();
            toggle->setFocus(Qt::TabFocusReason);
            // The difference between the two grabs must reach a contrast of at least 3.
            const double shown = focusMarkContrast(plain, toggle->grab().toImage());
            QVERIFY2(shown >= 3,
                     qPrintable(toggle->objectName() + QLatin1Char(' ') + QString::number(shown)));
        }
    }

    // Changes to the grid, zoom and on-top settings are all forgotten on reopening.
    void everyOpeningStartsAfresh() {
        window->chkGrid->click();
        typeZoom(QStringLiteral("500"));
        window->chkOnTop->click();
        QVERIFY(f->form->unload());
        openWindow();
        QCOMPARE(window->txtZoom->text(), QStringLiteral("200%"));
        QVERIFY(!window->chkGrid->isChecked());
        QVERIFY(window->chkOnTop->isChecked());
    }

    // At 500 x 400, the two toggles sit side by side at the left and the box sits at the right
    // edge, one pixel above the top. The bar fills the space between them: 500 minus the box width
    // minus two toggle widths. The view takes everything below the bar.
    void layout() {
        window->resize(500, 400);
        QCOMPARE(window->chkGrid->pos(), QPoint(0, 0));
        QCOMPARE(window->chkOnTop->x(), window->chkGrid->width());
        QCOMPARE(window->hsbZoom->geometry(),
                 QRect(window->chkGrid->width() * 2, 0,
                       500 - window->txtZoom->width() - 2 * window->chkGrid->width(),
                       window->hsbZoom->height()));
        QCOMPARE(window->txtZoom->pos(), QPoint(500 - window->txtZoom->width(), -1));
        QCOMPARE(window->picZoom->geometry(),
                 QRect(0, window->hsbZoom->height(), 500, 400 - window->hsbZoom->height()));
    }

    // 1680 twips at 15 twips per pixel is 112 pixels, the smallest frame width and height.
    void cannotBecomeSmallerThan1680Twips() {
        window->resize(40, 300);
        QCOMPARE(window->frameGeometry().width(), 112);
        window->resize(300, 40);
        QCOMPARE(window->frameGeometry().height(), 112);
    }

    // At 200%, the 400 x 300 view shows 200 x 150 source pixels centred on the cursor: 500 - 100 =
    // 400 and 400 - 75 = 325. Each source pixel becomes a 2 x 2 block, checked up to the last one,
    // (199, 149), at view pixels 398..399 and 298..299.
    void passReadsOnlyTheSourceAreaAndStretchesIt() {
        window->MagnifyAt(QPoint(500, 400));
        const FakeScreenCapture::Rect read = f->fake.screenCapture->last;
        QCOMPARE(QRect(read.x, read.y, read.width, read.height), QRect(400, 325, 200, 150));
        QCOMPARE(window->PicTemp->size(), QSize(200, 150));
        for (const QPoint source : {QPoint(0, 0), QPoint(17, 33), QPoint(199, 149)})
            for (const QPoint within : {QPoint(0, 0), QPoint(1, 1)})
                QCOMPARE(viewPixel(2 * source.x() + within.x(), 2 * source.y() + within.y()),
                         screen(400 + source.x(), 325 + source.y()));
    }

    void extraColumnIsClippedAt300Percent() {
        typeZoom(QStringLiteral("300"));
        window->MagnifyAt(QPoint(500, 400));
        const FakeScreenCapture::Rect read = f->fake.screenCapture->last;
        // At 300% the view holds 133.3 source columns. 134 columns are read so that the partial
        // last column exists, and 300 / 3 = 100 rows. Centring gives 500 - 66 = 434 and 400 - 50 =
        // 350.
        QCOMPARE(QRect(read.x, read.y, read.width, read.height), QRect(434, 350, 134, 100));
        // Source column 133 starts at view column 399, the last one shown.
        QCOMPARE(viewPixel(399, 0), screen(434 + 133, 350));
    }

    void gridOnlyFrom300Percent_data() {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<bool>("grid");
        QTest::newRow("250%") << "250" << false;
        QTest::newRow("300%") << "300" << true;
        QTest::newRow("1000%") << "1000" << true;
    }
    void gridOnlyFrom300Percent() {
        QFETCH(QString, zoom);
        QFETCH(bool, grid);
        window->chkGrid->click();
        // Clicking the grid sets lastCursorX to -100, which no cursor matches, so the next tick
        // counts the cursor as moved and redraws.
        QCOMPARE(f->form->state.lastCursorX, -100);
        typeZoom(zoom);
        window->MagnifyAt(QPoint(500, 400));
        const QRgb dark = qRgb(128, 128, 128), light = qRgb(192, 192, 192);
        // Column 0 and row 0 carry the checkerboard: dark where x + y is even.
        QCOMPARE(viewPixel(0, 0) == dark, grid);
        QCOMPARE(viewPixel(0, 1) == light, grid);
        QCOMPARE(viewPixel(5, 0) == light, grid);
        if (zoom == QLatin1String("300")) {
            // At 300% view column 3 lies on a grid line. Since 3 + 10 is odd, that pixel takes the
            // light colour.
            QCOMPARE(viewPixel(3, 10), (3 + 10) % 2 ? light : dark);
            // Column 1 lies between lines and shows the screen: view row 10 divided by 3 gives
            // source row 3.
            QCOMPARE(viewPixel(1, 10), screen(434, 350 + 3)); // view row 10 shows source row 3
        }
    }

    void zoomBoxValues_data() {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("bar");
        // Values above 1000 are clamped to 1000, and empty or zero text goes to the minimum of 25.
        // A fraction is rounded, so 150.7 becomes 151.
        QTest::newRow("above the maximum") << "5000" << "1000%" << 1000;
        QTest::newRow("empty") << "" << "25%" << 25;
        QTest::newRow("zero") << "0" << "25%" << 25;
        QTest::newRow("inside") << "150" << "150%" << 150;
        QTest::newRow("pasted fraction") << "150.7" << "151%" << 151;
        // clang-format on
    }
    void zoomBoxValues() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, bar);
        typeZoom(typed);
        QCOMPARE(window->txtZoom->text(), shown);
        QCOMPARE(window->hsbZoom->value(), bar);
        QCOMPARE(f->form->state.zoomFactor, bar / 100.0f);
    }

    void scrollBarDrivesTheBox() {
        f->form->state.lastCursorX = 500;
        window->hsbZoom->setValue(375);
        QCOMPARE(window->txtZoom->text(), QStringLiteral("375%"));
        QCOMPARE(f->form->state.zoomFactor, 3.75f);
        // Moving the bar also sets lastCursorX to -100, so the new zoom is drawn on the next tick.
        QCOMPARE(f->form->state.lastCursorX, -100);
    }

    void gettingFocusLeavesTheNumberSelected() {
        window->txtZoomGotFocus();
        // On focus the % sign is dropped and the bare number is selected, ready to be typed over.
        QCOMPARE(window->txtZoom->text(), QStringLiteral("200"));
        QCOMPARE(window->txtZoom->selectedText(), QStringLiteral("200"));
    }

    void keyFilter() {
        window->txtZoom->setText(QString());
        // Only digits get through the filter, so "1a%.-5" leaves "15", while Backspace still
        // edits.
        QTest::keyClicks(window->txtZoom, QStringLiteral("1a%.-5"));
        QCOMPARE(window->txtZoom->text(), QStringLiteral("15"));
        QTest::keyClick(window->txtZoom, Qt::Key_Backspace);
        QCOMPARE(window->txtZoom->text(), QStringLiteral("1"));
    }

    void enterAppliesAndSelectsForTypingOver() {
        window->txtZoom->setText(QStringLiteral("450"));
        // Enter applies the value as losing focus would, but leaves the number without % and
        // selected.
        QTest::keyClick(window->txtZoom, Qt::Key_Return);
        QCOMPARE(window->hsbZoom->value(), 450);
        QCOMPARE(f->form->state.zoomFactor, 4.5f);
        QCOMPARE(window->txtZoom->text(), QStringLiteral("450"));
        QCOMPARE(window->txtZoom->selectedText(), QStringLiteral("450"));
    }

    // When a tick redraws is the logic's rule (tst_magnifier_logic): the tick hands it the cursor and its own
    // interval, and captures exactly when it answers yes.
    void zoomTickCapturesWhenTheRuleSays() {
        FakeScreenCapture& screen = *f->fake.screenCapture;
        // The copy lets the logic's rule run in step with the window. Both advance msSinceRedraw
        // by the same interval on each tick, which is why the two are compared after every tick.
        MagnifierState rule = f->form->state;
        QString answers;
        for (const QPoint cursor :
             {QPoint(500, 400), QPoint(500, 400), QPoint(500, 400), QPoint(500, 400), QPoint(501, 400)}) {
            screen.cursorX = cursor.x();
            screen.cursorY = cursor.y();
            const int captures = screen.captures;
            const bool due = zoomTickRedraws(rule, cursor, window->tmrZoom->interval());
            window->tmrZoomTimer();
            QCOMPARE(screen.captures - captures, due ? 1 : 0);
            QCOMPARE(f->form->state.msSinceRedraw, rule.msSinceRedraw);
            answers += due ? u'R' : u'.';
        }
        QVERIFY2(answers.contains(u'R') && answers.contains(u'.'), qPrintable(answers)); // both were met
    }

    void captionAndViewFollowTheCursor() {
        FakeScreenCapture& screen = *f->fake.screenCapture;
        for (const QPoint cursor : {QPoint(500, 400), QPoint(500, 400), QPoint(720, 333), QPoint(30, 1300)}) {
            screen.cursorX = cursor.x();
            screen.cursorY = cursor.y();
            window->Timer1Timer();
            QCOMPARE(window->windowTitle(), captionText(cursor));
            // The cursor is compared with the last drawn position before the zoom tick updates it.
            const bool moved = cursor != QPoint(f->form->state.lastCursorX, f->form->state.lastCursorY);
            const int captures = screen.captures;
            f->form->state.msSinceRedraw = 0; // the 250 ms rule stays out of it
            window->tmrZoomTimer();
            QCOMPARE(screen.captures - captures, moved ? 1 : 0);
            // The capture area is cursor - (100, 75) even at the screen edge. (30, 1300) gives x =
            // -70, so the area is not clamped.
            QCOMPARE(QRect(screen.last.x, screen.last.y, screen.last.width, screen.last.height),
                     QRect(cursor - QPoint(100, 75), QSize(200, 150)));
            QCOMPARE(viewPixel(0, 0), FakeScreenCapture::screenPixel(cursor.x() - 100, cursor.y() - 75));
        }
    }

    void unchangedScreenIsNotDrawnAgain() {
        window->MagnifyAt(QPoint(500, 400));
        const QRgb mark = qRgb(255, 0, 0);
        // The view is painted red, so any redraw would show.
        window->picZoom->image().fill(mark);
        window->MagnifyAt(QPoint(500, 400));
        QCOMPARE(viewPixel(0, 0), mark); // the same capture: the view was left as it was
        // The tint XORs every captured pixel, so the capture now differs and the view is redrawn.
        f->fake.screenCapture->tint = 0x10;
        window->MagnifyAt(QPoint(500, 400));
        QCOMPARE(viewPixel(0, 0), screen(400, 325) ^ 0x10);
        // A change of grid and zoom redraws the view even though the tint, and so the screen, is
        // unchanged.
        window->picZoom->image().fill(mark);
        window->chkGrid->click();
        typeZoom(QStringLiteral("300"));
        window->MagnifyAt(QPoint(500, 400));
        QCOMPARE(viewPixel(1, 1), screen(434, 350) ^ 0x10);
    }

    void pointerIsWatchedWhileTheWindowShows() {
        QVERIFY(f->fake.screenCapture->watched);
        // A question of the desktop about sharing the screen stands over this window.
        QVERIFY(f->fake.screenCapture->parentToldBeforeWatching);
        // The parent id handed over is this window's native id, given before watching starts.
        QCOMPARE(f->fake.screenCapture->parentWindow, std::uint64_t(window->winId()));
        window->showMinimized();
        QVERIFY(f->fake.screenCapture->watched); // the caption goes on
        // Hiding stops the pointer watch and showing starts it again. Unloading stops it for good.
        QVERIFY(f->form->hide());
        QVERIFY(!f->fake.screenCapture->watched);
        QVERIFY(f->form->showModeless());
        QVERIFY(f->fake.screenCapture->watched);
        QVERIFY(f->form->unload());
        QVERIFY(!f->fake.screenCapture->watched);
    }

    void nothingWhileMinimised() {
        window->showMinimized();
        // The capture count is zeroed and the cursor moved, so any capture while minimised would
        // show here.
        f->fake.screenCapture->captures = 0;
        f->fake.screenCapture->cursorX = 900;
        window->tmrZoomTimer();
        QCOMPARE(f->fake.screenCapture->captures, 0);
        // The caption keeps ticking.
        window->Timer1Timer();
        QCOMPARE(window->windowTitle(), QStringLiteral("坐标值（850,350）   青禾软件"));
    }

    void timersStopWhileHidden() {
        QVERIFY(f->form->hide());
        QVERIFY(!window->tmrZoom->isActive());
        QVERIFY(!window->Timer1->isActive());
        QVERIFY(f->form->showModeless());
        QVERIFY(window->tmrZoom->isActive());
        QVERIFY(window->Timer1->isActive());
    }

    void captionTimerRestsOnlyWhereNewsWakesIt_data() {
        QTest::addColumn<bool>("news");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<bool>("rests");
        // The caption timer stops only when a news pipe exists and the pointer has settled.
        QTest::newRow("nothing tells of motion") << false << true << false;
        QTest::newRow("news still unread") << true << false << false;
        QTest::newRow("still, news would tell") << true << true << true;
    }
    void captionTimerRestsOnlyWhereNewsWakesIt() {
        QFETCH(bool, news);
        QFETCH(bool, settled);
        QFETCH(bool, rests);
        if (news)
            QVERIFY(f->fake.screenCapture->newsPipe());
        f->fake.screenCapture->settled = settled;
        window->Timer1Timer(); // writes the caption
        window->Timer1Timer(); // nothing changed
        // A resting timer keeps its 10 ms interval for when it is started again.
        QCOMPARE(window->Timer1->isActive(), !rests);
        QCOMPARE(window->Timer1->interval(), 10);
    }

    void restingCaptionWakesOnMotionAndWarps() {
#ifdef Q_OS_WIN
        QSKIP("Windows has no pointer news on a descriptor (its capture gives none): the caption asks every "
              "tick");
#endif
        FakeScreenCapture& screen = *f->fake.screenCapture;
        QVERIFY(screen.newsPipe());
        screen.settled = true;
        window->Timer1Timer();
        window->Timer1Timer();
        QVERIFY(!window->Timer1->isActive());
        // A pointing device moves: news arrives on the connection.
        screen.cursorX = 600;
        // News on the pipe restarts the caption timer. readNews drains it, after which the caption
        // updates and the timer rests again.
        screen.tell();
        QTRY_VERIFY(window->Timer1->isActive());
        screen.readNews();
        QTRY_COMPARE(window->windowTitle(), captionText(QPoint(600, 400)));
        QTRY_VERIFY(!window->Timer1->isActive());
        // A warp sends no news; the zoom tick sees the new position.
        screen.cursorX = 700;
        // A warp sends no news, but the zoom tick sees the new position and restarts the caption
        // timer.
        window->tmrZoomTimer();
        QVERIFY(window->Timer1->isActive());
        QTRY_COMPARE(window->windowTitle(), captionText(QPoint(700, 400)));
        QTRY_VERIFY(!window->Timer1->isActive());
        // Hidden, news wakes nothing; shown again, the caption ticks.
        QVERIFY(f->form->hide());
        // While the window is hidden, news starts nothing. The news is drained before showing, and
        // showing starts the timer anyway.
        screen.tell();
        QTest::qWait(30);
        QVERIFY(!window->Timer1->isActive());
        screen.readNews();
        QVERIFY(f->form->showModeless());
        QVERIFY(window->Timer1->isActive());
    }

    void captionFollowsTheCursor() {
        // Before any caption tick, the window has its plain title.
        QCOMPARE(window->windowTitle(), QStringLiteral("青禾屏幕放大镜"));
        f->fake.screenCapture->cursorX = 1600;
        f->fake.screenCapture->cursorY = 30;
        window->Timer1Timer();
        QCOMPARE(window->windowTitle(), QStringLiteral("坐标值（680,0）   青禾软件"));
    }

    void onTopToggles() {
        // Changing window flags hides a Qt window, so the toggle must show it again.
        window->chkOnTop->click();
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->isVisible());
        window->chkOnTop->click();
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void failedCaptureClearsTheView() {
        window->MagnifyAt(QPoint(500, 400));
        // With working false the capture fails, and the whole view is cleared to the palette's
        // window colour.
        f->fake.screenCapture->working = false;
        window->MagnifyAt(QPoint(500, 400));
        const QRgb background = window->picZoom->palette().color(QPalette::Window).rgb();
        QCOMPARE(viewPixel(0, 0), background);
        QCOMPARE(viewPixel(399, 299), background);
        window->tmrZoomTimer(); // no cursor position: the tick does nothing
        window->Timer1Timer();
    }

    void worksWithoutAScreenService() {
        // With no capture service, the ticks and MagnifyAt still run, and the caption shows 0,0.
        f->fake.services.os.screenCapture = nullptr;
        window->tmrZoomTimer();
        window->Timer1Timer();
        window->MagnifyAt(QPoint(1, 1));
        QCOMPARE(window->windowTitle(), QStringLiteral("坐标值（0,0）   青禾软件"));
    }

    // Where the desktop's capture cannot give the screen, the view says why, whole, and the caption shows no
    // pointer; once it can, the screen shows again.
    void captureStates_data() {
        QTest::addColumn<CaptureState>("state");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("waiting")         << CaptureState::Waiting << "正在等待桌面允许读取屏幕…";
        QTest::newRow("no portal")       << CaptureState::Missing
                                         << "桌面未提供屏幕共享，无法放大：请安装 xdg-desktop-portal 和适合本桌面的后端，再重新打开";
        QTest::newRow("declined")        << CaptureState::Declined << "未获准读取屏幕：关闭放大镜再打开，可重新选择允许";
        QTest::newRow("stream broke")    << CaptureState::Failed << "桌面未能提供屏幕画面：请关闭放大镜后重新打开";
        QTest::newRow("pointer unknown") << CaptureState::PointerUnknown
                                         << "此桌面不告知指针位置，无法跟随：请在 X11 会话中使用放大镜";
        // clang-format on
    }
    void captureStates() {
        QFETCH(CaptureState, state);
        QFETCH(QString, message);
        FakeScreenCapture& screen = *f->fake.screenCapture;
        window->Timer1Timer();
        QCOMPARE(window->windowTitle(), captionText(QPoint(500, 400)));
        screen.captureState = state;
        // The count is zeroed and the cursor moved, so the test can show that no capture runs in
        // these states and the caption falls back to the plain title.
        screen.captures = 0;
        screen.cursorX = 600;
        window->tmrZoomTimer();
        window->Timer1Timer();
        QCOMPARE(screen.captures, 0);
        QCOMPARE(window->picZoom->accessibleDescription(), message);
        QCOMPARE(window->windowTitle(), QStringLiteral("青禾屏幕放大镜"));
        // The line is drawn in the view: text over the background, not a black picture.
        const QImage& view = window->picZoom->image();
        const QRgb background = window->picZoom->palette().color(QPalette::Window).rgb();
        int written = 0, black = 0;
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x) {
                // Over 50 changed pixels means text was drawn. Under 5% dark pixels means the view
                // is not a black picture.
                written += view.pixel(x, y) != background;
                black += qGray(view.pixel(x, y)) < 32;
            }
        QVERIFY(written > 50);
        QVERIFY(black < view.width() * view.height() / 20);
        // Across the middle, and nothing of it cut off in the window's view.
        QCOMPARE(view.pixel(200, 10), background);
        QCOMPARE(view.pixel(200, 290), background);
        // With a 16-pixel margin and up to 3 lines, the last line may end in an ellipsis only when
        // the message itself does, as the waiting message does.
        const QStringList lines = captureMessageLines(message, window->picZoom->font(), view.width() - 16, 3);
        QVERIFY2(!lines.last().endsWith(QChar(0x2026)) || message.endsWith(QChar(0x2026)),
                 qPrintable(lines.join(QLatin1Char('|'))));

        // Once ready, one capture runs at the cursor (600, 400), whose source area starts at (500,
        // 325).
        screen.captureState = CaptureState::Ready;
        window->tmrZoomTimer();
        window->Timer1Timer();
        QCOMPARE(screen.captures, 1);
        QCOMPARE(viewPixel(0, 0), FakeScreenCapture::screenPixel(500, 325));
        QCOMPARE(window->picZoom->accessibleDescription(), QString());
        QCOMPARE(window->windowTitle(), captionText(QPoint(600, 400)));
    }

    // Once the screen can be read, the waiting line goes at once, even while the desktop has not yet told
    // where the pointer is (nothing of the screen to draw yet).
    void lineGoesWhenReadyBeforeThePointerIsKnown() {
        FakeScreenCapture& screen = *f->fake.screenCapture;
        // The waiting message is drawn first, so the test can show it is cleared once the state is
        // ready, even though the failed capture leaves nothing to draw.
        screen.captureState = CaptureState::Waiting;
        window->tmrZoomTimer();
        QVERIFY(!window->picZoom->accessibleDescription().isEmpty());
        screen.captureState = CaptureState::Ready;
        screen.working = false; // no pointer yet
        window->tmrZoomTimer();
        QCOMPARE(window->picZoom->accessibleDescription(), QString());
        const QImage& view = window->picZoom->image();
        const QRgb background = window->picZoom->palette().color(QPalette::Window).rgb();
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x)
                QCOMPARE(view.pixel(x, y), background);
    }

    // A message is broken between characters where it is too wide, and cut short only past the lines allowed.
    void longMessagesWrap_data() {
        // The message has 21 characters. At 40 character widths it fits on one line, and at 12 it
        // takes two lines (12 + 9). At 8 widths with only 2 lines allowed, it is cut with an
        // ellipsis, and with only 1 line allowed at 12 widths it is cut as well.
        QTest::addColumn<int>("widthInCharacters");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cutShort");
        QTest::newRow("fits") << 40 << 3 << 1 << false;
        QTest::newRow("two lines") << 12 << 3 << 2 << false;
        QTest::newRow("more than allowed") << 8 << 2 << 2 << true;
        QTest::newRow("one line allowed") << 12 << 1 << 1 << true;
    }
    void longMessagesWrap() {
        QFETCH(int, widthInCharacters);
        QFETCH(int, maxLines);
        QFETCH(int, lines);
        QFETCH(bool, cutShort);
        const QString message =
            QStringLiteral("桌面未能提供屏幕画面：请关闭放大镜后重新打开"); // 21 characters
        const QFont font = window->picZoom->font();
        const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("桌")) * widthInCharacters;
        const QStringList shown = captureMessageLines(message, font, width, maxLines);
        QCOMPARE(shown.size(), lines);
        for (const QString& line : shown)
            QVERIFY(QFontMetrics(font).horizontalAdvance(line) <= width);
        QCOMPARE(shown.last().endsWith(QChar(0x2026)), cutShort);
        if (!cutShort)
            QCOMPARE(shown.join(QString()), message);
    }

    void captureIsReleasedWhenTheWindowUnloads() {
        QVERIFY(f->form->hide());
        // Hiding keeps the capture. Unloading releases it exactly once.
        QCOMPARE(f->fake.screenCapture->releases, 0);
        QVERIFY(f->form->unload());
        QCOMPARE(f->fake.screenCapture->releases, 1);
    }
};

QTEST_MAIN(MagnifierWindowTest)
#include "tst_magnifier.moc"
