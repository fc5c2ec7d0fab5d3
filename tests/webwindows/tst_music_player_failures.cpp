// The music player when its web engine fails: no module, a module that cannot be loaded, an engine that
// refuses to start, a page whose renderer ends abnormally. The window says so in its page area, in plain
// text, and the program goes on.
#include "tests/fakes/WindowFixture.h"
#include "tests/webwindows/FakeMusicBrowser.h"
#include "webwindows/MusicBrowser.h"
#include "webwindows/MusicPlayerForm.h"
#include "webwindows/MusicPlayerModule.h"
#include "webwindows/MusicPlayerWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
const QString engineFailed = QStringLiteral("网页引擎无法启动，播放器不能显示网页。");
const QString pageFailed = QStringLiteral("网页意外停止运行。请在菜单中重新选择，或点“操作”中的“刷新”。");
} // namespace

class TestMusicPlayerFailures : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture<MusicPlayerForm>> f;
    QTemporaryDir moduleFolder;
    FakeMusicBrowser* browser = nullptr; // the last one the fake module made

    MusicPlayerWindow* open() {
        if (!f->registry.showModeless(QStringLiteral("音乐播放器")))
            return nullptr;
        return f->window();
    }

    static QLabel* messageOf(QWidget* window) {
        return window->findChild<QLabel*>(QStringLiteral("browserMessage"));
    }
    static QRect pageArea(MusicPlayerWindow* window) {
        const int menuHeight = window->menuBar->height();
        return QRect(0, menuHeight, window->width(), window->height() - menuHeight);
    }

    // The program is still going: the player is loaded, nothing asked the application to end, and no box
    // waits for the user.
    void verifyStillRunning() {
        QVERIFY(f->registry.find(QStringLiteral("音乐播放器"))->isLoaded());
        QCOMPARE(f->registry.quitRequests, 0);
        QCOMPARE(f->registry.exitRequests, 0);
        QVERIFY(f->fake.messages->shown.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }

private slots:
    void init() {
        f = std::make_unique<WindowFixture<MusicPlayerForm>>(makeMusicPlayerForm);
        QVERIFY(moduleFolder.isValid());
        f->fake.services.musicBrowserModuleFolder = moduleFolder.path();
        replaceMusicBrowserModule([this](QWidget* parent) { return browser = new FakeMusicBrowser(parent); });
    }
    void cleanup() {
        f.reset();
        browser = nullptr;
        replaceMusicBrowserModule({});
        QFile::remove(moduleFolder.filePath(QStringLiteral("qh_musicbrowser.so")));
    }

    void engineThatCannotStart_data() {
        QTest::addColumn<QByteArray>("moduleFile"); // what lies in the module folder; empty: nothing
        QTest::addColumn<bool>("engineStarts");     // whether the module's factory makes a browser
        QTest::newRow("module missing") << QByteArray() << true;
        QTest::newRow("module cannot be loaded") << QByteArray("not a shared library") << true;
        QTest::newRow("engine refuses to start") << QByteArray() << false;
    }
    void engineThatCannotStart() {
        QFETCH(QByteArray, moduleFile);
        QFETCH(bool, engineStarts);
        if (!moduleFile.isEmpty()) {
            QFile module(moduleFolder.filePath(QStringLiteral("qh_musicbrowser.so")));
            QVERIFY(module.open(QIODevice::WriteOnly));
            module.write(moduleFile);
        }
        if (engineStarts)
            replaceMusicBrowserModule({}); // the real loader, on the folder prepared above
        else
            replaceMusicBrowserModule([](QWidget*) { return nullptr; });

        MusicPlayerWindow* window = open();
        QVERIFY(window);
        QVERIFY(!window->WebBrowser1);
        QLabel* message = messageOf(window);
        QVERIFY(message);
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), engineFailed);
        QCOMPARE(message->geometry(), pageArea(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("在线音乐播放器(按F4后台播放)"));
        verifyStillRunning();

        // The menus still work; with no engine there is nothing to navigate, and the message stays.
        trigger(window, QStringLiteral("酷狗音乐"));
        trigger(window, QStringLiteral("刷新"));
        QVERIFY(message->isVisible());
        QCOMPARE(message->geometry(), pageArea(window));
        verifyStillRunning();
    }

    void pageThatFails_data() {
        QTest::addColumn<QString>("item"); // the menu item used afterwards
        QTest::newRow("another service") << QStringLiteral("豆瓣FM");
        QTest::newRow("refresh") << QStringLiteral("刷新");
    }
    void pageThatFails() {
        QFETCH(QString, item);
        MusicPlayerWindow* window = open();
        QVERIFY(window && browser);
        QLabel* message = messageOf(window);
        QVERIFY(message);
        QVERIFY(!message->isVisible());
        QVERIFY(browser->isVisible());
        QCOMPARE(browser->navigations.size(), 1); // the start page

        QVERIFY(browser->pageFailure);
        browser->pageFailure();
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), pageFailed);
        QCOMPARE(message->geometry(), pageArea(window));
        QVERIFY(!browser->isVisible());
        verifyStillRunning();

        // A later navigation starts a new page in the message's place.
        trigger(window, item);
        QCOMPARE(browser->navigations.size() + browser->refreshes, 2);
        QVERIFY(!message->isVisible());
        QVERIFY(browser->isVisible());
        QCOMPARE(browser->geometry(), pageArea(window));
        verifyStillRunning();
    }
};

int main(int argc, char** argv) {
    // A window test: the offscreen platform unless the caller chose one.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestMusicPlayerFailures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_music_player_failures.moc"
