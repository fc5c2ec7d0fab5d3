#include "tests/fakes/WindowFixture.h"
#include "utilities/resolution/DisplayModeTable.h"
#include "utilities/resolution/ResolutionForm.h"
#include "utilities/resolution/ResolutionWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace display;

namespace {
// These are the fields of a request that gives only a size; allFields adds the depth, as a switch
// chosen from the list sends.
constexpr uint32_t sizeFields = DM_PELSWIDTH | DM_PELSHEIGHT;
constexpr uint32_t allFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
} // namespace

class ResolutionWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture<ResolutionForm>> f;
    // open sets this and fails the calling test if the fixture returns no window.
    ResolutionWindow* window = nullptr;

    FakeDisplayModes& display() { return *f->fake.displayModes; }
    void open() {
        window = f->open();
        QVERIFY(window);
    }
    // This sets the edit text rather than the index, so the tests see how typed text maps to a
    // mode.
    void choose(const QString& text) { window->Combo1->setEditText(text); }

private slots:
    void init() {
        // Unlike the password window's shared fixture, a new one per test starts the fake display
        // at 1280 * 1024 every time.
        f = std::make_unique<WindowFixture<ResolutionForm>>(makeResolutionForm);
        f->addStandIn(QStringLiteral("Form1")); // the main window, which "关闭" shows again
        open();
    }
    void cleanup() { f.reset(); }

    void loadsTheModesAndTheCurrentSize() {
        QCOMPARE(window->objectName(), QStringLiteral("分辨率"));
        QCOMPARE(f->form->name(), QStringLiteral("分辨率"));
        QCOMPARE(window->windowTitle(), QStringLiteral("更改分辨率"));
        // There are nine entries: widths 640, 800 and 1024, each at 16, 24 and 32 bits. The index
        // is 3 * size + depth, so 5 is 800 * 600 at 32 bits.
        QCOMPARE(window->Combo1->count(), 9);
        const QStringList expected{
            "640*480*16位真彩色",  "640*480*24位真彩色",  "640*480*32位真彩色",
            "800*600*16位真彩色",  "800*600*24位真彩色",  "800*600*32位真彩色",
            "1024*768*16位真彩色", "1024*768*24位真彩色", "1024*768*32位真彩色",
        };
        for (int i = 0; i < 9; ++i)
            QCOMPARE(window->Combo1->itemText(i), expected[i]);
        QCOMPARE(window->Combo1->currentText(), expected[0]);
        QCOMPARE(window->Combo1->currentIndex(), 0);
        QCOMPARE(window->Label1->text(), QStringLiteral("您的电脑当前的屏幕分辨率是1280 * 1024"));
        // The load keeps the current size in the form's state and shows it; opening reads the
        // displays but asks for no switch.
        QCOMPARE(f->form->state.savedWidth, int16_t(1280));
        QCOMPARE(f->form->state.savedHeight, int16_t(1024));
        QCOMPARE(window->Frame1->title(), QStringLiteral("请选择一种分辨率"));
        QCOMPARE(window->Command1->text(), QStringLiteral("立即更改"));
        QCOMPARE(window->Command3->text(), QStringLiteral("关闭"));
        QVERIFY(display().calls.empty());
    }

    void switchSendsTheWholeMode_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bits");
        QTest::newRow("first") << 0 << 640 << 480 << 16;
        QTest::newRow("800x600 at 16") << 3 << 800 << 600 << 16;
        QTest::newRow("800x600 at 32") << 5 << 800 << 600 << 32;
        QTest::newRow("last") << 8 << 1024 << 768 << 32;
    }
    void switchSendsTheWholeMode() {
        QFETCH(int, position);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, bits);
        window->Combo1->setCurrentIndex(position);
        QTest::mouseClick(window->Command1, Qt::LeftButton);
        QCOMPARE(display().calls.size(), size_t(1));
        const auto& [request, flags] = display().calls.back();
        // Each request has dmSize 124, and a switch sends width, height and depth with
        // CDS_UPDATEREGISTRY; the fake then reports the new width.
        QCOMPARE(request.dmSize, uint16_t(124));
        QCOMPARE(request.dmFields, allFields);
        QCOMPARE(int(request.dmPelsWidth), width);
        QCOMPARE(int(request.dmPelsHeight), height);
        QCOMPARE(int(request.dmBitsPerPel), bits);
        QCOMPARE(flags, CDS_UPDATEREGISTRY);
        QCOMPARE(display().width, width);
        QVERIFY(f->fake.messages->shown.isEmpty());
    }

    // Closing switches back with the size and a refresh of 60 only. The record still holds 16 bits
    // from the switch, but DM_BITSPERPEL is not sent, so the depth stays at 16. The display
    // returns to the load's mode, whose refresh is 59950 millihertz rather than the switched
    // mode's 60000.
    void closingRestoresTheSizeAndKeepsTheDepth() {
        choose(QStringLiteral("800*600*16位真彩色"));
        window->Command1Click();
        QCOMPARE(display().width, 800);
        QCOMPARE(display().refreshMilliHz, 60000u);
        window->close();
        QVERIFY(!f->form->isLoaded());
        const auto& [request, flags] = display().calls.back();
        QCOMPARE(request.dmFields, sizeFields | DM_DISPLAYFREQUENCY);
        QCOMPARE(request.dmPelsWidth, 1280u);
        QCOMPARE(request.dmPelsHeight, 1024u);
        QCOMPARE(request.dmDisplayFrequency, 60u);
        QCOMPARE(request.dmBitsPerPel, 16u); // left from the switch, not sent as a field
        QCOMPARE(display().width, 1280);
        QCOMPARE(display().height, 1024);
        QCOMPARE(display().refreshMilliHz, 59950u); // the mode of the load, not only its size
        QCOMPARE(display().bitsPerPixel, 16);
        // The title bar's close box does not bring the main window back.
        QVERIFY(!f->registry.find(QStringLiteral("Form1"))->isLoaded());
    }

    // Command3 unloads this form and shows Form1 again, which the title bar's close box does not
    // do.
    void closeButtonShowsTheMainWindow() {
        QTest::mouseClick(window->Command3, Qt::LeftButton);
        QVERIFY(!f->form->isLoaded());
        Form* main = f->registry.find(QStringLiteral("Form1"));
        QVERIFY(main->isLoaded());
        QVERIFY(main->window()->isVisible());
    }

    // Text that names no item leaves width and height at 0, with only the size fields set. The
    // fake refuses that, and no message is shown.
    void textThatNamesNoModeAsksForNothing() {
        choose(QStringLiteral("1920*1080"));
        window->Command1Click();
        const auto& [request, flags] = display().calls.back();
        QCOMPARE(request.dmFields, sizeFields);
        QCOMPARE(request.dmPelsWidth, 0u);
        QCOMPARE(request.dmPelsHeight, 0u);
        QCOMPARE(display().width, 1280); // refused, silently
        QVERIFY(f->fake.messages->shown.isEmpty());
    }

    // Typed text equal to an item selects it, so that item's width and depth are sent.
    void typedTextOfAnItemSelectsIt() {
        choose(QStringLiteral("1024*768*24位真彩色"));
        window->Command1Click();
        QCOMPARE(display().calls.back().request.dmPelsWidth, 1024u);
        QCOMPARE(display().calls.back().request.dmBitsPerPel, 24u);
    }

    // Once 640 * 480 is erased from offered, the request for index 1 is still sent, but the size
    // stays and nothing is shown.
    void modeTheDisplayLacksIsRefusedSilently() {
        display().offered.erase({640, 480});
        window->Combo1->setCurrentIndex(1);
        window->Command1Click();
        QCOMPARE(display().calls.back().request.dmPelsWidth, 640u);
        QCOMPARE(display().width, 1280);
        QVERIFY(f->fake.messages->shown.isEmpty());
    }

    // The display's failure text is shown as it is, titled ZEdo with the Stop icon, and ChangeRes
    // returns 0.
    void runTimeFailureIsShown() {
        display().failure = "无法连接到显示服务器";
        window->Combo1->setCurrentIndex(4);
        QCOMPARE(window->ChangeRes(800, 600, 24), 0);
        QCOMPARE(f->fake.messages->shown.size(), 1);
        QCOMPARE(f->fake.messages->shown[0].text, QStringLiteral("无法连接到显示服务器"));
        QCOMPARE(f->fake.messages->shown[0].title, QStringLiteral("ZEdo"));
        QCOMPARE(f->fake.messages->shown[0].icon, MessageIcon::Stop);
    }

    // Nothing switched, nothing to undo: the display is not asked, even where it could not be switched.
    void closingWithNothingSwitchedAsksNothing_data() {
        QTest::addColumn<QString>("display");
        QTest::newRow("a display that switches") << "ok";
        QTest::newRow("no way to switch here") << "failing";
        QTest::newRow("no display service") << "none";
        QTest::newRow("a mode the display lacks was refused") << "refused";
    }
    // In the refused case a switch was asked for but did not take, so close must still send no
    // further call and show nothing.
    void closingWithNothingSwitchedAsksNothing() {
        QFETCH(QString, display);
        if (display == QStringLiteral("failing"))
            this->display().failure = "显示服务器不支持更改分辨率";
        if (display == QStringLiteral("none"))
            f->fake.services.os.displayModes = nullptr;
        if (display == QStringLiteral("refused")) {
            this->display().offered.erase({640, 480});
            window->Combo1->setCurrentIndex(0);
            window->Command1Click();
        }
        const size_t asked = this->display().calls.size();
        window->close();
        QVERIFY(!f->form->isLoaded());
        QCOMPARE(this->display().calls.size(), asked);
        QVERIFY(f->fake.messages->shown.isEmpty());
    }

    // A Wayland desktop keeps the mode to itself: no false success, nothing to undo, and the user is sent
    // to the desktop's own display settings (or told where they are when they cannot be opened).
    void aDesktopThatOwnsTheModeOffersItsDisplaySettings_data() {
        QTest::addColumn<bool>("settingsOpen");
        QTest::newRow("settings opened") << true;
        QTest::newRow("settings missing") << false;
    }
    // With desktopOwnsMode set, the width stays and one command opens the display settings. One
    // Information message titled 更改分辨率 contains 已为您打开 only when the settings were opened.
    void aDesktopThatOwnsTheModeOffersItsDisplaySettings() {
        QFETCH(bool, settingsOpen);
        display().desktopOwnsMode = true;
        f->fake.commands->succeed = settingsOpen;
        window->Combo1->setCurrentIndex(4);
        window->Command1Click();
        QCOMPARE(display().width, 1280);
        QCOMPARE(f->fake.commands->calls.size(), size_t(1));
        QCOMPARE(QString::fromStdString(f->fake.commands->calls[0].tool.windowsCommandLine),
                 QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,3")); // 显示器设置
        QCOMPARE(f->fake.messages->shown.size(), 1);
        QCOMPARE(f->fake.messages->shown[0].title, QStringLiteral("更改分辨率"));
        QCOMPARE(f->fake.messages->shown[0].icon, MessageIcon::Information);
        QCOMPARE(f->fake.messages->shown[0].text.contains(QStringLiteral("已为您打开")), settingsOpen);
        // Nothing was switched, so close asks the display nothing more.
        const size_t asked = display().calls.size();
        window->close();
        QCOMPARE(display().calls.size(), asked);
    }

    // Without a display service, ChangeRes fails at run time and uses the same ZEdo title as the
    // display's own failures.
    void missingServiceIsARunTimeFailure() {
        f->fake.services.os.displayModes = nullptr;
        QCOMPARE(window->ChangeRes(800, 600, 0), 0);
        QCOMPARE(f->fake.messages->shown.size(), 1);
        QCOMPARE(f->fake.messages->shown[0].title, QStringLiteral("ZEdo"));
    }

    // One reading of the displays serves the whole opening, switches included; each opening reads afresh.
    void eachOpeningReadsTheDisplaysOnce() {
        // init's open made the single read, and the switch and close below reuse it; only the next
        // open reads again.
        QCOMPARE(display().reads, 1);
        window->Combo1->setCurrentIndex(3);
        window->Command1Click();
        window->close();
        QCOMPARE(display().reads, 1);
        open();
        QCOMPARE(display().reads, 2);
    }

    // The fake's size changes after close, so the reopened window must record and show 1024 * 768.
    // Meanwhile the request record in the state keeps 1280 from the restore.
    void eachOpeningRecordsTheSizeThen() {
        window->Combo1->setCurrentIndex(3);
        window->Command1Click();
        window->close(); // restores 1280 * 1024
        display().width = 1024;
        display().height = 768;
        open();
        QCOMPARE(f->form->state.savedWidth, int16_t(1024));
        QCOMPARE(window->Label1->text(), QStringLiteral("您的电脑当前的屏幕分辨率是1024 * 768"));
        // The record keeps what the last switch wrote.
        QCOMPARE(f->form->state.devMode.dmPelsWidth, 1280u);
    }

    // Indices outside 0 to 8 give an all-zero mode. fillDevMode with depth 0 sets only the size
    // fields and keeps the earlier depth of 16 in the record.
    void modeTable() {
        QCOMPARE(displayModeAt(-1).width, int16_t(0));
        QCOMPARE(displayModeAt(9).bits, int16_t(0));
        DisplayModeRequest record;
        fillDevMode(record, 800, 600, 16);
        fillDevMode(record, 1280, 1024, 0);
        QCOMPARE(record.dmFields, sizeFields);
        QCOMPARE(record.dmBitsPerPel, 16u);
        QCOMPARE(record.dmSize, uint16_t(124));
    }
};

QTEST_MAIN(ResolutionWindowTest)
#include "tst_resolution.moc"
