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

std::unique_ptr<ChildProgram> startChild(const QStringList& arguments, Received& received) {
    std::unique_ptr<ChildProgram> child = makeQtChildPrograms()->start(
        QCoreApplication::applicationFilePath(), QStringList{childOption} + arguments);
    if (child) {
        child->lineReceived = [&received](const QByteArray& line) { received.lines << line; };
        child->ended = [&received] { received.ended = true; };
    }
    return child;
}

// The children. write: the given bytes on the standard output. channel: the channel kept apart, then a child
// and the program itself print without a line end, then one line goes to the channel.
int runChild(const QStringList& arguments) {
    const QString role = arguments.value(0);
    if (role == QLatin1String("write")) {
        std::fputs(arguments.value(1).toUtf8().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (role == QLatin1String("channel")) {
        keepStandardOutputAsChannel();
        QProcess printer;
        printer.setProcessChannelMode(QProcess::ForwardedChannels);
        printer.start(QCoreApplication::applicationFilePath(),
                      {childOption, QStringLiteral("write"), QStringLiteral("(a child's output) ")});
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
