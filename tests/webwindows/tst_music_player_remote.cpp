// The player program's end of the channel: the first line from the main program loads the window with the
// last player's cookies; what each later line does to the window, what the player says back, and how the
// program ends: closed (the page and the cookies handed on) or told to quit, or left by the main program (the
// page not stored).
#include "tests/fakes/WindowFixture.h"
#include "tests/webwindows/FakeMusicBrowser.h"
#include "webwindows/MusicBrowser.h"
#include "webwindows/MusicPlayerForm.h"
#include "webwindows/MusicPlayerMessages.h"
#include "webwindows/MusicPlayerModule.h"
#include "webwindows/MusicPlayerRemote.h"
#include "webwindows/MusicPlayerServices.h"
#include "webwindows/MusicPlayerWindow.h"
#include "webwindows/PrivateProfile.h"

#include <QTest>

#include <memory>

namespace {
const QString caption = QStringLiteral("在线音乐播放器(按F4后台播放)");
const QString focusOnlyCaption = QStringLiteral("在线音乐播放器(按F4后台播放，仅在本程序窗口激活时有效)");
const QString startPage = QStringLiteral("http://127.0.0.1:9/start.html");
const QString chosenPage = QStringLiteral("http://127.0.0.1:9/chosen.html");

enum class Shown { Hidden, Shown, Minimised };
} // namespace
Q_DECLARE_METATYPE(Shown)

class TestMusicPlayerRemote : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture<MusicPlayerForm>> f;
    std::unique_ptr<MusicPlayerRemote> remote;
    QList<QByteArray> sent; // what the player said to the main program

    MusicPlayerWindow* window() const { return f->window(); }
    QString storedPage() const {
        return PrivateProfile(*f->fake.services.os.dataFolder, *f->fake.services.os.codec, musicSettingsFile)
            .value(QString::fromUtf8(musicSettingsSection), QString::fromUtf8(musicSettingsKey),
                   QStringLiteral("(none)"));
    }
    FakeMusicBrowser* browser() const { return static_cast<FakeMusicBrowser*>(window()->WebBrowser1); }
    // The main program's first line, with the cookies the last player had.
    void begin(const QByteArray& cookies = {}) {
        remote->handle(messageLine(ToPlayer{ToPlayer::Kind::Cookies, {}, 0, cookies}));
        QVERIFY(f->form->isLoaded());
    }
    // The player started, its page changed to another one since; what it said on the way is forgotten.
    void startOnAnotherPage() {
        begin("login=ok");
        window()->WebBrowser1->navigate(chosenPage);
        sent.clear();
    }

