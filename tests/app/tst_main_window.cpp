/*
 * Drives the main window through a harness with faked system services and checks what the user
 * sees and can do: start-up, the clock, dragging, closing, page tabs, scrolling, keyboard use and
 * assistive access. Each test builds its own AppHarness, so fakes, files and loaded forms never
 * carry over from one test to the next. showMain loads and shows the window; showActive also waits
 * for activation when focus and keys matter. Controls are found by objectName through controlOf,
 * and positions are given in twips and turned into pixels by twipsRect and px. The drag test
 * expects 15 twips for each pixel.
 */
#include "tests/app/AppHarness.h"
#include "tests/fakes/Fetch.h"
#include "tests/fakes/FocusMarkCheck.h"
#include "tests/fakes/WindowControls.h"

#include "platform/ui/LineControl.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace {
// Compares only red, green and blue, each within 4 levels, so small smoothing or JPEG differences
// still match; alpha is ignored.
bool nearColour(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) <= 4 && qAbs(a.green() - b.green()) <= 4 && qAbs(a.blue() - b.blue()) <= 4;
}

// Returns the names of the five page frames that are visible now, in tab order. A correct window
// yields exactly one entry.
QStringList visiblePages(QWidget* window) {
    QStringList shown;
    for (const char* name : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame7"})
        if (controlOf<QFrame>(window, name)->isVisible())
            shown << QString::fromLatin1(name);
    return shown;
}

// Focus and keys reach the window as they do when a person uses it: shown, drawn and active.
MainWindow* showActive(AppHarness& app) {
    MainWindow* window = app.showMain();
    // Only a warning, not a failure: a window manager that refuses activation still lets the test
    // run, and a later focus check then fails.
    if (!activated(window))
        qWarning("the main window did not become active");
    return window;
}

// qFatal stops the whole test run, not just the current test, so a control with no accessible
// interface is never silently skipped.
QAccessibleInterface* accessibleOf(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        qFatal("%s has no accessible interface", qPrintable(widget->objectName()));
    return accessible;
}

// The page tabs assistive tools report as selected.
QStringList selectedTabs(QWidget* window) {
    QStringList selected;
    for (const char* name : {"Image1", "Image2", "Image3", "Image4", "Image7"})
        if (accessibleOf(controlOf<PictureBox>(window, name))->state().selected)
            selected << QString::fromLatin1(name);
    return selected;
}

// Where Tab goes from the focused control, round the window once, by objectName (a control without one
// by its accessible name).
QStringList tabRound(QWidget* window, const std::function<void(QWidget*)>& check) {
    // Runs check on each focused widget before recording it, then presses Tab and follows the
    // window's new focus widget. The round ends when focus comes back to the starting widget or is
    // lost, when 200 stops have been recorded, or when a check has failed. The cap keeps a focus
    // chain that never returns to the start from looping for ever.
    QStringList round;
    QWidget* start = window->focusWidget();
    QWidget* focused = start;
    do {
        check(focused);
        // An unnamed control is listed by its accessible name, which also makes a failure message
        // readable.
        round << (focused->objectName().isEmpty() ? accessibleOf(focused)->text(QAccessible::Name)
                                                  : focused->objectName());
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = window->focusWidget();
    } while (focused && focused != start && round.size() < 200 && !QTest::currentTestFailed());
    return round;
}

// A machine whose computer-system block reads, so the start-up detection succeeds and leaves its hidden
// worker window loaded.
void giveAComputerSystem(AppHarness& app) {
    // Fills the fake management service's computer-system class with one instance, so the
    // detection at start-up finds data and keeps its hidden form loaded.
    app.fakes.management->classes["Win32_ComputerSystem"] = {computerSystemInstance("4184231936")};
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // The old-version file written into the data folder must be gone once the window is shown;
    // start-up removes it.
    void startUpPreparesTheWindow() {
        AppHarness app;
        app.fakes.writeData(QStringLiteral("\\青禾工具箱1.13.exe"), "old");
        // Read before any event runs: on a slow machine the clock's first tick may come before the drawing.
        QVERIFY(app.mainForm().showModeless());
        // showModeless has run no events yet, so the clock label must still carry its placeholder
        // caption rather than a time.
        QCOMPARE(controlOf<QLabel>(app.mainForm().widget(), "Label3")->text(), QStringLiteral("时间读取中"));
        MainWindow* window = app.showMain();
        QCOMPARE(window->size(), QSize(618, 487));
        QCOMPARE(window->windowTitle(), QStringLiteral("青禾工具箱"));
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(controlOf<QLineEdit>(window, "Text1")->text(), QStringLiteral("1680"));
        // Text1 holds the page top in twips: 1680 twips is 112 pixels below the window's top, and
        // the 9240 by 5280 twips page is 616 by 352 pixels.
        QCOMPARE(window->pageRectTwips(), QRect(0, 1680, 9240, 5280));
        QCOMPARE(visiblePages(window), QStringList{QStringLiteral("Frame1")});
        QCOMPARE(controlOf<QFrame>(window, "Frame1")->geometry(), twipsRect(0, 1680, 9240, 5280));
        QCOMPARE(controlOf<QLabel>(window, "Label44")->text(), QStringLiteral("2026-12-13"));
        QVERIFY(!QFile::exists(app.fakes.dataPath(QStringLiteral("\\青禾工具箱1.13.exe"))));
        // The shape mask exists, leaves out the top-left corner and keeps (309, 243), the middle
        // of the 618 by 487 window.
        QVERIFY(!window->mask().isEmpty());
        QVERIFY(!window->mask().contains(QPoint(0, 0))); // the rounded corner is cut off
        QVERIFY(window->mask().contains(QPoint(309, 243)));
        QVERIFY(app.fakes.messages->shown.isEmpty());
    }

    void startUpSurvivesAMissingDataFolder() {
        // Passing false builds the harness with no data folder; start-up must still give the
        // designed size and first page, and show no message box.
        AppHarness app(false); // no background, no skin, no report
        MainWindow* window = app.showMain();
        QCOMPARE(window->size(), QSize(618, 487));
        QCOMPARE(visiblePages(window), QStringList{QStringLiteral("Frame1")});
        QVERIFY(app.fakes.messages->shown.isEmpty());
    }

    // Qt decodes a cut-off JPEG without an error, its missing part grey: the built-in picture is shown.
    void aCutOffBackgroundGivesWayToTheBuiltInOne() {
        AppHarness app;
        const QString picture = QStringLiteral("\\system\\pifu\\zhujiemian\\1.jpg");
        QFile installed(app.fakes.dataPath(picture));
        QVERIFY(installed.open(QIODevice::ReadOnly));
        const QByteArray whole = installed.readAll();
        installed.close();
        // Keeps only the first half of the installed picture, so the bottom of the decoded image
        // is the grey filler Qt adds.
        const QByteArray cut = whole.left(whole.size() / 2);
        app.fakes.writeData(picture, cut);
        MainWindow* window = app.showMain();

        const QPoint bottom(300, 470); // the window's own surface, in the half the cut file lacks
        // The sample point must be on the window itself, not a child, or the grab would show the
        // child's pixels instead of the background.
        QVERIFY(!window->childAt(bottom));
        // Scales a picture to the window's size the way a background is stretched, then reads the
        // colour at the sample point.
        auto at = [&](const QImage& image) {
            return image.scaled(window->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .pixelColor(bottom);
        };
        const QColor builtIn = at(QImage(QStringLiteral(":/art/background-fallback.jpg")));
        const QColor grey = at(QImage::fromData(cut));
        // Guards the test itself: if the grey and the built-in picture matched there, the final
        // check could not tell which one is drawn.
        QVERIFY(!nearColour(grey, builtIn)); // the cut file would show something else there
        const QColor shown = window->grab().toImage().pixelColor(bottom);
        QVERIFY2(nearColour(shown, builtIn), qPrintable(shown.name() + QStringLiteral(" ") + builtIn.name()));
    }

    void readOnlyOldVersionStaysAndStartUpGoesOn() {
        AppHarness app;
        const QString folder = app.fakes.dataDir.path();
        app.fakes.writeData(QStringLiteral("\\青禾工具箱1.13.exe"), "old");
        // Makes the data folder read-only, so deleting the old version fails and start-up must go
        // on regardless.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        MainWindow* window = app.showMain();
        // A process running as root deletes the file despite the permissions; in that case there
        // is nothing to assert about the file.
        const bool rootIgnoresPermissions =
            QFile::exists(folder + QStringLiteral("/青禾工具箱1.13.exe")) == false;
        // Write access is restored before any check, so a failing QVERIFY still leaves the
        // temporary folder removable.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!rootIgnoresPermissions)
            QVERIFY(QFile::exists(folder + QStringLiteral("/青禾工具箱1.13.exe")));
        // The date label shows start-up reached its end after the failed delete.
        QCOMPARE(controlOf<QLabel>(window, "Label44")->text(), QStringLiteral("2026-12-13"));
    }

    void clockShowsTheTimeOrItsFailure_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("shown");
        QTest::newRow("morning") << QDateTime(QDate(2026, 1, 2), QTime(9, 5, 3)) << "09:05:03";
        QTest::newRow("evening") << QDateTime(QDate(2026, 1, 2), QTime(21, 5, 3)) << "21:05:03";
        QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 2), QTime(0, 0, 0)) << "00:00:00";
        // An invalid QDateTime stands for a clock that cannot be read; the label must then show
        // the failure text instead of a time.
        QTest::newRow("unreadable") << QDateTime() << "时间获取失败";
    }
    void clockShowsTheTimeOrItsFailure() {
        QFETCH(QDateTime, now);
        QFETCH(QString, shown);
        AppHarness app;
        MainWindow* window = app.showMain();
        // The fake clock is set after showing, and the timer slot is called directly, so no real
        // timer tick is awaited and no earlier tick can overwrite the result.
        app.fakes.clock->current = now;
        window->Timer1Timer();
        QCOMPARE(controlOf<QLabel>(window, "Label3")->text(), shown);
    }

    void clockClickOpensDateAndTimeSettings() {
        AppHarness app;
        MainWindow* window = app.showMain();
        // Start-up may run commands of its own; clearing the record leaves only what the click
        // causes.
        app.fakes.commands->calls.clear();
        QTest::mouseClick(controlOf<QLabel>(window, "Label3"), Qt::LeftButton);
        QCOMPARE(app.fakes.commands->calls.size(), size_t(1));
        QCOMPARE(app.fakes.commands->calls[0].commandLine,
                 std::string("rundll32.exe shell32.dll,Control_RunDLL timedate.cpl"));
    }

    void glyphColoursFollowThePointer() {
        AppHarness app;
        MainWindow* window = app.showMain();
        // Line4 is the minimise glyph's dash, Line14 and Line24 the two strokes of the close
        // cross.
        auto dash = [&] { return controlOf<LineControl>(window, "Line4")->borderColor(); };
        auto cross = [&] {
            const QColor first = controlOf<LineControl>(window, "Line14")->borderColor();
            // Returns an invalid colour when the two strokes differ, so a half-coloured cross
            // fails every comparison.
            return first == controlOf<LineControl>(window, "Line24")->borderColor() ? first : QColor();
        };
        // QTest moves the system's pointer; where the system reports it later (Windows), the colours follow
        // only once its news has come.
        QTest::mouseMove(controlOf<PictureBox>(window, "Image17"), QPoint(5, 5));
        // QTRY_COMPARE waits because on some platforms the pointer's position is reported later
        // than the move.
        QTRY_COMPARE(cross(), QColor(255, 0, 0));
        QCOMPARE(dash(), QColor(255, 255, 255));
        QTest::mouseMove(controlOf<PictureBox>(window, "Image8"), QPoint(5, 5));
        QTRY_COMPARE(dash(), QColor(0, 179, 255));
        QCOMPARE(cross(), QColor(255, 255, 255));
        // Onto a child control: the glyph stays coloured.
        QTest::mouseMove(controlOf<QListWidget>(window, "List1"), QPoint(5, 5));
        // Nothing is expected to change here, so there is no condition to wait for; the short wait
        // gives a wrong change time to happen.
        QTest::qWait(50);
        QCOMPARE(dash(), QColor(0, 179, 255));
        // Onto the window's own surface: both white again.
        QTest::mouseMove(window, QPoint(300, 470));
        QTRY_COMPARE(dash(), QColor(255, 255, 255));
    }

    void onlyTheLeftButtonAloneDrags_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("moves");
        // Only the left button alone moves the window; right, or left together with right, leaves
        // it where it was.
        QTest::newRow("left") << int(Qt::LeftButton) << true;
        QTest::newRow("right") << int(Qt::RightButton) << false;
        QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << false;
    }
    void onlyTheLeftButtonAloneDrags() {
        QFETCH(int, buttons);
        QFETCH(bool, moves);
        // Only the moving row is skipped on Windows, where the system drags the window itself; the
        // rows that must not move still run.
        if (moves && QGuiApplication::platformName() == QLatin1String("windows"))
            QSKIP("Windows moves the window itself, following the real pointer (the end-to-end suite drags "
                  "it)");
        AppHarness app;
        MainWindow* window = app.showMain();
        window->move(100, 100);
        const QPoint surface(300, 474); // the status strip between the date and the left edge
        // Events are sent straight to the window, not through QTest, so the window's own handlers
        // see exactly these buttons and positions.
        QMouseEvent press(QEvent::MouseButtonPress, surface, window->mapToGlobal(surface), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        // The press point is stored in twips: pixel 300 becomes 300 * 15 = 4500.
        QCOMPARE(app.mainForm().state.dragX, 300 * 15);
        QCOMPARE(app.mainForm().state.dragY, 474 * 15);
        const QPoint to = surface + QPoint(40, 25);
        QMouseEvent drag(QEvent::MouseMove, to, window->mapToGlobal(to), Qt::NoButton,
                         Qt::MouseButtons(buttons), Qt::NoModifier);
        QCoreApplication::sendEvent(window, &drag);
        // The window started at (100, 100) and the pointer moved by (40, 25), so a drag ends at
        // (140, 125).
        QCOMPARE(window->pos(), moves ? QPoint(140, 125) : QPoint(100, 100));
    }

    void closeUnloadsChatMainAndDetectionOnly() {
        AppHarness app;
        giveAComputerSystem(app);
        MainWindow* window = app.showMain();
        Form* chat = app.forms.find(QStringLiteral("QQ聊天"));
        Form* detection = app.forms.find(QStringLiteral("检测"));
        QVERIFY(chat && chat->showModeless());
        QVERIFY(detection && detection->isLoaded()); // the start-up detection left it hidden
        // Three forms are loaded: the main window, the chat form just shown and the detection form
        // left hidden by start-up.
        QCOMPARE(app.forms.loadedCount(), 3);
        // Image17 is the close glyph; settle lets the unloading and the quit request finish before
        // counting.
        QTest::mouseClick(controlOf<PictureBox>(window, "Image17"), Qt::LeftButton);
        app.settle();
        QVERIFY(!chat->isLoaded());
        QVERIFY(!app.mainForm().isLoaded());
        QVERIFY(!detection->isLoaded());
        QCOMPARE(app.forms.loadedCount(), 0);
        QCOMPARE(app.forms.quitRequests, 1);
    }

    void closingTheWindowAnotherWayEndsTheHiddenWindowsToo() {
        AppHarness app;
        giveAComputerSystem(app);
        MainWindow* window = app.showMain();
        QVERIFY(app.forms.find(QStringLiteral("检测"))->isLoaded()); // the start-up detection left it hidden
        // Closing through QWidget::close instead of the glyph must end the hidden detection form
        // too, and ask to quit once.
        window->close();
        app.settle();
        QCOMPARE(app.forms.loadedCount(), 0);
        QCOMPARE(app.forms.quitRequests, 1);
    }

    void closeKeepsOtherWindowsAndTheProgramAlive() {
        AppHarness app;
        MainWindow* window = app.showMain();
        // Another visible form is open, so closing the main window must leave it loaded and must
        // not request a quit.
        Form* other = app.forms.find(QStringLiteral("关机"));
        QVERIFY(other && other->showModeless());
        QTest::mouseClick(controlOf<PictureBox>(window, "Image17"), Qt::LeftButton);
        app.settle();
        QVERIFY(!app.mainForm().isLoaded());
        QVERIFY(other->isLoaded());
        QCOMPARE(app.forms.quitRequests, 0);
    }

    void reloadRestoresControlsButKeepsWindowVariables() {
        AppHarness app;
        MainWindow* window = app.showMain();
        // The flag starts false so the click flips it to true; after a reload it must still be
        // true while the button caption returns to its designed text.
        app.mainForm().state.cdDoorOpen = false;
        controlOf<QPushButton>(window, "Command32")->click();
        QCOMPARE(controlOf<QPushButton>(window, "Command32")->text(), QStringLiteral("关闭光驱"));
        controlOf<QScrollBar>(window, "VScroll2")->setValue(2000);
        // The window is moved away, so the centring check below proves the reload places it again.
        window->move(0, 0); // dragged away
        app.mainForm().unload();
        app.settle();
        window = app.showMain();
        // A reloaded window is centred on the primary screen's available area, not where it was
        // left.
        QCOMPARE(window->geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
        QVERIFY(app.mainForm().state.cdDoorOpen);
        QCOMPARE(controlOf<QPushButton>(window, "Command32")->text(), QStringLiteral("打开光驱"));
        QCOMPARE(controlOf<QScrollBar>(window, "VScroll2")->value(), 0);
    }

    void tabsSwitchPages_data() {
        // clang-format off
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("page");
        QTest::newRow("main") << "Image1" << "Frame1";
        QTest::newRow("tools") << "Image2" << "Frame2";
        QTest::newRow("features") << "Image3" << "Frame3";
        QTest::newRow("links") << "Image4" << "Frame4";
        QTest::newRow("about") << "Image7" << "Frame7";
        // clang-format on
    }
    void tabsSwitchPages() {
        QFETCH(QString, tab);
        QFETCH(QString, page);
        AppHarness app;
        MainWindow* window = app.showMain();
        // controlOf takes a C string, so the fetched name is converted to Latin-1 first.
        QTest::mouseClick(controlOf<PictureBox>(window, tab.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(visiblePages(window), QStringList{page});
        // Each page occupies the same designed area under the title strip, whichever tab opened
        // it.
        QCOMPARE(controlOf<QFrame>(window, page.toLatin1().constData())->geometry(),
                 twipsRect(0, 1680, 9240, 5280));
    }

    // The page origin is the program's own state: the user cannot reach it, and a wrong one is refused.
    void pageOriginIsOutOfTheUsersReach_data() {
        // clang-format off
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QRect>("page");
        QTest::newRow("designed") << "1680" << "0" << QRect(0, 1680, 9240, 5280);
        // A valid origin moves the page: left 120 and top 1960 give a page 9240 - 120 = 9120 twips
        // wide, with its height unchanged at 5280.
        QTest::newRow("lower and to the right") << "1960" << "120" << QRect(120, 1960, 9120, 5280);
        // These rows must fall back to the designed origin: top 0 overlaps the title strip, left
        // -15 lies outside the window, and top 6960 (1680 + 5280) lies below the page area. An
        // empty field reads as 0 and falls back the same way.
        QTest::newRow("over the title strip") << "0" << "0" << QRect(0, 1680, 9240, 5280);
        QTest::newRow("empty reads as 0") << "" << "" << QRect(0, 1680, 9240, 5280);
        QTest::newRow("left of the window") << "1680" << "-15" << QRect(0, 1680, 9240, 5280);
        QTest::newRow("below the pages") << "6960" << "0" << QRect(0, 1680, 9240, 5280);
        // clang-format on
    }
    void pageOriginIsOutOfTheUsersReach() {
        QFETCH(QString, top);
        QFETCH(QString, left);
        QFETCH(QRect, page);
        AppHarness app;
        MainWindow* window = app.showMain();
        // Both origin fields must be read-only and unreachable by focus, so only code can change
        // them.
        for (const char* name : {"Text1", "Text2"}) {
            auto* field = controlOf<QLineEdit>(window, name);
            QCOMPARE(field->focusPolicy(), Qt::NoFocus);
            QVERIFY(field->isReadOnly());
        }
        controlOf<QLineEdit>(window, "Text1")->setText(top);
        controlOf<QLineEdit>(window, "Text2")->setText(left);
        // Opening Frame2 applies whatever the fields now hold.
        QTest::mouseClick(controlOf<PictureBox>(window, "Image2"), Qt::LeftButton);
        QCOMPARE(controlOf<QFrame>(window, "Frame2")->geometry(),
                 twipsRect(page.x(), page.y(), page.width(), page.height()));
    }

    void captionLabelsDoNothing() {
        AppHarness app;
        MainWindow* window = app.showMain();
        // Label7 is a caption; clicking it must leave the first page shown.
        QTest::mouseClick(controlOf<QLabel>(window, "Label7"), Qt::LeftButton);
        QCOMPARE(visiblePages(window), QStringList{QStringLiteral("Frame1")});
    }

    void scrollingPagesStopAtTheirMaximum_data() {
        // clang-format off
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("inner");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("smallChange");
        QTest::addColumn<int>("largeChange");
        QTest::addColumn<int>("innerHeight");
        QTest::newRow("system tools") << "Image2" << "VScroll2" << "Frame12" << 5400 << 500 << 4000 << 10815;
        QTest::newRow("features") << "Image3" << "VScroll3" << "Frame13" << 5420 << 200 << 4000 << 10095;
        QTest::newRow("links") << "Image4" << "VScroll4" << "Frame14" << 3400 << 200 << 6000 << 8175;
        // clang-format on
    }
    void scrollingPagesStopAtTheirMaximum() {
        QFETCH(QString, tab);
        QFETCH(QString, bar);
        QFETCH(QString, inner);
        QFETCH(int, maximum);
        QFETCH(int, smallChange);
        QFETCH(int, largeChange);
        QFETCH(int, innerHeight);
        AppHarness app;
        MainWindow* window = app.showMain();
        QTest::mouseClick(controlOf<PictureBox>(window, tab.toLatin1().constData()), Qt::LeftButton);
        auto* scroll = controlOf<QScrollBar>(window, bar.toLatin1().constData());
        QWidget* frame = controlOf<QWidget>(window, inner.toLatin1().constData());
        QCOMPARE(scroll->singleStep(), smallChange);
        QCOMPARE(scroll->pageStep(), largeChange);
        // Each bar stands along the page's right edge, 255 twips wide, and the scrolled frame
        // fills the rest: 9240 - 255 = 8985 twips.
        QCOMPARE(scroll->geometry(), twipsRect(9240 - 255, 0, 255, 5280));
        QCOMPARE(frame->width(), px(8985));
        QCOMPARE(frame->height(), px(innerHeight));
        // An oversized value is clamped to the bar's maximum, and the inner frame moves up by the
        // same number of twips.
        scroll->setValue(999999);
        QCOMPARE(scroll->value(), maximum);
        QCOMPARE(frame->y(), px(-maximum));
        // One small step back moves the frame down by smallChange; for the system tools row that
        // is 5400 - 500 = 4900 twips above the top.
        scroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(frame->y(), px(-(maximum - smallChange)));
    }

    void scrollPositionSurvivesAPageSwitch() {
        AppHarness app;
        MainWindow* window = app.showMain();
        QTest::mouseClick(controlOf<PictureBox>(window, "Image2"), Qt::LeftButton);
        // The scroll offset must survive switching to the first page and back.
        controlOf<QScrollBar>(window, "VScroll2")->setValue(2700);
        QTest::mouseClick(controlOf<PictureBox>(window, "Image1"), Qt::LeftButton);
        QTest::mouseClick(controlOf<PictureBox>(window, "Image2"), Qt::LeftButton);
        QCOMPARE(controlOf<QWidget>(window, "Frame12")->y(), px(-2700));
    }

    // The pages behind the first are built once the window has been drawn; a tab clicked sooner still opens
    // its page, in the stacking order the pages were designed in.
    void aTabClickedBeforeTheFirstDrawingOpensItsPage() {
        AppHarness app;
        // showModeless runs no events, so the window has not been drawn and the later pages are
        // not yet built when Image3 is clicked.
        app.mainForm().showModeless();
        MainWindow* window = app.mainForm().widget();
        QTest::mouseClick(controlOf<PictureBox>(window, "Image3"), Qt::LeftButton);
        QCOMPARE(visiblePages(window), QStringList{QStringLiteral("Frame3")});
        // children() lists widgets in stacking order from bottom to top, so comparing indices
        // checks which widget lies above which.
        QList<QWidget*> stacking;
        for (QObject* object : window->children())
            if (auto* widget = qobject_cast<QWidget*>(object))
                stacking << widget;
        // The pages must stack in their designed order, with the date label Label44 above all of
        // them so no page covers it.
        const QStringList order = {"Frame1", "Frame2", "Frame3", "Frame4", "Frame7", "Label44"};
        for (qsizetype i = 1; i < order.size(); ++i)
            QVERIFY2(stacking.indexOf(controlOf<QWidget>(window, qPrintable(order[i - 1]))) <
                         stacking.indexOf(controlOf<QWidget>(window, qPrintable(order[i]))),
                     qPrintable(order[i]));
    }

    // Pages other than the first draw their pictures and fit their captions when they are first opened.
    void anOpenedPageShowsItsPicturesAndFittedCaptions() {
        AppHarness app;
        MainWindow* window = app.showMain();
        QTest::mouseClick(controlOf<PictureBox>(window, "Image2"), Qt::LeftButton);
        auto* longCaption = controlOf<QPushButton>(window, "Command27");
        // The long caption must shrink below the window's font size until its text fits the button
        // with 10 pixels to spare.
        QVERIFY(longCaption->font().pointSizeF() < window->font().pointSizeF());
        QVERIFY(QFontMetrics(longCaption->font()).horizontalAdvance(longCaption->text()) <=
                longCaption->width() - 10);

        QTest::mouseClick(controlOf<PictureBox>(window, "Image7"), Qt::LeftButton);
        auto* logo = controlOf<PictureBox>(window, "Image22");
        QVERIFY(logo->isVisible());
        // The logo's picture must be scaled to the control's size, measured in device-independent
        // pixels so high-DPI screens compare the same.
        QCOMPARE(logo->pixmap().deviceIndependentSize().toSize(), logo->size());
    }

    // Without a mouse: every picture, glyph, link and the clock acts on Enter and Space, as its click does.
    void keysActLikeClicks_data() {
        QTest::addColumn<QString>("tab"); // the page the control is on, by its tab
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("effect");
        // clang-format off
        QTest::newRow("page tab, Enter") << "Image1" << "Image2" << int(Qt::Key_Return) << "page Frame2";
        QTest::newRow("page tab, Space") << "Image1" << "Image7" << int(Qt::Key_Space) << "page Frame7";
        QTest::newRow("page tab, keypad Enter") << "Image1" << "Image4" << int(Qt::Key_Enter) << "page Frame4";
        QTest::newRow("the shown page's tab") << "Image3" << "Image3" << int(Qt::Key_Space) << "page Frame3";
        QTest::newRow("encyclopedia") << "Image1" << "Image6" << int(Qt::Key_Space) << "window 电脑百科";
        QTest::newRow("clock") << "Image1" << "Label3" << int(Qt::Key_Return) << "command rundll32.exe shell32.dll,Control_RunDLL timedate.cpl";
        QTest::newRow("web directory link") << "Image4" << "hao123" << int(Qt::Key_Space) << "url";
        QTest::newRow("help the author") << "Image7" << "Label46" << int(Qt::Key_Return) << "url";
        QTest::newRow("a row's 打开, Enter") << "Image3" << "Command17" << int(Qt::Key_Return) << "window 关机";
        QTest::newRow("minimise") << "Image1" << "Image8" << int(Qt::Key_Space) << "minimised";
        QTest::newRow("close") << "Image1" << "Image17" << int(Qt::Key_Return) << "closed";
        // clang-format on
    }
    void keysActLikeClicks() {
        QFETCH(QString, control);
        QFETCH(QString, effect);
        AppHarness app;
        // showActive is needed because the keys go to the focused control, and focus only takes
        // effect in an active window.
        MainWindow* window = showActive(app);
        QTest::mouseClick(controlOf<PictureBox>(window, qPrintable(fetch<QString>("tab"))), Qt::LeftButton);
        QWidget* target = controlOf<QWidget>(window, qPrintable(control));
        // The control must be reachable with Tab, or pressing keys on it would not help someone
        // without a mouse.
        QVERIFY(target->focusPolicy() & Qt::TabFocus);
        target->setFocus(Qt::TabFocusReason);
        app.fakes.commands->calls.clear();
        QTest::keyClick(target, Qt::Key(fetch<int>("key")));
        app.settle();
        // section(' ', 1) keeps everything after the first space, so a command line with spaces
        // stays whole.
        const QString what = effect.section(QLatin1Char(' '), 0, 0);
        const QString which = effect.section(QLatin1Char(' '), 1);
        if (what == QLatin1String("page")) {
            QCOMPARE(visiblePages(window), QStringList{which});
            QCOMPARE(selectedTabs(window), QStringList{control});
            // Activating a tab by key must leave the focus on that tab, not move it into the page.
            QCOMPARE(window->focusWidget(), target);
        } else if (what == QLatin1String("window")) {
            QVERIFY(app.forms.find(which)->isLoaded());
        } else if (what == QLatin1String("command")) {
            QCOMPARE(app.fakes.commands->calls.size(), size_t(1));
            QCOMPARE(QString::fromStdString(app.fakes.commands->calls[0].commandLine), which);
        } else if (what == QLatin1String("url")) {
            QCOMPARE(app.fakes.urls->opened.size(), size_t(1));
        } else if (what == QLatin1String("minimised")) {
            QVERIFY(window->windowState() & Qt::WindowMinimized);
        } else {
            // Only the close row reaches this branch; the close glyph must unload the main form.
            QVERIFY(!app.mainForm().isLoaded());
        }
    }

    // Ctrl+Tab and Ctrl+PgDn go to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the one before, round the
    // five pages; the tab of the page shown is marked, for the eye and for assistive tools.
    void pageKeysGoRound_data() {
        QTest::addColumn<QString>("fromTab");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tab");
        // Both modifier sets are stored as int because the data columns are int.
        const int ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // clang-format off
        QTest::newRow("Ctrl+Tab") << "Image1" << int(Qt::Key_Tab) << ctrl << "Frame2" << "Image2";
        QTest::newRow("Ctrl+PgDn") << "Image4" << int(Qt::Key_PageDown) << ctrl << "Frame7" << "Image7";
        // The pages wrap round: Ctrl+Tab from the last tab, Image7, goes to the first, and
        // Ctrl+Shift+Tab from the first goes to the last.
        QTest::newRow("Ctrl+Tab from the last") << "Image7" << int(Qt::Key_Tab) << ctrl << "Frame1" << "Image1";
        // X11 turns Shift+Tab into Key_Backtab, so both key codes are covered.
        QTest::newRow("Ctrl+Shift+Tab (X11's Backtab)") << "Image1" << int(Qt::Key_Backtab) << ctrlShift << "Frame7" << "Image7";
        QTest::newRow("Ctrl+Shift+Tab") << "Image3" << int(Qt::Key_Tab) << ctrlShift << "Frame2" << "Image2";
        QTest::newRow("Ctrl+PgUp") << "Image2" << int(Qt::Key_PageUp) << ctrl << "Frame1" << "Image1";
        // clang-format on
    }
    void pageKeysGoRound() {
        QFETCH(QString, page);
        QFETCH(QString, tab);
        AppHarness app;
        MainWindow* window = showActive(app);
        QTest::mouseClick(controlOf<PictureBox>(window, qPrintable(fetch<QString>("fromTab"))),
                          Qt::LeftButton);
        // Sends the key to the window itself when no control has focus, so the page keys still
        // reach it.
        QWidget* focused = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(focused, Qt::Key(fetch<int>("key")), Qt::KeyboardModifiers(fetch<int>("modifiers")));
        QCOMPARE(visiblePages(window), QStringList{page});
        QCOMPARE(selectedTabs(window), QStringList{tab});
        // Besides the accessible state, the tab itself must report that it is the current one.
        QVERIFY(controlOf<PictureBox>(window, qPrintable(tab))->isCurrent());
    }

    // The focus never stays behind on a page that has gone: it goes to the tab of the page shown.
    void focusOnAPageThatGoesMovesToTheNewTab() {
        AppHarness app;
        MainWindow* window = showActive(app);
        // As the window opens, focus rests on the list of the first page.
        QCOMPARE(window->focusWidget(), controlOf<QWidget>(window, "List1")); // as the window opens
        // Ctrl+Tab hides the first page with the focused list, so focus must move to the new
        // page's tab, Image2.
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(window->focusWidget(), controlOf<QWidget>(window, "Image2"));
        QTest::keyClick(window->focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(window->focusWidget(), controlOf<QWidget>(window, "Image3"));
        // A control still shown keeps it.
        controlOf<QWidget>(window, "Label3")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(window->focusWidget(), controlOf<QWidget>(window, "Label3"));
    }

    // Tab goes round the title strip, the tabs, the page shown and the clock, and reaches nothing that
    // cannot be seen: a control of a scrolling page is scrolled into view as it takes the focus.
    void tabReachesOnlyWhatIsShown_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("pageControls"); // how many stops the page itself has
        QTest::newRow("main") << "Image1"
                              << "Frame1" << 7;
        QTest::newRow("system tools") << "Image2"
                                      << "Frame2" << 40;
        QTest::newRow("features") << "Image3"
                                  << "Frame3" << 9;
        QTest::newRow("links") << "Image4"
                               << "Frame4" << 17;
        QTest::newRow("about") << "Image7"
                               << "Frame7" << 2;
    }
    void tabReachesOnlyWhatIsShown() {
        QFETCH(QString, page);
        AppHarness app;
        MainWindow* window = showActive(app);
        QTest::mouseClick(controlOf<PictureBox>(window, qPrintable(fetch<QString>("tab"))), Qt::LeftButton);
        auto* shown = controlOf<QFrame>(window, qPrintable(page));
        // The page's own area in its own coordinates; each focused control on it must lie fully
        // inside.
        const QRect pageArea(QPoint(), shown->size());
        // The round starts from the minimise glyph, the first stop of the title strip.
        controlOf<QWidget>(window, "Image8")->setFocus(Qt::TabFocusReason);
        int onPage = 0;
        const QStringList round = tabRound(window, [&](QWidget* focused) {
            QVERIFY2(focused->isVisible(), qPrintable(focused->objectName()));
            // Only controls on the shown page count as page stops and are checked for being
            // scrolled into view.
            if (!shown->isAncestorOf(focused))
                return;
            ++onPage;
            const QRect where(focused->mapTo(shown, QPoint()), focused->size());
            QVERIFY2(pageArea.contains(where), qPrintable(accessibleOf(focused)->text(QAccessible::Name)));
        });
        // The round visits the two glyphs, then the tab pictures, including Image6 between Image4
        // and Image7.
        const QStringList strips = {"Image8", "Image17", "Image1", "Image2",
                                    "Image3", "Image4",  "Image6", "Image7"};
        QCOMPARE(round.mid(0, strips.size()), strips);
        QCOMPARE(round.last(), QStringLiteral("Label3"));
        QCOMPARE(onPage, fetch<int>("pageControls"));
        // The round must hold nothing beyond the strip, the page's stops and the clock: for the
        // main page 8 + 7 + 1 = 16 stops.
        QCOMPARE(round.size(), strips.size() + onPage + 1);
    }

    // Every control Tab reaches has a name that says what it does; the tabs, glyphs and links are what they
    // look like to assistive tools, and what they do is their press action.
    void assistiveToolsNameEveryControl() {
        AppHarness app;
        MainWindow* window = showActive(app);
        // Builds the pages that are otherwise made only when first opened, so every control exists
        // to be checked.
        window->buildRemainingPages();
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Every control reachable with Tab must have a name that is not blank once trimmed; a
            // failure names the control and its parent.
            if (control->focusPolicy() & Qt::TabFocus)
                QVERIFY2(!accessibleOf(control)->text(QAccessible::Name).trimmed().isEmpty(),
                         qPrintable(control->objectName() + QLatin1String(" of ") +
                                    control->parentWidget()->objectName()));
        }
        // Each feature row's button is named by its caption and the row's title, joined by a
        // space, so the bare button text is not all a screen reader gives.
        for (const FeatureRow& row : featureRows())
            QCOMPARE(accessibleOf(controlOf<QWidget>(window, row.buttonName))->text(QAccessible::Name),
                     row.buttonCaption + QLatin1Char(' ') + row.title);
        QCOMPARE(accessibleOf(controlOf<QWidget>(window, "List1"))->text(QAccessible::Name),
                 QStringLiteral("硬件信息"));
        // Each listed control must report its role, its spoken name and the press action first
        // among its actions.
        const struct {
            const char* name;
            QAccessible::Role role;
            const char* said;
        } controls[] = {
            {"Image8", QAccessible::Button, "最小化"},       {"Image17", QAccessible::Button, "关闭"},
            {"Image2", QAccessible::PageTab, "系统工具"},    {"Image6", QAccessible::Button, "电脑百科"},
            {"hao123", QAccessible::Link, "hao123网址之家"}, {"Label46", QAccessible::Link, "帮助作者"},
            {"Label3", QAccessible::Button, "日期时间"},
        };
        for (const auto& c : controls) {
            QAccessibleInterface* accessible = accessibleOf(controlOf<QWidget>(window, c.name));
            QCOMPARE(accessible->role(), c.role);
            QCOMPARE(accessible->text(QAccessible::Name), QString::fromUtf8(c.said));
            QCOMPARE(accessible->actionInterface()->actionNames().value(0),
                     QAccessibleActionInterface::pressAction());
        }
        // The press action must work like a click: pressing Image4 opens the links page.
        accessibleOf(controlOf<QWidget>(window, "Image4"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(visiblePages(window), QStringList{QStringLiteral("Frame4")});
        // A tick must copy the current time into the clock's description for assistive tools.
        window->Timer1Timer();
        QVERIFY(accessibleOf(controlOf<QWidget>(window, "Label3"))
                    ->text(QAccessible::Description)
                    .contains(QStringLiteral("09:05:03")));
    }

    // The fields that hold state beside the window are out of sight: hidden, for Tab and assistive tools too.
    void nothingBesideTheWindowIsShown() {
        AppHarness app;
        MainWindow* window = showActive(app);
        // Every visible direct child must overlap the window, so nothing sits outside it in view.
        for (QObject* object : window->children()) {
            auto* control = qobject_cast<QWidget*>(object);
            if (control && control->isVisible())
                QVERIFY2(window->rect().intersects(control->geometry()), qPrintable(control->objectName()));
        }
        // Text1 is hidden yet still holds the page top, as the window reads it.
        QVERIFY(!controlOf<QLineEdit>(window, "Text1")->isVisible());
        QCOMPARE(controlOf<QLineEdit>(window, "Text1")->text(), QStringLiteral("1680"));
    }

    // The focus mark is plainly visible: where it is drawn, it differs from the control's unfocused look by
    // a contrast of at least 3 to 1 on every side.
    void focusMarkStandsOut_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("control");
        // clang-format off
        QTest::newRow("page tab on the window's green") << "Image1" << "Image2";
        QTest::newRow("glyph") << "Image1" << "Image17";
        QTest::newRow("coloured link logo") << "Image4" << "hao123";
        QTest::newRow("skinned button") << "Image1" << "Command55";
        QTest::newRow("skinned list") << "Image1" << "List1";
        QTest::newRow("skinned text box") << "Image2" << "yunxintxt";
        QTest::newRow("search box with its own text colour") << "Image1" << "sousuo";
        // clang-format on
    }
    void focusMarkStandsOut() {
        AppHarness app;
        MainWindow* window = showActive(app);
        QTest::mouseClick(controlOf<PictureBox>(window, qPrintable(fetch<QString>("tab"))), Qt::LeftButton);
        QWidget* control = controlOf<QWidget>(window, qPrintable(fetch<QString>("control")));
        // setFocus with the Tab reason also scrolls the control into view, so the grab below shows
        // it.
        control->setFocus(Qt::TabFocusReason); // scrolled into view first
        QVERIFY(control->hasFocus());
        // Grabs the window area covering the control, so the mark is seen as it is drawn on
        // screen, including anything drawn round it.
        auto look = [&] {
            return window->grab(QRect(control->mapTo(window, QPoint()), control->size())).toImage();
        };
        const QImage marked = look();
        // Moving focus to the clock gives the unfocused look of the same area to compare against.
        controlOf<QWidget>(window, "Label3")->setFocus(Qt::TabFocusReason);
        const QImage plain = look();
        // The measured contrast is printed on failure, so the shortfall below 3 is visible.
        const double shown = focusMarkContrast(plain, marked);
        QVERIFY2(shown >= 3, qPrintable(QString::number(shown)));
    }

    void aboutPageUsesTheKaiTiFace() {
        AppHarness app;
        MainWindow* window = app.showMain();
        QLabel* name = controlOf<QLabel>(window, "Label37");
        QCOMPARE(name->text(), QStringLiteral("青禾工具箱"));
        QCOMPARE(name->font().pointSize(), 36);
        // Font family names differ by platform, so either a name containing Kai or the Chinese
        // family name is accepted.
        QVERIFY(name->font().family().contains(QLatin1String("Kai")) || name->font().family() == "楷体");
        QCOMPARE(controlOf<QLabel>(window, "Label38")->text(), QStringLiteral("版本：2.2"));
        QCOMPARE(controlOf<QLabel>(window, "Label40")->text(), QStringLiteral("永久免费！"));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test; the moc include supplies the code for Q_OBJECT.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
