/*
 * Tests the reader and writer of a sectioned key=value settings file kept under the fake data
 * folder in the code page that toAnsi and fromAnsi convert to and from. Each case builds a fresh
 * FakeServices, writes raw file text through writeFile, then uses profileOf to build a
 * PrivateProfile over that fake's data folder and codec and checks value() or setValue() against
 * expected text or the bytes readFile gets back. A read returns the caller's default when the
 * file, section or key is absent, and a write needs the folder to exist and leaves every line
 * ending as CR LF.
 */
#include "tests/fakes/FakeServices.h"
#include "webwindows/PrivateProfile.h"

#include <QFile>
#include <QTest>

namespace {
// The path is resolved inside the fake data folder by both writeFile and readFile, and its folder
// part is the one makeFolder creates.
const QString file = QStringLiteral("\\system\\记忆\\配置.ini");
const QString section = QStringLiteral("播放器");
const QString key = QStringLiteral("网站");
const QString fallback = QStringLiteral("http://default.example/360desk.html");
} // namespace

class TestPrivateProfile : public QObject {
    Q_OBJECT

    // File contents are written in UTF-8 here and stored in GBK, as the program finds them.
    void writeFile(FakeServices& fake, const QString& text) {
        // toAnsi turns the test's Unicode text into the code-page bytes, so the profile reads
        // exactly what it would find on disk.
        fake.writeData(file, fake.services.toAnsi(text));
    }
    QByteArray readFile(FakeServices& fake) {
        QFile in(fake.dataPath(file));
        // A file that cannot be opened reads as an empty array, so a missing file and an empty one
        // compare equal here.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // The installed data holds the folder; the program creates none.
    void makeFolder(FakeServices& fake) { fake.writeData(QStringLiteral("\\system\\记忆\\other"), ""); }
    PrivateProfile profileOf(FakeServices& fake) {
        // A new profile is built on every call, so roundTrip reads back through an instance other
        // than the one that wrote.
        return PrivateProfile(*fake.services.os.dataFolder, *fake.services.os.codec, file.toStdString());
    }

private slots:
    void read_data() {
        // clang-format off
        QTest::addColumn<QString>("content"); // null: no file at all
        QTest::addColumn<QString>("expected");
        // A null content means read() writes nothing at all, while the empty-file row writes a
        // zero-length file; both must give the fallback.
        QTest::newRow("no file") << QString() << fallback;
        QTest::newRow("empty file") << "" << fallback;
        QTest::newRow("no section") << "[其他]\r\n网站=x\r\n" << fallback;
        QTest::newRow("no key") << "[播放器]\r\n音量=5\r\n" << fallback;
        // The key in the earlier section must not match once the lookup is scoped to the section
        // asked for.
        QTest::newRow("key only in another section") << "[其他]\r\n网站=x\r\n[播放器]\r\n" << fallback;
        QTest::newRow("found") << "[播放器]\r\n网站=http://a/b\r\n" << "http://a/b";
        // A key present with nothing after '=' yields an empty string, not the fallback.
        QTest::newRow("empty value is a value") << "[播放器]\r\n网站=\r\n" << "";
        QTest::newRow("blanks around names and value") << "  [ 播放器 ]  \r\n  网站  =  http://a  \r\n" << "http://a";
        QTest::newRow("quotes dropped") << "[播放器]\r\n网站=\"http://a b\"\r\n" << "http://a b";
        // Only a matching pair of quotes is stripped; a single leading quote stays part of the
        // value.
        QTest::newRow("lone quote kept") << "[播放器]\r\n网站=\"http://a\r\n" << "\"http://a";
        QTest::newRow("bare LF lines") << "[播放器]\n网站=http://lf\n" << "http://lf";
        QTest::newRow("first of duplicate keys") << "[播放器]\r\n网站=1\r\n网站=2\r\n" << "1";
        // The file holds only [Player] and Site, so the lookup of the test's own section and key
        // finds nothing; case folding itself is checked in namesMatchWithoutCase.
        QTest::newRow("section names ignore case") << "[Player]\r\nSite=ok\r\n" << fallback;
        // Only the first '=' splits key from value; later ones stay in the value.
        QTest::newRow("value with equals sign") << "[播放器]\r\n网站=http://a/?x=1&y=2\r\n" << "http://a/?x=1&y=2";
        QTest::newRow("chinese value") << "[播放器]\r\n网站=http://音乐.cn/电台\r\n" << "http://音乐.cn/电台";
        // clang-format on
    }
    void read() {
        QFETCH(QString, content);
        QFETCH(QString, expected);
        FakeServices fake;
        if (!content.isNull())
            writeFile(fake, content);
        QCOMPARE(profileOf(fake).value(section, key, fallback), expected);
    }

    // PLAYER and site still find [Player] and Site, so neither name is compared by case.
    void namesMatchWithoutCase() {
        FakeServices fake;
        writeFile(fake, QStringLiteral("[Player]\r\nSite=ok\r\n"));
        QCOMPARE(profileOf(fake).value(QStringLiteral("PLAYER"), QStringLiteral("site"), fallback),
                 QStringLiteral("ok"));
    }

    void longValuesAreCutTo255Bytes_data() {
        // clang-format off
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        const QString ascii = QStringLiteral("http://a/") + QString(247, QLatin1Char('x')); // 256 bytes
        // Cutting to 255 bytes drops the last x from the 256-byte value.
        QTest::newRow("256 bytes") << ascii << ascii.left(255);
        QTest::newRow("255 bytes kept whole") << ascii.left(255) << ascii.left(255);
        // 9 + 123 * 2 = 255 bytes: every double-byte character fits.
        const QString wide = QStringLiteral("http://a/") + QString(124, QChar(0x97F3)); // 音
        // The stored value is 9 + 124 * 2 = 257 bytes; the cut at 255 keeps the 123 double-byte
        // characters that fit whole.
        QTest::newRow("double-byte fits") << wide << wide.left(9 + 123);
        // One byte more: the cut falls inside a character, which is dropped.
        QTest::newRow("cut inside a character") << QStringLiteral("/") + wide << (QStringLiteral("/") + wide).left(1 + 9 + 122);
        // clang-format on
    }
    void longValuesAreCutTo255Bytes() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        FakeServices fake;
        writeFile(fake, QStringLiteral("[播放器]\r\n网站=") + stored + QStringLiteral("\r\n"));
        QCOMPARE(profileOf(fake).value(section, key, fallback), expected);
    }

