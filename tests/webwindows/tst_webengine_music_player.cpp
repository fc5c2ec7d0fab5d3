// The music player with its real web engine module, against pages this test serves itself on 127.0.0.1.
#include "platform/UserRights.h"
#include "platform/ui/Twips.h"
#include "tests/fakes/LoopbackPageServer.h"
#include "tests/fakes/WindowFixture.h"
#include "webwindows/MusicPlayerForm.h"
#include "webwindows/MusicPlayerModule.h"
#include "webwindows/MusicPlayerServices.h"
#include "webwindows/MusicPlayerWindow.h"
#include "webwindows/PrivateProfile.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkCookie>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <signal.h>

namespace {
// Upper bound for every wait on the engine; it is generous because a first load also starts a
// renderer process.
constexpr int engineTimeoutMs = 30000;
// Set in initTestCase once the server has its port, then copied into each Player's web services.
QString musicServiceBase; // this test's page server, where every music service points

// Counts the key presses that reach a widget.
class KeyRecorder : public QObject {
public:
    QList<int> keys;
    // Returns false so the event still goes on to the window; only KeyPress is recorded, so each
    // keyClick adds one entry.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent*>(event)->key();
        // Never consuming the event means the recorder only observes and cannot change what the
        // window does with the key.
        return false;
    }
};

// The section and key names come from the player's module, so the test reads and writes the same
// entry the form does.
const QString section = QString::fromUtf8(musicSettingsSection);
const QString key = QString::fromUtf8(musicSettingsKey);

// Reads through PrivateProfile with the fake data folder and codec; the default "(none)" tells a
// missing entry apart from an empty one.
QString storedPage(FakeServices& fake) {
    return PrivateProfile(*fake.services.os.dataFolder, *fake.services.os.codec, musicSettingsFile)
        .value(section, key, QStringLiteral("(none)"));
}

// Writes the whole settings file at once, converted by the services' ANSI codec and with CRLF line
// ends. The extra [其他] section holding 网站=keep lets addressIsStoredOnClose check that saving
// replaces only the player's entry; an empty url leaves 网站= with nothing after it.
void storePage(FakeServices& fake, const QString& url) {
    fake.writeData(QString::fromUtf8(musicSettingsFile),
                   fake.services.toAnsi(QStringLiteral("[其他]\r\n网站=keep\r\n[播放器]\r\n网站=") + url +
                                        QStringLiteral("\r\n")));
}

// Three 300x80 targets stacked at y 0, 100 and 200, so clicks at (150,40), (150,140) and (150,240)
// each land in the middle of one.
const QByteArray linksPage =
    "<html><body style='margin:0'>"
    "<a id='blank' href='/popup.html' target='_blank' style='position:absolute;left:0;top:0;width:300px;"
    "height:80px;background:#cde'>new window</a>"
    "<button onclick=\"window.open('/scripted.html')\" style='position:absolute;left:0;top:100px;width:300px;"
    "height:80px'>window.open</button>"
    "<a id='same' href='/same.html' style='position:absolute;left:0;top:200px;width:300px;height:80px;"
    "background:#dec'>same window</a>"
    "</body></html>";

// Long enough to scroll, with an inner list that scrolls on its own.
const QByteArray longBody = "<body style='background:#f0f8ff'><div style='height:5000px'>long</div>"
                            "<div id='list' style='width:200px;height:100px;overflow:scroll'>"
                            "<div style='height:1000px'></div></div></body></html>";

// The page sets its title when it sees F1, so the test can prove the key reached the page even
// though the window never gets it.
const QByteArray helpPage =
    "<html><body><script>document.addEventListener('keydown', function (e) {"
    "  if (e.key === 'F1') document.title = 'F1 seen'; });</script>help</body></html>";
} // namespace

class TestMusicPlayer : public QObject {
    Q_OBJECT

    LoopbackPageServer server_;

    // One player on an empty data folder of its own: the installed 配置.ini names the service's real host,
    // and every page here must come from this test's server.
    struct Player : WindowFixture<MusicPlayerForm> {
        // Each Player starts on an empty fake data folder. The constructor points every music
        // service at the loopback server and the module folder one level above the test binary.
        Player() : WindowFixture(makeMusicPlayerForm) {
            fake.services.web.musicServiceBase = musicServiceBase;
            // The test programs run from a folder below the module's.
            fake.services.musicBrowserModuleFolder =
                QCoreApplication::applicationDirPath() + QStringLiteral("/..");
        }
    };

