#include "app/SingleInstance.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace {
// A later start, made beside the running one: its hand-over waits for an answer that only this thread's
// event loop can give, so it runs on a thread of its own. Its result is read once the thread has finished.
class LaterStart {
public:
    explicit LaterStart(const QString& name)
        : thread_(QThread::create([this, name] { handedOver_ = SingleInstance(name).handOverToRunning(); })) {
        thread_->start();
    }
    ~LaterStart() { thread_->wait(); }
    bool finished() const { return thread_->isFinished(); }
    bool handedOver() const { return handedOver_; }

private:
    bool handedOver_ = false;
    std::unique_ptr<QThread> thread_;
};

// What a program killed while listening leaves: the socket's file, bound once and never closed by the
// program.
bool leaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    std::memcpy(address.sun_path, bytes.constData(),
                std::min<size_t>(bytes.size(), sizeof address.sun_path - 1));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}
} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString name(const char* which) const { return dir_.filePath(QString::fromLatin1(which)); }

    // A later start of that name ends, handed over, and the running one is asked once to show itself.
    static void laterStartHandsOverTo(SingleInstance& running, const QString& name) {
        QSignalSpy shown(&running, &SingleInstance::showRequested);
        LaterStart later(name);
        QTRY_VERIFY(later.finished());
        QVERIFY(later.handedOver());
        QTRY_COMPARE(shown.count(), 1);
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void aLaterStartHandsOverToTheRunningOne() {
        SingleInstance running(name("a"));
        QVERIFY(!running.handOverToRunning());
        QVERIFY(running.isListening());
        laterStartHandsOverTo(running, name("a"));
    }

    // Two programs of other names (other displays, other users) never meet: both run, neither is asked.
    void startsOfOtherNamesRunSideBySide() {
        SingleInstance first(name("b"));
        SingleInstance second(name("c"));
        QSignalSpy firstShown(&first, &SingleInstance::showRequested);
        QVERIFY(!first.handOverToRunning());
        QVERIFY(!second.handOverToRunning());
        QVERIFY(first.isListening());
        QVERIFY(second.isListening());
        QTest::qWait(50);
        QCOMPARE(firstShown.count(), 0);
    }

    // After a crash the socket's file stays behind with nobody listening: the next start runs and listens
    // in its place, and the one after hands over to it.
    void aStaleSocketAfterACrashDoesNotBlockANewStart() {
        QVERIFY(leaveStaleSocket(name("d")));
        QVERIFY(QFileInfo::exists(name("d")));
        SingleInstance next(name("d"));
        QVERIFY(!next.handOverToRunning());
        QVERIFY(next.isListening());
        laterStartHandsOverTo(next, name("d"));
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