    // makeFolder comes first because setValue fails when the folder is missing; the expected bytes
    // show no blank line before the section.
    void writeCreatesTheFileInGbkWithCrLf() {
        FakeServices fake;
        makeFolder(fake);
        QVERIFY(profileOf(fake).setValue(section, key, QStringLiteral("http://a/音乐")));
        QCOMPARE(readFile(fake), fake.services.toAnsi(QStringLiteral("[播放器]\r\n网站=http://a/音乐\r\n")));
        QVERIFY(readFile(fake).contains("\xb2\xa5\xb7\xc5\xc6\xf7")); // 播放器 in GBK
    }

    void writeKeepsEverythingElse_data() {
        // The %1 placeholder is filled with old or new, so the before and after texts differ only
        // in that one value while comments, blank lines and the other section's same-named key
        // must survive.
        const QString wholeFile = QStringLiteral("; "
                                                 "注释\r\n[窗口]\r\n宽=1\r\n\r\n[播放器]\r\n音量=5\r\n网站=%"
                                                 "1\r\n列表=a\r\n\r\n[其他]\r\n网站=x\r\n");
        // clang-format off
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("replaces the value") << "[播放器]\r\n网站=old\r\n" << "[播放器]\r\n网站=new\r\n";
        QTest::newRow("other sections and keys kept") << wholeFile.arg("old") << wholeFile.arg("new");
        // The new key goes after the section's last key, ahead of the blank line that parts it
        // from the next section.
        QTest::newRow("key added at the end of its section") << "[播放器]\r\n音量=5\r\n\r\n[其他]\r\nk=v\r\n" << "[播放器]\r\n音量=5\r\n网站=new\r\n\r\n[其他]\r\nk=v\r\n";
        // The file lacks a final line break; the writer ends that line with CR LF, adds a blank
        // line, then appends the section.
        QTest::newRow("section added at the end") << "[其他]\r\nk=v" << "[其他]\r\nk=v\r\n\r\n[播放器]\r\n网站=new\r\n";
        QTest::newRow("LF file comes back CR LF") << "[其他]\nk=v\n[播放器]\n网站=old\n" << "[其他]\r\nk=v\r\n[播放器]\r\n网站=new\r\n";
        // clang-format on
    }
    void writeKeepsEverythingElse() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        FakeServices fake;
        writeFile(fake, before);
        QVERIFY(profileOf(fake).setValue(section, key, QStringLiteral("new")));
        // The bytes are decoded before comparing, so expected rows can be written as Unicode text.
        QCOMPARE(fake.services.fromAnsi(readFile(fake)), after);
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("address") << "http://127.0.0.1:8080/a?b=c";
        QTest::newRow("chinese") << "http://音乐.cn/电台/豆瓣FM";
        QTest::newRow("empty") << "";
    }
    void roundTrip() {
        QFETCH(QString, value);
        FakeServices fake;
        // A section with the same key name already exists, so the write must add its own section
        // and leave the other's value as x.
        writeFile(fake, QStringLiteral("[其他]\r\n网站=x\r\n"));
        QVERIFY(profileOf(fake).setValue(section, key, value));
        QCOMPARE(profileOf(fake).value(section, key, fallback), value);
        QCOMPARE(profileOf(fake).value(QStringLiteral("其他"), key, fallback), QStringLiteral("x"));
    }

    void aLineBreakCannotAddEntries() {
        FakeServices fake;
        makeFolder(fake);
        // Whatever follows the line break does not come back as part of the value, and the text
        // placed after it never becomes a section or key that can be read.
        QVERIFY(profileOf(fake).setValue(section, key, QStringLiteral("http://a\r\n[其他]\r\nk=v")));
        QCOMPARE(profileOf(fake).value(section, key, fallback), QStringLiteral("http://a"));
        QCOMPARE(profileOf(fake).value(QStringLiteral("其他"), QStringLiteral("k"), fallback), fallback);
    }

    void writeFailsWithoutTheFolder() {
        FakeServices fake; // the data folder holds no \system\记忆
        QVERIFY(!profileOf(fake).setValue(section, key, QStringLiteral("x")));
        // The failed write stored nothing, so the read still returns the fallback.
        QCOMPARE(profileOf(fake).value(section, key, fallback), fallback);
    }

    void installedFileHoldsTheDefaultPage() {
        // Built with true, this fake already holds the file: the read gets its page instead of the
        // fallback, and the raw file ends in CR LF.
        FakeServices fake(true);
        QCOMPARE(profileOf(fake).value(section, key, fallback),
                 QStringLiteral("http://web.kugou.com/360desk.html"));
        QVERIFY(readFile(fake).endsWith("\r\n"));
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestPrivateProfile)
#include "tst_private_profile.moc"