    // Found by object name; the result is null when the window was built without a browser, so
    // openAt checks it before use.
    static QWebEngineView* viewOf(MusicPlayerWindow* window) {
        return window->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
    }

    // runJavaScript answers through a callback, so this spins the event loop until it runs. On
    // timeout it returns the string "(no answer)", which matches no expected value, so a
    // comparison fails rather than the test hanging.
    static QVariant evaluate(QWebEngineView* view, const QString& script) {
        QVariant result;
        bool done = false;
        // World id 0 is the page's main world, so scripts see the page's own document, cookies and
        // styles.
        view->page()->runJavaScript(script, 0, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, engineTimeoutMs))
            return QStringLiteral("(no answer)");
        return result;
    }

    // Waits until the server has been asked for target and the page shown has completed loading.
    bool shows(QWebEngineView* view, const QString& target) {
        return QTest::qWaitFor(
            [&] {
                return server_.count(target) > 0 &&
                       view->url().toString(QUrl::RemoveScheme | QUrl::RemoveAuthority) == target &&
                       evaluate(view, QStringLiteral("document.readyState")).toString() ==
                           QLatin1String("complete");
            },
            engineTimeoutMs);
    }

    // Opens the player on a page stored in its settings file; null unless that page is shown in time.
    MusicPlayerWindow* openAt(Player& player, const QString& path) {
        // The stored address is the server base plus the path, while shows is given the bare path.
        storePage(player.fake, server_.base() + path);
        MusicPlayerWindow* window = player.open();
        // Null covers a missing window, a missing view and a page not shown in time, so a caller
        // needs only one QVERIFY.
        return window && viewOf(window) && shows(viewOf(window), path) ? window : nullptr;
    }

