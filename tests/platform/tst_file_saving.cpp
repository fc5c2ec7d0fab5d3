// How the data folder replaces a file: a new file of an unpredictable name (Qt's QSaveFile), renamed over
// the old one only when every byte is on the disk.
#include "platform/DataFolders.h"
#include "tests/fakes/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const std::string settings = "\\system\\记忆\\配置.ini";

// Files larger than limit cannot be written by this process for as long as it lives: as on a full disk,
// a write fails (or, with the signal left at its default, the process is killed mid-write).
void limitFileSize(rlim_t limit) {
    rlimit size{};
    getrlimit(RLIMIT_FSIZE, &size);
    size.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &size);
}
} // namespace

class TestFileSaving : public QObject {
    Q_OBJECT
    QTemporaryDir root;
    QString memory; // the folder of the file
    QString file;

private slots:
    void init() {
        QVERIFY(root.isValid());
        memory = root.filePath(QStringLiteral("system/记忆"));
        file = memory + QStringLiteral("/配置.ini");
        QVERIFY(writeTestFile(file, "old"));
    }
    void cleanup() {
        QDir(memory).removeRecursively();
        QFile::remove(root.filePath(QStringLiteral("elsewhere")));
    }

    // A link someone plants where a predictable temporary name would be is never opened.
    void aLinkAtTheOldTemporaryNameIsLeftAlone() {
        const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
        QVERIFY(writeTestFile(elsewhere, "theirs"));
        const QString planted = file + QStringLiteral(".tmp") + QString::number(getpid());
        QVERIFY(QFile::link(elsewhere, planted));

        QVERIFY(makeLocalDataFolder(root.path().toStdString())->writeAtomically(settings, "new"));
        QCOMPARE(readTestFile(file), QByteArray("new"));
        QVERIFY(!QFileInfo(file).isSymLink());
        QCOMPARE(readTestFile(elsewhere), QByteArray("theirs"));
        QCOMPARE(QFileInfo(planted).symLinkTarget(), elsewhere);
    }

    void aFailedWriteKeepsTheOldFile() {
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        limitFileSize(1024);
        const bool written = makeLocalDataFolder(root.path().toStdString())
                                 ->writeAtomically(settings, std::string(64 * 1024, 'x'));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!written);
        QCOMPARE(readTestFile(file), QByteArray("old"));
        QCOMPARE(QDir(memory).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("配置.ini")});
    }

    // A program killed after it wrote and before it renamed leaves nothing behind in the folder.
    void aKillInTheMiddleLeavesNoTemporary() {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            limitFileSize(1024); // the kernel kills the writer past this size
            makeLocalDataFolder(root.path().toStdString())
                ->writeAtomically(settings, std::string(64 * 1024, 'x'));
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGXFSZ);
        QCOMPARE(readTestFile(file), QByteArray("old"));
        QCOMPARE(QDir(memory).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("配置.ini")});
    }
};

QTEST_GUILESS_MAIN(TestFileSaving)
#include "tst_file_saving.moc"
