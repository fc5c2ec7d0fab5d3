// The toolbox's own programs started as children and read a line at a time (platform/ui/ChildProgram.h), with
// this test program itself as the child: what it writes, and a child that keeps its channel apart from its
// standard output as the music player's program does.
#include "platform/StandardStreams.h"
#include "platform/ui/ChildProgram.h"
#include "platform/ui/StandardStreamLines.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {
const QString childOption = QStringLiteral("--child");

// Lines and the end of one child program, as its owner sees them.
struct Received {
    QList<QByteArray> lines;
    bool ended = false;
};

// What a handler that resets itself looks at once it has: nothing of its own.
ChildProgram* resetting = nullptr;
std::weak_ptr<int> heldByLineHandler;
std::weak_ptr<int> heldByEndHandler;
bool lineHandlerStillHeld = false;
bool endHandlerStillHeld = false;

std::unique_ptr<ChildProgram> startChild(const QStringList& arguments, Received& received) {
    std::unique_ptr<ChildProgram> child = makeQtChildPrograms()->start(
        QCoreApplication::applicationFilePath(), QStringList{childOption} + arguments);
    if (child) {
        child->lineReceived = [&received](const QByteArray& line) { received.lines << line; };
        child->ended = [&received] { received.ended = true; };
    }
    return child;
}

QStringList writing(const QByteArray& piece, int times, const QByteArray& tail = {}) {
    return {QStringLiteral("write"), QString::fromLatin1(piece.toBase64()), QString::number(times),
            QString::fromLatin1(tail.toBase64())};
}

// The children. write: a piece of bytes so many times (0: without end), then a tail, on the standard output
// as they are (the C runtime's text mode on Windows would add a CR to each line end). channel: the channel
// kept apart, then a child and the program itself print without a line end, then one line goes to the
// channel.
int runChild(const QStringList& arguments) {
    const QString role = arguments.value(0);
    if (role == QLatin1String("write")) {
        const QByteArray piece = QByteArray::fromBase64(arguments.value(1).toLatin1());
        const int times = arguments.value(2).toInt();
        const QByteArray tail = QByteArray::fromBase64(arguments.value(3).toLatin1());
        for (int i = 0; times == 0 || i < times; ++i)
            if (!writeChannel(piece.constData(), std::size_t(piece.size())))
                return 1;
        return writeChannel(tail.constData(), std::size_t(tail.size())) ? 0 : 1;
    }
    if (role == QLatin1String("channel")) {
        keepStandardOutputAsChannel();
        QProcess printer;
        printer.setProcessChannelMode(QProcess::ForwardedChannels);
        printer.start(QCoreApplication::applicationFilePath(),
                      QStringList{childOption} + writing("(a child's output) ", 1));
        if (!printer.waitForFinished(30000))
            return 1;
        std::fputs("(the program's own output) ", stdout);
        std::fflush(stdout);
        writeChannelLine("pong 1");
        return 0;
    }
    return 2;
}
} // namespace

class TestChildPrograms : public QObject {
    Q_OBJECT

private slots:
    void linesArrive_data() {
        QTest::addColumn<QStringList>("child");
        QTest::addColumn<QList<QByteArray>>("lines");
        const QByteArray kilobyteLine = QByteArray(1023, 'x') + '\n';
        QTest::newRow("a line a line end") << writing("one\ntwo\n", 1) << QList<QByteArray>{"one", "two"};
        QTest::newRow("a CR before the line end stays for the reader")
            << writing("one\r\ntwo\n", 1) << QList<QByteArray>{"one\r", "two"};
        QTest::newRow("a line written in pieces")
            << writing("abc", 1000, "\n") << QList<QByteArray>{QByteArray("abc").repeated(1000)};
        QTest::newRow("a last piece without its line end is passed over")
            << writing("one\nhalf", 1) << QList<QByteArray>{"one"};
        QTest::newRow("a line of 7 MB") << writing(QByteArray(1024, 'x'), 7 * 1024, "\n")
                                        << QList<QByteArray>{QByteArray(7 * 1024 * 1024, 'x')};
        QTest::newRow("lines of 10 MB together")
            << writing(kilobyteLine, 10 * 1024) << QList<QByteArray>(10 * 1024, kilobyteLine.chopped(1));
    }
    void linesArrive() {
        QFETCH(QStringList, child);
        QFETCH(QList<QByteArray>, lines);
        Received received;
        const std::unique_ptr<ChildProgram> program = startChild(child, received);
        QVERIFY(program);
        QTRY_VERIFY_WITH_TIMEOUT(received.ended, 30000);
        QCOMPARE(received.lines.size(), lines.size());
        QVERIFY(received.lines == lines);
    }

    // A handler may let go of what called it (the player's form does, on "closed" and on the end): it still
    // runs to its own end with all it holds.
    void aHandlerMayResetItself() {
        Received received;
        const std::unique_ptr<ChildProgram> program = startChild(writing("one\ntwo\n", 1), received);
        QVERIFY(program);
        resetting = program.get();
        auto lineProbe = std::make_shared<int>();
        auto endProbe = std::make_shared<int>();
        heldByLineHandler = lineProbe;
        heldByEndHandler = endProbe;
        program->lineReceived = [lineProbe](const QByteArray&) {
            resetting->lineReceived = nullptr;
            lineHandlerStillHeld = !heldByLineHandler.expired();
        };
        program->ended = [endProbe] {
            resetting->ended = nullptr;
            endHandlerStillHeld = !heldByEndHandler.expired();
        };
        lineProbe.reset();
        endProbe.reset();
        QTRY_VERIFY_WITH_TIMEOUT(heldByEndHandler.expired(), 30000);
        QVERIFY(lineHandlerStillHeld);
        QVERIFY(endHandlerStillHeld);
        QVERIFY(heldByLineHandler.expired()); // called once: the second line found no handler
    }

    // A child that writes on and on without a line end sends no message: it is ended, as a hung one is,
    // before what it wrote fills the memory.
    void aRunWithoutLineEndsEndsTheChild() {
        Received received;
        const std::unique_ptr<ChildProgram> program =
            startChild(writing(QByteArray(65536, 'x'), 0), received);
        QVERIFY(program);
        QTRY_VERIFY_WITH_TIMEOUT(received.ended, 30000);
        QVERIFY(received.lines.isEmpty());
    }

    // What the player's engine, its helpers or a library print on the standard output goes to the error
    // output: the channel's line arrives whole.
    void theChannelKeepsApartFromTheStandardOutput() {
        Received received;
        const std::unique_ptr<ChildProgram> child = startChild({QStringLiteral("channel")}, received);
        QVERIFY(child);
        QTRY_VERIFY_WITH_TIMEOUT(received.ended, 30000);
        QCOMPARE(received.lines, QList<QByteArray>{"pong 1"});
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == childOption)
        return runChild(arguments.mid(2));
    TestChildPrograms test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_child_programs.moc"
