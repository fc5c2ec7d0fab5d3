/*
 * Checks makeDataFolderFor, which maps backslash-separated relative paths onto real files. An
 * installed layout is read from share/qinghe-toolbox beside bin and written under a per-user root
 * that shadows it. A program folder holding system/ is read and written in place, unless
 * installedMarker is present or the folder is read-only; then writes go to the user root.
 * userDataRoot derives that root from XDG_DATA_HOME and HOME. Each test builds its tree in init
 * and removes it in cleanup.
 */
#include "platform/linux/LinuxBackends.h"
#include "tests/fakes/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {
const std::string report = "\\system\\记忆\\硬件检测结果.txt";

// A null value leaves the variable unset.
void setOrUnset(const char* name, const QByteArray& value) {
    // QByteArray() is null but QByteArray("") is not, so the "empty HOME" row sets HOME to an
    // empty string while "no HOME" unsets it.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}
} // namespace

// Where the program's files are read and written: beside it (portable), or installed read-only with a
// per-user folder for everything it writes.
class TestDataFolder : public QObject {
    Q_OBJECT
    QTemporaryDir scratch;
    QString prefix;    // an installed prefix: bin/ and share/qinghe-toolbox/
    QString userRoot;  // the user's data folder
    QString installed; // the installed data

private slots:
    // makeDataFolderFor is handed prefix/bin, and the installed data is placed at
    // prefix/share/qinghe-toolbox beside it. Only the installed tree holds files at first; the
    // user root is left uncreated.
    void init() {
        QVERIFY(scratch.isValid());
        prefix = scratch.filePath(QStringLiteral("usr"));
        installed = prefix + QStringLiteral("/share/qinghe-toolbox");
        userRoot = scratch.filePath(QStringLiteral("home/.local/share/qinghe-toolbox"));
        QVERIFY(QDir().mkpath(prefix + QStringLiteral("/bin")));
        QVERIFY(writeTestFile(installed + QStringLiteral("/system/记忆/配置.ini"), "installed"));
        QVERIFY(writeTestFile(installed + QStringLiteral("/system/text/文章.txt"), "article"));
    }
    // Removing the whole tree means the next test starts with no user root, which the portable
    // case checks for.
    void cleanup() { QVERIFY(QDir(scratch.path()).removeRecursively()); }

    void installedDataIsReadAndNeverWritten() {
        auto folder =
            makeDataFolderFor((prefix + QStringLiteral("/bin")).toStdString(), userRoot.toStdString());
        QCOMPARE(folder->readAll("\\system\\text\\文章.txt"), std::optional<std::string>("article"));
        QVERIFY(folder->exists("\\system\\记忆\\配置.ini"));
        QVERIFY(!folder->exists(report));

        // A write goes to the user's folder, creating its folders; the installed file stays as it was.
        QVERIFY(folder->writeAtomically("\\system\\记忆\\配置.ini", "mine"));
        // The 记忆 folder exists under the installed data only, so this write must create it under
        // userRoot.
        QVERIFY(folder->writeAtomically(report, "report"));
        QCOMPARE(readTestFile(userRoot + QStringLiteral("/system/记忆/配置.ini")), QByteArray("mine"));
        QCOMPARE(readTestFile(userRoot + QStringLiteral("/system/记忆/硬件检测结果.txt")),
                 QByteArray("report"));
        QCOMPARE(readTestFile(installed + QStringLiteral("/system/记忆/配置.ini")), QByteArray("installed"));

        // The user's copy shadows the installed one, for reads and for paths handed to others.
        QCOMPARE(folder->readAll("\\system\\记忆\\配置.ini"), std::optional<std::string>("mine"));
        // path resolves to the user's copy when there is one and otherwise to the installed file.
        QCOMPARE(QString::fromStdString(folder->path("\\system\\记忆\\配置.ini")),
                 userRoot + QStringLiteral("/system/记忆/配置.ini"));
        QCOMPARE(QString::fromStdString(folder->path("\\system\\text\\文章.txt")),
                 installed + QStringLiteral("/system/text/文章.txt"));

        // Only the user's copy can be removed.
        QVERIFY(folder->remove("\\system\\记忆\\配置.ini"));
        // Removing the user's copy makes reads fall back to the installed file.
        QCOMPARE(folder->readAll("\\system\\记忆\\配置.ini"), std::optional<std::string>("installed"));
        QVERIFY(!folder->remove("\\system\\text\\文章.txt"));
        QVERIFY(QFile::exists(installed + QStringLiteral("/system/text/文章.txt")));
    }