private slots:
    void init() {
        replaceMusicBrowserModule([](QWidget* parent) { return new FakeMusicBrowser(parent); });
        f = std::make_unique<WindowFixture<MusicPlayerForm>>(makeMusicPlayerForm);
        f->fake.writeData(QString::fromUtf8(musicSettingsFile),
                          f->fake.services.toAnsi(QStringLiteral("[播放器]\r\n网站=") + startPage));
        sent.clear();
        remote = std::make_unique<MusicPlayerRemote>(f->registry, *f->form,
                                                     [this](const QByteArray& line) { sent << line; });
    }
    void cleanup() {
        remote.reset();
        f.reset();
        replaceMusicBrowserModule({});
    }

    // The first line loads the window on its stored page, hidden until the main program shows it; its browser
    // has the cookies before it opens the page.
    void firstLineLoadsTheWindow_data() {
        QTest::addColumn<QByteArray>("cookies");
        QTest::newRow("no cookies yet") << QByteArray();
        QTest::newRow("the last player's cookies") << QByteArray("login=ok; domain=127.0.0.1; path=/");
    }
    void firstLineLoadsTheWindow() {
        QFETCH(QByteArray, cookies);
        QVERIFY(!f->form->isLoaded());
        begin(cookies);
        QVERIFY(!window()->isVisible());
        QCOMPARE(browser()->navigations, QStringList{startPage});
        QCOMPARE(browser()->cookieText, cookies);
        QVERIFY(!browser()->navigatedBeforeCookies);
        QCOMPARE(sent, QList<QByteArray>{"ready"});
    }

    // A first line that is something else still loads the window, and then counts.
    void firstLineOfAnotherKind() {
        remote->handle("show");
        QVERIFY(f->form->isLoaded());
        QVERIFY(window()->isVisible());
        QCOMPARE(sent, (QList<QByteArray>{"ready", "shown"}));
    }

    void commands_data() {
        QTest::addColumn<Shown>("before");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("shownAfter");
        QTest::addColumn<QByteArray>("answer"); // empty: none
        QTest::newRow("show a hidden one")
            << Shown::Hidden << QByteArray("show") << true << QByteArray("shown");
        QTest::newRow("show a shown one")
            << Shown::Shown << QByteArray("show") << true << QByteArray("shown");
        QTest::newRow("show a minimised one")
            << Shown::Minimised << QByteArray("show tok") << true << QByteArray("shown");
        QTest::newRow("hide") << Shown::Shown << QByteArray("hide") << false << QByteArray("hidden");
        QTest::newRow("hide a hidden one")
            << Shown::Hidden << QByteArray("hide") << false << QByteArray("hidden");
        QTest::newRow("toggle a shown one")
            << Shown::Shown << QByteArray("toggle") << false << QByteArray("hidden");
        QTest::newRow("toggle a hidden one")
            << Shown::Hidden << QByteArray("toggle tok") << true << QByteArray("shown");
        QTest::newRow("raise a shown one")
            << Shown::Shown << QByteArray("raise") << true << QByteArray("shown");
        QTest::newRow("raise leaves a hidden one hidden")
            << Shown::Hidden << QByteArray("raise tok") << false << QByteArray("hidden");
        QTest::newRow("ping") << Shown::Shown << QByteArray("ping 12") << true << QByteArray("pong 12");
        QTest::newRow("ping while hidden")
            << Shown::Hidden << QByteArray("ping 3") << false << QByteArray("pong 3");
        QTest::newRow("no message") << Shown::Shown << QByteArray("dance") << true << QByteArray();
        QTest::newRow("a word of the other side")
            << Shown::Hidden << QByteArray("shown") << false << QByteArray();
    }
    void commands() {
        QFETCH(Shown, before);
        QFETCH(QByteArray, line);
        QFETCH(bool, shownAfter);
        QFETCH(QByteArray, answer);
        begin();
        if (before != Shown::Hidden) {
            QVERIFY(f->form->showModeless());
            if (before == Shown::Minimised)
                window()->showMinimized();
        }
        sent.clear();
        remote->handle(line);
        QCOMPARE(window()->isVisible(), shownAfter);
        if (shownAfter)
            QVERIFY(!window()->isMinimized());
        QCOMPARE(sent, answer.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{answer});
        QVERIFY(f->form->isLoaded());
        QCOMPARE(f->registry.quitRequests + f->registry.exitRequests, 0);
    }

    // Closed (asked to, or by its close box), the window hands its cookies on, stores its page and says so,
    // then that it has closed; the program then ends as its last window has gone.
    void closingStoresThePage_data() {
        QTest::addColumn<bool>("asked");
        QTest::newRow("asked by the main program") << true;
        QTest::newRow("its close box") << false;
    }
    void closingStoresThePage() {
        QFETCH(bool, asked);
        startOnAnotherPage();
        QVERIFY(f->form->showModeless());
        sent.clear();
        if (asked)
            remote->handle("close");
        else
            window()->close();
        QVERIFY(!f->form->isLoaded());
        QCOMPARE(storedPage(), chosenPage);
        QCOMPARE(sent, (QList<QByteArray>{messageLine(FromPlayer{FromPlayer::Kind::Cookies, 0, "login=ok"}),
                                          "page-saved", "closed"}));
        QTRY_COMPARE(f->registry.quitRequests, 1);
        QCOMPARE(f->registry.exitRequests, 0);
    }

    // The page area taken down before the window closes (the engine's widget gone): nothing is asked of it,
    // no page is stored, and the window still says it has closed.
    void closingWithoutItsBrowser() {
        startOnAnotherPage();
        QVERIFY(f->form->showModeless());
        delete browser();
        sent.clear();
        window()->close();
        QVERIFY(!f->form->isLoaded());
        QCOMPARE(storedPage(), startPage);
        QCOMPARE(sent, QList<QByteArray>{"closed"});
    }

    // Told to quit, or left by the main program (its end of the channel closed): the program ends at once,
    // its page not stored, as the whole program did when the player ran inside it.
    void endingStoresNothing_data() {
        QTest::addColumn<bool>("toldToQuit");
        QTest::newRow("told to quit") << true;
        QTest::newRow("the main program has gone") << false;
    }
    void endingStoresNothing() {
        QFETCH(bool, toldToQuit);
        startOnAnotherPage();
        if (toldToQuit)
            remote->handle("quit");
        else
            remote->channelClosed();
        QCOMPARE(f->registry.exitRequests, 1);
        QVERIFY(!f->form->isLoaded());
        QCOMPARE(storedPage(), startPage);
        QVERIFY(!sent.contains("page-saved"));
    }

    // Where F4 reaches the program only through its windows, the caption says so and F4 pressed in the
    // player's window goes back to the main program, which watches F4; elsewhere it need not.
    void f4Reach() {
        begin();
        QVERIFY(f->form->showModeless());
        QCOMPARE(window()->windowTitle(), caption);

        remote->handle("f4 window");
        QCOMPARE(window()->windowTitle(), focusOnlyCaption);
        sent.clear();
        QTest::keyClick(window()->windowHandle(), Qt::Key_F5);
        QTest::keyClick(window()->windowHandle(), Qt::Key_F4);
        QCOMPARE(sent, QList<QByteArray>{"f4"});
        QVERIFY(window()->isVisible()); // the main program decides

        remote->handle("f4 everywhere");
        QCOMPARE(window()->windowTitle(), caption);
        sent.clear();
        QTest::keyClick(window()->windowHandle(), Qt::Key_F4);
        QVERIFY(sent.isEmpty());
    }
};

QTEST_MAIN(TestMusicPlayerRemote)
#include "tst_music_player_remote.moc"