private slots:
    // Some paths used by the tests, such as /start.html, have no page registered here; those tests
    // rely on the server counting requests for them.
    void initTestCase() {
        QVERIFY(server_.start());
        server_.pages[QStringLiteral("/links.html")] = linksPage;
        // The same body with and without a doctype, so the scroll-bar test covers standards and
        // quirks rendering.
        server_.pages[QStringLiteral("/long.html")] = "<!DOCTYPE html><html>" + longBody;
        server_.pages[QStringLiteral("/quirks.html")] = "<html>" + longBody;
        server_.pages[QStringLiteral("/help.html")] = helpPage;
        // Has to follow start, since base() carries the port the server was given.
        musicServiceBase = server_.base();
    }

    void startPageFromSettings() {
        Player player;
        MusicPlayerWindow* window = openAt(player, QStringLiteral("/start.html"));
        QVERIFY(window);
        QWebEngineView* view = viewOf(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("在线音乐播放器(按F4后台播放)"));
        // The frame size is given in twips, converted by twipsSize, and is the same load size the
        // menu tests expect.
        QCOMPARE(window->frameGeometry().size(), twipsSize(11805, 8670));
        // The page fills the window below the menu bar.
        QCOMPARE(view->geometry(), QRect(0, window->menuBar->height(), window->width(),
                                         window->height() - window->menuBar->height()));
    }

    // With no settings file the player falls back to /360desk.html under musicServiceBase.
    void defaultPageWithoutSettings() {
        Player player; // no 配置.ini at all
        MusicPlayerWindow* window = player.open();
        QVERIFY(window);
        QVERIFY(shows(viewOf(window), QStringLiteral("/360desk.html")));
    }

    // An empty stored entry is treated like a missing one and opens the same default.
    void emptyStoredPageOpensTheDefault() {
        Player player;
        storePage(player.fake, QString());
        MusicPlayerWindow* window = player.open();
        QVERIFY(window);
        QVERIFY(shows(viewOf(window), QStringLiteral("/360desk.html")));
    }

    // Each row gives the action's object name and caption, its menu's object name and title, the
    // path the player must request, and the frame size afterwards.
    void menus_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("menuCaption");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QSize>("size");
        // Every row keeps the load size except 酷狗音乐, which sets 11955x8820 twips.
        const QSize loadSize = twipsSize(11805, 8670);
        const auto row = [&](const char* item, const char* caption, const char* menu, const char* menuCaption,
                             const char* target, QSize size) {
            QTest::newRow(item) << QString::fromUtf8(item) << QString::fromUtf8(caption)
                                << QString::fromUtf8(menu) << QString::fromUtf8(menuCaption)
                                << QString::fromUtf8(target) << size;
        };
        row("酷狗音乐", "酷狗音乐", "播放器选择", "MP3播放器", "/360desk.html", twipsSize(11955, 8820));
        row("QQ音乐", "QQ音乐", "播放器选择", "MP3播放器", "/webplayer", loadSize);
        row("亦歌音乐", "亦歌音乐", "播放器选择", "MP3播放器", "/", loadSize);
        row("多米音乐", "多米音乐", "播放器选择", "MP3播放器", "/webapp/", loadSize);
        row("九酷听听", "9酷听听", "播放器选择", "MP3播放器", "/hao123/", loadSize);
        row("一听音乐", "一听音乐", "播放器选择", "MP3播放器", "/api/hao123/", loadSize);
        row("虾米音乐", "虾米音乐", "播放器选择", "MP3播放器", "/player/app360", loadSize);
        row("豆瓣FM", "豆瓣FM", "电台", "电台", "/partner/playerhao123", loadSize);
        row("酷狗电台", "酷狗电台", "电台", "电台", "/radio/", loadSize);
        row("酷我电台", "酷我电台", "电台", "电台", "/webmusic/kuwodt/diantai123.html", loadSize);
        row("百度随身听", "百度随身听", "电台", "电台", "/?embed=hao123", loadSize);
        row("多米电台", "多米电台", "电台", "电台", "/webradio/hao123/", loadSize);
        row("虾米电台", "虾米电台", "电台", "电台", "/kuang/hao123/", loadSize);
        row("瓦贝电台", "贝瓦电台", "电台", "电台", "/hao123/fm/index.html", loadSize);
        row("音悦TV", "音悦TV", "MV", "MV", "/baidu/hao123", loadSize);
    }
    void menus() {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, menu);
        QFETCH(QString, menuCaption);
        QFETCH(QString, target);
        QFETCH(QSize, size);
        Player player;
        // Opening on /start.html, which no row targets, means shows can only pass once the action
        // has navigated.
        storePage(player.fake, server_.base() + QStringLiteral("/start.html"));
        MusicPlayerWindow* window = player.open();
        QVERIFY(window);
        QWebEngineView* view = viewOf(window);

        QMenu* owner = window->findChild<QMenu*>(menu);
        QVERIFY(owner);
        QCOMPARE(owner->title(), menuCaption);
        QAction* action = window->findChild<QAction*>(item);
        QVERIFY(action);
        // The action must belong to the named menu, not merely exist somewhere in the window.
        QVERIFY(owner->actions().contains(action));
        QCOMPARE(action->text(), caption);
        QVERIFY(action->isVisible() && action->isEnabled());

        action->trigger();
        QVERIFY(shows(view, target));
        // The size is compared only after the navigation has finished.
        QCOMPARE(window->frameGeometry().size(), size);
    }

    void menuBarInOrder() {
        Player player;
        MusicPlayerWindow* window = player.open();
        QVERIFY(window);
        QStringList titles;
        for (QAction* action : window->menuBar->actions())
            titles << action->text();
        QCOMPARE(titles, (QStringList{"MP3播放器", "电台", "MV", "操作"}));
        QMenu* operations = window->findChild<QMenu*>(QStringLiteral("操作"));
        // 操作 holds exactly one action, 刷新, with that object name and caption.
        QCOMPARE(operations->actions().size(), 1);
        QCOMPARE(operations->actions().first()->objectName(), QStringLiteral("刷新"));
        QCOMPARE(operations->actions().first()->text(), QStringLiteral("刷新"));
    }

    void refreshReloads() {
        Player player;
        MusicPlayerWindow* window = openAt(player, QStringLiteral("/refresh.html"));
        QVERIFY(window);
        // Counted before the trigger because one server serves every test, so the reload shows up
        // as one more request.
        const int before = server_.count(QStringLiteral("/refresh.html"));
        trigger(window, "刷新");
        QTRY_VERIFY_WITH_TIMEOUT(server_.count(QStringLiteral("/refresh.html")) > before, engineTimeoutMs);
        QCOMPARE(window->frameGeometry().size(), twipsSize(11805, 8670));
    }

    // Popups from target=_blank and window.open must come to nothing: no request reaches the
    // server and no top-level widget appears.
    void newWindowRequestsDoNothing() {
        Player player;
        MusicPlayerWindow* window = openAt(player, QStringLiteral("/links.html"));
        QVERIFY(window);
        QWebEngineView* view = viewOf(window);
        // The view gets its focus proxy, the widget that takes input, only once rendering is set
        // up; mouse clicks are sent there.
        QTRY_VERIFY_WITH_TIMEOUT(view->focusProxy(), engineTimeoutMs);
        const int windowsBefore = int(QApplication::topLevelWidgets().size());

        QWidget* surface = view->focusProxy();
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(150, 40));  // target=_blank
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(150, 140)); // window.open()
        // A plain link, clicked the same way, does navigate: by then the clicks above have been handled.
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(150, 240));
        // Waiting for the plain link's page also waits out the two earlier clicks, so the zero
        // counts below are meaningful.
        QVERIFY(shows(view, QStringLiteral("/same.html")));

        QCOMPARE(server_.count(QStringLiteral("/popup.html")), 0);
        QCOMPARE(server_.count(QStringLiteral("/scripted.html")), 0);
        QCOMPARE(int(QApplication::topLevelWidgets().size()), windowsBefore);
    }

    void longPageShowsNoScrollBar_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("standards mode") << "/long.html";
        QTest::newRow("quirks mode") << "/quirks.html";
    }
    void longPageShowsNoScrollBar() {
        QFETCH(QString, page);
        Player player;
        MusicPlayerWindow* window = openAt(player, page);
        QVERIFY(window);
        QWebEngineView* view = viewOf(window);
        // The page is loaded by now, but the root element's overflow is read by polling until it
        // is hidden.
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(view, QStringLiteral("getComputedStyle(document.documentElement).overflow")).toString(),
            QStringLiteral("hidden"), engineTimeoutMs);
        // The body also carries scroll="no", which is checked alongside the root element's
        // overflow.
        QCOMPARE(evaluate(view, QStringLiteral("document.body.getAttribute('scroll')")).toString(),
                 QStringLiteral("no"));
        // The page really is taller than the viewport, so there is something a scroll bar could
        // show.
        QVERIFY(evaluate(view, QStringLiteral("document.body.scrollHeight > window.innerHeight")).toBool());
        // A fixed box spanning the viewport is as large as the window: no room is taken by scroll bars.
        QCOMPARE(evaluate(view,
                          QStringLiteral("var box = document.createElement('div');"
                                         "box.style.cssText = 'position:fixed;left:0;top:0;right:0;bottom:0';"
                                         "document.body.appendChild(box);"
                                         "[innerWidth - box.offsetWidth, innerHeight - box.offsetHeight]"))
                     .toList(),
                 (QVariantList{0, 0}));
        // An inner list keeps its own scroll bar: this engine draws classic ones, so the check above means
        // something.
        QVERIFY(evaluate(view, QStringLiteral(
                                   "var l = document.getElementById('list'); l.offsetWidth - l.clientWidth"))
                    .toInt() > 0);
    }

    void helpKeyIsCancelled() {
        Player player;
        MusicPlayerWindow* window = openAt(player, QStringLiteral("/help.html"));
        QVERIFY(window);
        QWebEngineView* view = viewOf(window);
        QTRY_VERIFY_WITH_TIMEOUT(view->focusProxy(), engineTimeoutMs);
        KeyRecorder recorder;
        // The filter on the window sees only keys that the view passes back to it unhandled.
        window->installEventFilter(&recorder);
        view->setFocus();

        // Keys the page leaves alone come back to the window; F1 is seen by the page and goes no further.
        QTest::keyClick(view->focusProxy(), Qt::Key_F2);
        // F2 arriving first proves that unhandled keys do come back before F1 is tried.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.keys.contains(Qt::Key_F2), engineTimeoutMs);
        QTest::keyClick(view->focusProxy(), Qt::Key_F1);
        QTest::keyClick(view->focusProxy(), Qt::Key_F2);
        // F2 is sent after F1, so by the time the second F2 has arrived F1 has been processed, and
        // its absence at the end means something.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.keys.count(Qt::Key_F2), 2, engineTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("document.title")).toString(),
                                  QStringLiteral("F1 seen"), engineTimeoutMs);
        QVERIFY(!recorder.keys.contains(Qt::Key_F1));
    }

    void addressIsStoredOnClose() {
        Player player;
        MusicPlayerWindow* window = openAt(player, QStringLiteral("/start.html"));
        QVERIFY(window);
        QWebEngineView* view = viewOf(window);
        trigger(window, "百度随身听");
        QVERIFY(shows(view, QStringLiteral("/?embed=hao123")));

        // Unloading writes the page being shown into the player's entry of the settings file.
        QVERIFY(player.form->unload());
        QVERIFY(!player.form->isLoaded());
        // The full address including the server base is stored, not just the path.
        QCOMPARE(storedPage(player.fake), server_.base() + QStringLiteral("/?embed=hao123"));
        // The entry in the other section keeps the value storePage wrote.
        QCOMPARE(PrivateProfile(*player.fake.services.os.dataFolder, *player.fake.services.os.codec,
                                musicSettingsFile)
                     .value(QStringLiteral("其他"), key, QString()),
                 QStringLiteral("keep"));

        // Loaded again, the player opens where it was closed.
        window = player.open();
        // No storePage before this open, so the page can only come from what the unload saved.
        QVERIFY(shows(viewOf(window), QStringLiteral("/?embed=hao123")));
    }

    // Closing the player releases its page and the page's profile, so the page's renderer process ends; the
    // next opening starts a new one.
    void closingReleasesTheEngine() {
        Player player;
        MusicPlayerWindow* window = openAt(player, QStringLiteral("/start.html"));
        QVERIFY(window);
        // QPointer turns null when the object is deleted, which shows whether the page and profile
        // are really freed.
        QPointer<QWebEnginePage> page = viewOf(window)->page();
        QPointer<QWebEngineProfile> profile = page->profile();
        // The renderer's process id, kept so the test can see later that the process has gone.
        const qint64 renderer = page->renderProcessPid();
        QVERIFY(renderer > 0);

        QVERIFY(player.form->unload());
        // Deletion may be deferred, so both pointers are polled until null.
        QTRY_VERIFY_WITH_TIMEOUT(!page && !profile, engineTimeoutMs);
        // Signal 0 sends nothing and only asks whether the process exists; the call fails once it
        // has ended.
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(renderer), 0) != 0, engineTimeoutMs);

        // A new opening needs a renderer of its own and must still show its page.
        window = openAt(player, QStringLiteral("/again.html"));
        QVERIFY(window);
        QVERIFY(viewOf(window)->page()->renderProcessPid() > 0);
    }

    // A login outlasts closing the player while the program runs: the next opening has the cookies that the
    // pages had when it closed, changed ones as they were last set, removed ones not at all.
    void cookiesOutlastClosing_data() {
        // A script that changes document.cookie, the last change the store reports, and what
        // document.cookie reads after reopening.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("lastChange"); // as the store reports it: +name=value or -name
        QTest::addColumn<QString>("cookies");
        QTest::newRow("set") << "document.cookie = 'login=ok; path=/'"
                             << "+login=ok"
                             << "login=ok";
        QTest::newRow("changed")
            << "document.cookie = 'login=old; path=/'; document.cookie = 'login=new; path=/'"
            << "+login=new"
            << "login=new";
        QTest::newRow("removed")
            << "document.cookie = 'login=ok; path=/'; document.cookie = 'login=; max-age=0'"
            << "-login"
            << "";
    }
    void cookiesOutlastClosing() {
        QFETCH(QString, script);
        QFETCH(QString, lastChange);
        QFETCH(QString, cookies);
        Player player;
        MusicPlayerWindow* window = openAt(player, QStringLiteral("/cookies.html"));
        QVERIFY(window);
        QWebEngineCookieStore* store = viewOf(window)->page()->profile()->cookieStore();
        QString change;
        // change keeps only the latest report, so the changed row expects +login=new even though
        // login=old was added first.
        connect(store, &QWebEngineCookieStore::cookieAdded, this, [&](const QNetworkCookie& cookie) {
            change =
                QLatin1Char('+') + QString::fromLatin1(cookie.toRawForm(QNetworkCookie::NameAndValueOnly));
        });
        // A removal is reported by name alone, as in -login.
        connect(store, &QWebEngineCookieStore::cookieRemoved, this, [&](const QNetworkCookie& cookie) {
            change = QLatin1Char('-') + QString::fromLatin1(cookie.name());
        });
        // The script's result is ignored; the store may report the change later, so the test waits
        // on change.
        evaluate(viewOf(window), script);
        QTRY_COMPARE_WITH_TIMEOUT(change, lastChange, engineTimeoutMs);

        // The same Player is unloaded and reopened, so its services and data folder carry over to
        // the new opening.
        QVERIFY(player.form->unload());
        window = openAt(player, QStringLiteral("/cookies.html"));
        QVERIFY(window);
        // The removed cookie leaves document.cookie empty.
        QCOMPARE(evaluate(viewOf(window), QStringLiteral("document.cookie")).toString(), cookies);
    }

    // The page's renderer ends under the player; the player says so, and the next navigation starts a new
    // one.
    void pageRendererEnds_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("crashed") << "chrome://crash";
        QTest::newRow("killed") << "kill";
    }
    void pageRendererEnds() {
        QFETCH(QString, how);
        Player player;
        MusicPlayerWindow* window = openAt(player, QStringLiteral("/start.html"));
        QVERIFY(window);
        QWebEngineView* view = viewOf(window);
        QSignalSpy ended(view->page(), &QWebEnginePage::renderProcessTerminated);
        if (how == QLatin1String("kill"))
            QCOMPARE(::kill(view->page()->renderProcessPid(), SIGKILL), 0);
        else
            view->load(QUrl(how));
        // Either way the page emits renderProcessTerminated.
        QVERIFY(ended.wait(engineTimeoutMs));

        // The message takes the view's place in the window: the view is hidden, the form stays
        // loaded, and no quit or exit is requested.
        QLabel* message = window->findChild<QLabel*>(QStringLiteral("browserMessage"));
        QVERIFY(message);
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(),
                 QStringLiteral("网页意外停止运行。请在菜单中重新选择，或点“操作”中的“刷新”。"));
        QVERIFY(!view->isVisible());
        QVERIFY(player.form->isLoaded());
        QCOMPARE(player.registry.quitRequests + player.registry.exitRequests, 0);

        // Choosing a page from the menu starts a new renderer, hides the message and shows the
        // view again.
        trigger(window, "QQ音乐");
        QVERIFY(shows(view, QStringLiteral("/webplayer")));
        QVERIFY(!message->isVisible());
        QVERIFY(view->isVisible());
    }

    // A module folder without the module still gives a window, titled as usual, with no
    // WebBrowser1 and a message in the page area.
    void missingModuleIsToldInThePageArea() {
        Player player;
        player.fake.services.musicBrowserModuleFolder = QStringLiteral("/nonexistent");
        storePage(player.fake, server_.base() + QStringLiteral("/start.html"));
        MusicPlayerWindow* window = player.open();
        QVERIFY(window);
        QVERIFY(!window->WebBrowser1);
        QCOMPARE(window->windowTitle(), QStringLiteral("在线音乐播放器(按F4后台播放)"));
        QLabel* message = window->findChild<QLabel*>(QStringLiteral("browserMessage"));
        QVERIFY(message && message->isVisible());
        QCOMPARE(message->text(), QStringLiteral("网页引擎无法启动，播放器不能显示网页。"));
        // The menu items and refresh still run without a view, and 酷狗音乐 still sets its frame size.
        trigger(window, "酷狗音乐");
        trigger(window, "刷新");
        QCOMPARE(window->frameGeometry().size(), twipsSize(11955, 8820));
        QVERIFY(player.form->unload());
        // Unloading without a view leaves the stored page as it was.
        QCOMPARE(storedPage(player.fake), server_.base() + QStringLiteral("/start.html")); // not wiped
    }
};

int main(int argc, char** argv) {
    // An offscreen platform lets the test run without a display; a platform already set in the
    // environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Engine setup the program itself does, given whether the process runs as root, and done
    // before QApplication as in the program.
    configureMusicBrowserEngine(runsAsRoot()); // as the program does
    // Software rendering, and no traffic of the engine's own beyond the pages served here.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            "--disable-gpu --disable-background-networking --no-first-run "
            "--disable-component-update --no-proxy-server --disable-features=Translate "
            "--host-resolver-rules=\"MAP * ~NOTFOUND, EXCLUDE 127.0.0.1\"");
    // As in the player's program: the shared OpenGL context comes with the application.
    QApplication app(argc, argv);
    // qExec runs the private slots in declaration order; each test function builds its own Player
    // and so its own window.
    TestMusicPlayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webengine_music_player.moc"
