// The lines between the main program and the player's program: what each side reads from a line, what it
// writes for a message, and the lines that are no message (passed over).
#include "webwindows/MusicPlayerMessages.h"

#include <QTest>

using To = ToPlayer::Kind;
using From = FromPlayer::Kind;
// Registering the two enum aliases as metatypes lets the data tables below carry them in columns
// and read them back with QFETCH.
Q_DECLARE_METATYPE(To)
Q_DECLARE_METATYPE(From)

class TestMusicPlayerMessages : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a raw line with whether toPlayerMessage accepts it; for accepted rows it also
    // gives the kind, token or cookies, and number expected back.
    void toPlayer_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<To>("kind");
        QTest::addColumn<QByteArray>("token"); // or the cookies
        QTest::addColumn<int>("number");
        // Token and number default to empty and 0, so a row such as "show" also checks that a
        // missing argument reads back as empty and zero.
        const auto valid = [](const char* name, const QByteArray& line, To kind, const QByteArray& token = {},
                              int number = 0) {
            QTest::newRow(name) << line << true << kind << token << number;
        };
        const auto invalid = [](const char* name, const QByteArray& line) {
            // These kind, token and number values are never compared, because toPlayer returns as
            // soon as a line is refused.
            QTest::newRow(name) << line << false << To::Show << QByteArray() << 0;
        };
        valid("show", "show", To::Show);
        valid("show with a token", "show wl-token_1:2.3", To::Show, "wl-token_1:2.3");
        valid("hide", "hide", To::Hide);
        valid("toggle", "toggle", To::Toggle);
        valid("toggle with a token", "toggle t0k", To::Toggle, "t0k");
        valid("raise", "raise", To::Raise);
        valid("raise with a token", "raise abc", To::Raise, "abc");
        valid("close", "close", To::Close);
        valid("quit", "quit", To::Quit);
        valid("ping", "ping 17", To::Ping, {}, 17);
        valid("ping 0", "ping 0", To::Ping, {}, 0);
        // 2147483647 is the largest int; the row one past it is refused further down, so the ping
        // number must stay in int range.
        valid("largest ping", "ping 2147483647", To::Ping, {}, 2147483647);
        valid("f4 everywhere", "f4 everywhere", To::F4Everywhere);
        valid("f4 window", "f4 window", To::F4InWindow);
        valid("no cookies", "cookies", To::Cookies);
        // The cookies travel base64-encoded in one word, and the message holds the decoded bytes,
        // including a newline that could not travel raw on a line.
        valid("cookies", "cookies bG9naW49b2s7IHBhdGg9LwpzaWQ9MQ==", To::Cookies, "login=ok; path=/\nsid=1");
        // A trailing "\n" or "\r\n" is dropped before the words are read, so output from either
        // platform parses the same.
        valid("line end", "show\n", To::Show);
        valid("Windows line end", "ping 3\r\n", To::Ping, {}, 3);
        invalid("empty", "");
        invalid("unknown word", "play");
        invalid("capitals", "SHOW");
        invalid("a word of the other side", "pong 1");
        // A token must be exactly one word, non-empty and free of control characters; a blank with
        // nothing after it is refused rather than read as no token.
        invalid("two tokens", "show a b");
        invalid("blank token", "show ");
        invalid("token with a control character", "show a\tb");
        invalid("argument where none is taken", "hide now");
        invalid("ping without a number", "ping");
        invalid("negative ping", "ping -1");
        invalid("ping beyond an int", "ping 2147483648");
        invalid("ping with letters", "ping 1x");
        invalid("f4 alone", "f4");
        invalid("f4 elsewhere", "f4 somewhere");
        // The word must start the line: a leading blank is not skipped.
        invalid("leading blank", " show");
        invalid("cookies not in base64", "cookies login=ok");
        invalid("cookies in two words", "cookies bG9n aW49");
    }
    void toPlayer() {
        QFETCH(QByteArray, line);
        QFETCH(bool, valid);
        // An empty optional means the line is no message, and the reading side passes it over.
        const std::optional<ToPlayer> message = toPlayerMessage(line);
        QCOMPARE(message.has_value(), valid);
        if (!valid)
            return;
        QFETCH(To, kind);
        QFETCH(QByteArray, token);
        QFETCH(int, number);
        QCOMPARE(message->kind, kind);
        // Token and cookies share one column: cookies rows compare the cookies field, and all
        // other rows compare the token.
        QCOMPARE(kind == To::Cookies ? message->cookies : message->token, token);
        QCOMPARE(message->number, number);
    }

    void fromPlayer_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<From>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("cookies");
        const auto valid = [](const char* name, const QByteArray& line, From kind, int number = 0,
                              const QByteArray& cookies = {}) {
            QTest::newRow(name) << line << true << kind << number << cookies;
        };
        const auto invalid = [](const char* name, const QByteArray& line) {
            // These placeholder values are never fetched, because fromPlayer returns early for a
            // refused line.
            QTest::newRow(name) << line << false << From::Ready << 0 << QByteArray();
        };
        valid("ready", "ready", From::Ready);
        valid("shown", "shown", From::Shown);
        valid("hidden", "hidden", From::Hidden);
        valid("f4", "f4", From::F4);
        valid("page-saved", "page-saved", From::PageSaved);
        valid("closed", "closed", From::Closed);
        valid("pong", "pong 42", From::Pong, 42);
        // This side accepts a Windows line end too, so the player's output reads the same on both
        // platforms.
        valid("Windows line end", "closed\r\n", From::Closed);
        valid("no cookies", "cookies", From::Cookies);
        valid("cookies", "cookies bG9naW49b2s=", From::Cookies, 0, "login=ok");
        invalid("pong without a number", "pong");
        invalid("argument where none is taken", "ready now");
        invalid("a word of the other side", "show");
        // Any other output from the player's program, such as a script error, must read as no
        // message, so it cannot be taken for one.
        invalid("something else the program printed", "js: Uncaught ReferenceError");
    }
    void fromPlayer() {
        QFETCH(QByteArray, line);
        QFETCH(bool, valid);
        const std::optional<FromPlayer> message = fromPlayerMessage(line);
        QCOMPARE(message.has_value(), valid);
        if (!valid)
            return;
        QFETCH(From, kind);
        QFETCH(int, number);
        QFETCH(QByteArray, cookies);
        QCOMPARE(message->kind, kind);
        QCOMPARE(message->number, number);
        QCOMPARE(message->cookies, cookies);
    }

    // Every message reads back as written; cookies of any text stay one line.
    void roundTrip() {
        // The cookies hold a newline and non-ASCII bytes, both of which messageLine must carry
        // inside a single line.
        const QByteArray cookies = "login=ok; path=/; domain=.example.com\nsid=\xe4\xb8\xad 1";
        for (const To kind : {To::Show, To::Hide, To::Toggle, To::Raise, To::Close, To::Quit, To::Ping,
                              To::F4Everywhere, To::F4InWindow, To::Cookies}) {
            // Only Show, Toggle and Raise are sent with a token; the others are sent with an empty
            // one and must read back empty.
            const bool takesToken = kind == To::Show || kind == To::Toggle || kind == To::Raise;
            const ToPlayer sent{kind, takesToken ? QByteArray("tok-9") : QByteArray(),
                                kind == To::Ping ? 99 : 0, kind == To::Cookies ? cookies : QByteArray()};
            const QByteArray line = messageLine(sent);
            // A raw newline would split the message into two lines at the reader, so the encoded
            // line must contain none.
            QVERIFY(!line.contains('\n'));
            const std::optional<ToPlayer> read = toPlayerMessage(line);
            QVERIFY2(read, line.constData());
            QCOMPARE(read->kind, sent.kind);
            QCOMPARE(read->token, sent.token);
            QCOMPARE(read->number, sent.number);
            QCOMPARE(read->cookies, sent.cookies);
        }
        for (const From kind : {From::Ready, From::Shown, From::Hidden, From::F4, From::PageSaved,
                                From::Closed, From::Pong, From::Cookies}) {
            // Only Pong carries a number and only Cookies carries cookies; every other kind must
            // read back with 0 and empty.
            const FromPlayer sent{kind, kind == From::Pong ? 7 : 0,
                                  kind == From::Cookies ? cookies : QByteArray()};
            const QByteArray line = messageLine(sent);
            QVERIFY(!line.contains('\n'));
            const std::optional<FromPlayer> read = fromPlayerMessage(line);
            QVERIFY2(read, line.constData());
            QCOMPARE(read->kind, sent.kind);
            QCOMPARE(read->number, sent.number);
            QCOMPARE(read->cookies, sent.cookies);
        }
    }

    // A token that would break the line is left out: the message still goes, without it.
    void tokenThatCannotTravel_data() {
        QTest::addColumn<QByteArray>("token");
        // A blank would make two tokens, a line break would smuggle in a second line (here
        // "quit"), and non-ASCII bytes are refused as well.
        QTest::newRow("blank") << QByteArray("a b");
        QTest::newRow("line break") << QByteArray("a\nquit");
        QTest::newRow("not ASCII") << QByteArray("令牌");
    }
    void tokenThatCannotTravel() {
        QFETCH(QByteArray, token);
        // In each case messageLine drops the token and sends the bare word, so the toggle still
        // arrives.
        QCOMPARE(messageLine(ToPlayer{To::Toggle, token}), QByteArray("toggle"));
    }
};

// No QApplication is created, because only the reading and writing of lines is tested here.
QTEST_APPLESS_MAIN(TestMusicPlayerMessages)
#include "tst_music_player_messages.moc"
