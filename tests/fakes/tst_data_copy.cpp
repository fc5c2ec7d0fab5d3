// The copy of the installed data that window tests start from: only a real data folder is ever copied.
#include "tests/fakes/DataCopy.h"
#include "tests/fakes/TestFiles.h"
#include "tests/fakes/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Every entry under a folder, relative to it, sorted.
QStringList listing(const QString& folder) {
    QStringList entries;
    // Without FollowSymlinks a link is listed but never entered, and QDir::System also lists
    // broken links, so a copied link would show up here.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    // Sorting makes the comparison independent of the order the iterator visits entries.
    entries.sort();
    return entries;
}
} // namespace

class TestDataCopy : public QObject {
    Q_OBJECT
private slots:
    // Each row is a source that copyDataFolder must refuse: an empty path, the root, a relative
    // path, a missing folder, and a real folder that lacks system/.
    void refusesWhatIsNotADataFolder_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("empty") << QString();
        QTest::newRow("root") << QStringLiteral("/");
        QTest::newRow("relative") << QStringLiteral("data");
        QTest::newRow("missing") << QStringLiteral("/nonexistent-data-folder");
        QTest::newRow("a folder without system/") << sourceFolder() + QStringLiteral("/tests");
    }
    void refusesWhatIsNotADataFolder() {
        QFETCH(QString, source);
        QTemporaryDir target;
        QVERIFY(target.isValid());
        QVERIFY(!copyDataFolder(source, target.path()).isEmpty());
        QVERIFY(listing(target.path()).isEmpty());
    }

    void copiesTheDataFolderWithoutFollowingLinks() {
        QTemporaryDir source, outside, target;
        QVERIFY(source.isValid() && outside.isValid() && target.isValid());
        // CRLF line ends check that the bytes are copied unchanged, not rewritten as text.
        QVERIFY(writeTestFile(source.filePath(QStringLiteral("system/记忆/配置.ini")), "[a]\r\nb=1\r\n"));
        QVERIFY(writeTestFile(source.filePath(QStringLiteral("使用说明.txt")), "guide"));
        QVERIFY(writeTestFile(outside.filePath(QStringLiteral("secret")), "not data"));
        // The link inside system/ points at a folder outside the source; the expected listing has
        // neither the link nor the file it leads to.
        QVERIFY(QFile::link(outside.path(), source.filePath(QStringLiteral("system/elsewhere"))));
        QCOMPARE(copyDataFolder(source.path(), target.path()), QString());
        QCOMPARE(listing(target.path()),
                 (QStringList{"system", "system/记忆", "system/记忆/配置.ini", "使用说明.txt"}));
        QFile copy(target.filePath(QStringLiteral("system/记忆/配置.ini")));
        // Opening for writing proves the copy does not inherit a read-only mode.
        QVERIFY(copy.open(QIODevice::ReadWrite)); // the test's own copy is writable
        QCOMPARE(copy.readAll(), QByteArray("[a]\r\nb=1\r\n"));
    }

    void theInstalledDataIsThere() {
        QTemporaryDir target;
        QVERIFY(target.isValid());
        // Compares the whole tree of the installed data folder, entry by entry, with its copy.
        QCOMPARE(copyDataFolder(installedDataFolder(), target.path()), QString());
        QCOMPARE(listing(target.path()), listing(installedDataFolder()));
    }
};

// A QCoreApplication is enough; no widgets are made.
QTEST_GUILESS_MAIN(TestDataCopy)
#include "tst_data_copy.moc"
