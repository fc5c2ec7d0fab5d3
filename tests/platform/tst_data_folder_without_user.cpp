// An installed program without a user folder (no HOME on Linux, no application data folder on Windows)
// reads its installed data and writes nothing: never a relative path into the folder it was started from.
#include "platform/DataFolders.h"
#include "tests/fakes/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {
const std::string report = "\\system\\记忆\\硬件检测结果.txt";
const std::string article = "\\system\\text\\文章.txt";
const std::string oldVersion = "\\青禾工具箱1.13.exe";
// Files of the same names in the folder the program is started from.
const char* const startedInNames[] = {"青禾工具箱1.13.exe", "system/记忆/硬件检测结果.txt",
                                      "system/text/文章.txt"};
} // namespace

class TestDataFolderWithoutUser : public QObject {
    Q_OBJECT
    QTemporaryDir scratch;
    QString savedCurrent;
    QString program;   // <prefix>/bin
    QString installed; // <prefix>/share/qinghe-toolbox
    QString startedIn; // the current folder, holding files of the same names

    QStringList startedInFiles() const {
        QStringList files;
        for (const char* name : startedInNames)
            files << QString::fromUtf8(readTestFile(startedIn + QLatin1Char('/') + QString::fromUtf8(name)));
        return files;
    }

private slots:
    void init() {
        QVERIFY(scratch.isValid());
        program = scratch.filePath(QStringLiteral("usr/bin"));
        installed = scratch.filePath(QStringLiteral("usr/share/qinghe-toolbox"));
        startedIn = scratch.filePath(QStringLiteral("started-in"));
        QVERIFY(QDir().mkpath(program));
        QVERIFY(writeTestFile(installed + QStringLiteral("/system/text/文章.txt"), "installed"));
        for (const char* name : startedInNames)
            QVERIFY(
                writeTestFile(startedIn + QLatin1Char('/') + QString::fromUtf8(name), "current folder's"));
        savedCurrent = QDir::currentPath();
        QVERIFY(QDir::setCurrent(startedIn));
    }
    void cleanup() {
        QDir::setCurrent(savedCurrent);
        QVERIFY(QDir(scratch.path()).removeRecursively());
    }

    void nothingOutsideTheInstalledData_data() {
        QTest::addColumn<QString>("userRoot");
        QTest::newRow("no user folder") << QString();
        QTest::newRow("a relative one") << QStringLiteral("qinghe-toolbox");
        QTest::newRow("the current folder") << QStringLiteral(".");
    }
    void nothingOutsideTheInstalledData() {
        QFETCH(QString, userRoot);
        const QStringList before = startedInFiles();
        auto folder = makeDataFolderFor(program.toStdString(), userRoot.toStdString());

        // Reads: the installed data only.
        QCOMPARE(folder->readAll(article), std::optional<std::string>("installed"));
        QVERIFY(!folder->exists(report));
        QVERIFY(!folder->readAll(report));
        QVERIFY(!folder->readStart(report, 100));
        for (const std::string& relative : {article, report, oldVersion})
            QVERIFY(QDir::isAbsolutePath(QString::fromStdString(folder->path(relative))));
        QCOMPARE(QDir::cleanPath(QString::fromStdString(folder->path(article))),
                 installed + QStringLiteral("/system/text/文章.txt"));

        // The old version's clean-up finds nothing to delete; writes fail as on a full disk.
        QVERIFY(!folder->exists(oldVersion));
        QVERIFY(!folder->remove(oldVersion));
        QVERIFY(!folder->writeAtomically(report, "new"));
        QVERIFY(!folder->writeAtomically(article, "new"));

        QCOMPARE(startedInFiles(), before);
        QCOMPARE(readTestFile(installed + QStringLiteral("/system/text/文章.txt")), QByteArray("installed"));
    }
};

QTEST_GUILESS_MAIN(TestDataFolderWithoutUser)
#include "tst_data_folder_without_user.moc"
