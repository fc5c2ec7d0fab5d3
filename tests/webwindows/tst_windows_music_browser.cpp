// The music player on Windows, with the system's WebBrowser control in the module qh_musicbrowser.dll. Under
// wine the control loads and takes Navigate but draws nothing (no HTML engine there), so what is checked is
// what the control was asked: the address it went to, read back from its LocationURL, through the player's
// settings file and menus. The addresses point at a closed port of the loopback.
#include "tests/fakes/WindowFixture.h"
#include "webwindows/MusicBrowser.h"
#include "webwindows/MusicPlayerForm.h"
#include "webwindows/MusicPlayerServices.h"
#include "webwindows/MusicPlayerWindow.h"
#include "webwindows/PrivateProfile.h"
#include "webwindows/musicplayer/CancelledHelp.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

namespace {
constexpr int controlTimeoutMs = 10000;
const QString serviceBase = QStringLiteral("http://127.0.0.1:9");

struct Player : WindowFixture<MusicPlayerForm> {
    Player() : WindowFixture(makeMusicPlayerForm) {
        fake.services.web.musicServiceBase = serviceBase;
        // The test programs are built in tests/, the module beside the program one folder up.
        fake.services.musicBrowserModuleFolder =
            QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    }

    QString storedPage() {
        return PrivateProfile(*fake.services.os.dataFolder, *fake.services.os.codec, musicSettingsFile)
            .value(QString::fromUtf8(musicSettingsSection), QString::fromUtf8(musicSettingsKey),
                   QStringLiteral("(none)"));
    }
    void storePage(const QString& url) {
        fake.writeData(
            QString::fromUtf8(musicSettingsFile),
            fake.services.toAnsi(QStringLiteral("[播放器]\r\n网站=") + url + QStringLiteral("\r\n")));
    }
};

// The control's address once it has taken the navigation.
bool goesTo(MusicBrowser* browser, const QString& url) {
    return QTest::qWaitFor([&] { return browser->currentUrl() == url; }, controlTimeoutMs);
}
} // namespace

class TestWindowsMusicBrowser : public QObject {
    Q_OBJECT

private slots:
    void startPageFromSettings() {
        Player player;
        const QString start = serviceBase + QStringLiteral("/start.html");
        player.storePage(start);
        MusicPlayerWindow* window = player.open();
        QVERIFY(window);
        QVERIFY(window->WebBrowser1);
        QWidget* view = window->findChild<QWidget*>(QStringLiteral("WebBrowser1"));
        QVERIFY(view);
        QVERIFY(view->inherits("QAxWidget"));
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("browserMessage"))->isHidden());
        QVERIFY2(goesTo(window->WebBrowser1, start), qPrintable(window->WebBrowser1->currentUrl()));
        QCOMPARE(view->geometry(), QRect(0, window->menuBar->height(), window->width(),
                                         window->height() - window->menuBar->height()));
    }

    void menuItemNavigatesAndIsStored_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("MP3播放器") << QStringLiteral("QQ音乐");
        QTest::newRow("电台") << QStringLiteral("豆瓣FM");
        QTest::newRow("MV") << QStringLiteral("音悦TV");
    }
    void menuItemNavigatesAndIsStored() {
        QFETCH(QString, item);
        Player player;
        player.storePage(serviceBase + QStringLiteral("/start.html"));
        MusicPlayerWindow* window = player.open();
        QVERIFY(window && window->WebBrowser1);
        trigger(window, item);
        const QString expected = musicServiceUrl(player.fake.services.web, *findMusicService(item));
        QVERIFY(expected.startsWith(serviceBase));
        QVERIFY2(goesTo(window->WebBrowser1, expected), qPrintable(window->WebBrowser1->currentUrl()));

        // 刷新 stays on the page.
        trigger(window, QStringLiteral("刷新"));
        QVERIFY(goesTo(window->WebBrowser1, expected));

        QVERIFY(player.form->unload());
        QCOMPARE(player.storedPage(), expected);
    }

    // The document calls its onhelp handler as a script function; false cancels the browser's help.
    void pageHelpIsAnsweredFalse() {
        IDispatch* handler = newCancelledHelpHandler();
        DISPPARAMS none{};
        VARIANT answer;
        VariantInit(&answer);
        QCOMPARE(
            handler->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_METHOD, &none, &answer, nullptr, nullptr),
            S_OK);
        QCOMPARE(V_VT(&answer), VT_BOOL);
        QCOMPARE(V_BOOL(&answer), VARIANT_FALSE);
        // Nothing loaded, or something that is no HTML document: nothing to give it to.
        QVERIFY(!cancelHelpOf(nullptr));
        QVERIFY(!cancelHelpOf(handler));
        QCOMPARE(handler->Release(), ULONG(0));
    }

    void defaultPageWithoutSettings() {
        Player player; // no 配置.ini at all
        MusicPlayerWindow* window = player.open();
        QVERIFY(window && window->WebBrowser1);
        QVERIFY(goesTo(window->WebBrowser1, defaultMusicPage(player.fake.services.web)));
    }
};

QTEST_MAIN(TestWindowsMusicBrowser)
#include "tst_windows_music_browser.moc"