    // The folder holds system/, is writable and has no installedMarker, so writes go beside the
    // program, and the user root is never even created.
    void aWritableProgramFolderWithItsDataIsPortable() {
        const QString program = scratch.filePath(QStringLiteral("unpacked"));
        QVERIFY(writeTestFile(program + QStringLiteral("/system/text/文章.txt"), "beside"));
        auto folder = makeDataFolderFor(program.toStdString(), userRoot.toStdString());
        QVERIFY(folder->writeAtomically("\\system\\text\\新.txt", "new"));
        QCOMPARE(readTestFile(program + QStringLiteral("/system/text/新.txt")), QByteArray("new"));
        QVERIFY(!QDir(userRoot).exists());
    }

    // installedMarker alone turns a writable folder into an installed one: writes go to userRoot,
    // while reads still find the data beside the program.
    void anInstalledProgramFolderWritesToTheUserEvenWhenWritable() {
        const QString program = scratch.filePath(QStringLiteral("Program Files/青禾工具箱"));
        QVERIFY(writeTestFile(program + QStringLiteral("/system/text/文章.txt"), "beside"));
        QVERIFY(writeTestFile(program + QLatin1Char('/') + QLatin1String(installedMarker), "installed"));
        auto folder = makeDataFolderFor(program.toStdString(), userRoot.toStdString());
        QVERIFY(folder->writeAtomically(report, "report"));
        QCOMPARE(readTestFile(userRoot + QStringLiteral("/system/记忆/硬件检测结果.txt")),
                 QByteArray("report"));
        QVERIFY(!QFile::exists(program + QStringLiteral("/system/记忆/硬件检测结果.txt")));
        QCOMPARE(folder->readAll("\\system\\text\\文章.txt"), std::optional<std::string>("beside"));
    }

    void aReadOnlyProgramFolderWithItsDataWritesToTheUser() {
        if (geteuid() == 0)
            QSKIP("root may write to any folder, so a read-only one cannot be made here");
        const QString program = scratch.filePath(QStringLiteral("copied"));
        QVERIFY(writeTestFile(program + QStringLiteral("/system/text/文章.txt"), "beside"));
        // Owner read and execute only: files inside can be read but none can be created.
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        auto folder = makeDataFolderFor(program.toStdString(), userRoot.toStdString());
        QVERIFY(folder->writeAtomically(report, "report"));
        QCOMPARE(readTestFile(userRoot + QStringLiteral("/system/记忆/硬件检测结果.txt")),
                 QByteArray("report"));
        QCOMPARE(folder->readAll("\\system\\text\\文章.txt"), std::optional<std::string>("beside"));
        // Write permission is restored so that cleanup's removeRecursively can delete the folder.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // XDG_DATA_HOME is used only when it is absolute; otherwise HOME/.local/share is used, and
    // only when HOME is absolute. With no usable HOME the result is empty, even when XDG_DATA_HOME
    // is set but relative.
    void userFolderFromTheEnvironment_data() {
        // clang-format off
        QTest::addColumn<QByteArray>("xdgDataHome");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("expected");
        QTest::newRow("XDG_DATA_HOME") << QByteArray("/data/lin") << QByteArray("/home/lin") << "/data/lin/qinghe-toolbox";
        QTest::newRow("the default under HOME") << QByteArray() << QByteArray("/home/lin") << "/home/lin/.local/share/qinghe-toolbox";
        QTest::newRow("a relative XDG_DATA_HOME is ignored") << QByteArray("data") << QByteArray("/home/lin") << "/home/lin/.local/share/qinghe-toolbox";
        QTest::newRow("no HOME: no user folder") << QByteArray() << QByteArray() << "";
        QTest::newRow("empty HOME") << QByteArray() << QByteArray("") << "";
        QTest::newRow("relative HOME") << QByteArray() << QByteArray("lin") << "";
        QTest::newRow("relative XDG_DATA_HOME, no HOME") << QByteArray("data") << QByteArray() << "";
        // clang-format on
    }
    void userFolderFromTheEnvironment() {
        QFETCH(QByteArray, xdgDataHome);
        QFETCH(QByteArray, home);
        // Both variables are saved and put back before QTEST, because a failing QTEST returns from
        // the slot and would otherwise leave the environment changed for the later rows.
        const QByteArray savedXdg = qgetenv("XDG_DATA_HOME"), savedHome = qgetenv("HOME");
        setOrUnset("XDG_DATA_HOME", xdgDataHome);
        setOrUnset("HOME", home);
        const QString root = QString::fromStdString(userDataRoot());
        setOrUnset("XDG_DATA_HOME", savedXdg);
        setOrUnset("HOME", savedHome);
        // QTEST compares root with this row's expected column directly.
        QTEST(root, "expected");
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_data_folder.moc"
