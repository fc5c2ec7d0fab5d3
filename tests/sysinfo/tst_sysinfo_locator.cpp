/*
 * Tests how the system-information tool is found and started. GetKeyValue reads one registry value
 * through the fake services and turns text or dword data into a string. StartSysInfo tries the
 * stored tool path, then a folder value, and shows a message when neither starts. The Linux
 * registry lookup answers the same registry questions from the desktop's info program on PATH or
 * from a per-user exports folder. Each test builds its own FakeServices, fills in values, existing
 * files and the command outcome, and then checks the command lines started and the messages shown.
 */
#include "platform/linux/LinuxBackends.h"
#include "sysinfo/SysInfoLocator.h"
#include "tests/fakes/FakeServices.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The fake registry is keyed by the key path with the value name as its last segment. getKeyValue
// splits it back with section('\\', 0, -2), which gives the key ending in "MSINFO" and then
// "PATH".
const std::string msinfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\PATH";
// The second value names a folder. The startSysInfo rows show it is used only when the first value
// is absent.
const std::string location = "SOFTWARE\\Microsoft\\Shared Tools Location\\MSINFO";

// Type 1 is the text type, as in the getKeyValue rows. Callers append the terminating '\0'
// themselves when the stored text should carry one.
RegistryValue text(const std::string& value) {
    return {1, value};
}

// Makes a one-line shell script that the owner may execute, so the Linux lookup counts it as a
// runnable program in that folder.
void makeExecutable(const QString& path) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
}
} // namespace

class TestSysInfoLocator : public QObject {
    Q_OBJECT
private slots:
    // The rows show the rules. Text loses only one trailing zero: the 16 bytes of the first row
    // give 15 characters. A dword is read least significant byte first and printed as "&h" with no
    // leading zeros, so bytes 04 03 02 01 give &h1020304 and 00 01 00 00 give &h100. Type 3 still
    // returns true but leaves the result untouched.
    void getKeyValue_data() {
        // clang-format off
        QTest::addColumn<uint32_t>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("result");
        QTest::newRow("text with its terminating zero") << 1u << QByteArray("C:\\msinfo32.exe\0", 16) << "C:\\msinfo32.exe";
        QTest::newRow("text without it keeps every character") << 1u << QByteArray("C:\\tool") << "C:\\tool";
        QTest::newRow("text in the ANSI code page") << 1u << QByteArray("C:\\\xcf\xb5\xcd\xb3\0", 8) << "C:\\系统";
        QTest::newRow("empty text") << 1u << QByteArray("\0", 1) << "";
        QTest::newRow("dword, most significant first") << 4u << QByteArray("\x04\x03\x02\x01", 4) << "&h1020304";
        QTest::newRow("dword with zero bytes") << 4u << QByteArray("\x00\x01\x00\x00", 4) << "&h100";
        QTest::newRow("other type leaves the result") << 3u << QByteArray("\x01\x02", 2) << "before";
        // clang-format on
    }
    void getKeyValue() {
        QFETCH(uint32_t, type);
        QFETCH(QByteArray, data);
        FakeServices fakes;
        // The QByteArray carries its size, so embedded and trailing zero bytes survive into the
        // stored string.
        fakes.registry->values[msinfo] = {type, data.toStdString()};
        QString result = QStringLiteral("before");
        QVERIFY(GetKeyValue(fakes.services, HKEY_LOCAL_MACHINE_ROOT,
                            QString::fromStdString(msinfo).section('\\', 0, -2), QStringLiteral("PATH"),
                            result));
        QTEST(result, "result");
    }

    void getKeyValueFailures() {
        FakeServices fakes;
        // One character over the accepted length: 1025 characters fail, while 1024 below succeed.
        fakes.registry->values[msinfo] = text(std::string(1025, 'x'));
        QString result = QStringLiteral("before");
        QVERIFY(!GetKeyValue(fakes.services, HKEY_LOCAL_MACHINE_ROOT,
                             "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", result));
        // A failed read empties the result rather than leaving "before" in place.
        QCOMPARE(result, QString());
        result = QStringLiteral("before");
        // A missing key fails in the same way and also empties the result.
        QVERIFY(!GetKeyValue(fakes.services, HKEY_LOCAL_MACHINE_ROOT, "SOFTWARE\\Nothing", "PATH", result));
        QCOMPARE(result, QString());
        fakes.registry->values[msinfo] = text(std::string(1024, 'x'));
        QVERIFY(GetKeyValue(fakes.services, HKEY_LOCAL_MACHINE_ROOT,
                            "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", result));
        QCOMPARE(result.size(), 1024);
    }

    void startSysInfo_data() {
        // clang-format off
        QTest::addColumn<QString>("path");      // value 1, or empty for none
        QTest::addColumn<QString>("folder");    // value 2, or empty for none
        QTest::addColumn<bool>("toolInFolder"); // MSINFO32.EXE is in that folder
        QTest::addColumn<bool>("startSucceeds");
        QTest::addColumn<QStringList>("started"); // command lines, in order
        QTest::addColumn<bool>("message");
        // The rows show that value 1 is started exactly as stored, even when it names a missing
        // file. A failed start is not followed by a try through the folder, and it brings the
        // message. A folder containing blanks gets the whole tool path quoted.
        QTest::newRow("value 1 starts as stored") << "C:\\msinfo32.exe" << "D:\\Tools" << true << true << QStringList{"C:\\msinfo32.exe"} << false;
        QTest::newRow("value 1 naming a missing file: no second try") << "C:\\missing.exe" << "D:\\Tools" << true << false << QStringList{"C:\\missing.exe"} << true;
        QTest::newRow("value 2 folder with the tool") << "" << "D:\\Tools" << true << true << QStringList{"D:\\Tools\\MSINFO32.EXE"} << false;
        QTest::newRow("value 2 folder with blanks is quoted") << "" << "C:\\Common Files\\MSInfo" << true << true << QStringList{"\"C:\\Common Files\\MSInfo\\MSINFO32.EXE\""} << false;
        QTest::newRow("value 2 folder without the tool") << "" << "D:\\Tools" << false << true << QStringList{} << true;
        QTest::newRow("both absent") << "" << "" << false << true << QStringList{} << true;
        // clang-format on
    }
    void startSysInfo() {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(bool, toolInFolder);
        QFETCH(bool, startSucceeds);
        FakeServices fakes;
        if (!path.isEmpty())
            fakes.registry->values[msinfo] = text(path.toStdString() + '\0');
        if (!folder.isEmpty())
            fakes.registry->values[location] = text(folder.toStdString() + '\0');
        // The existence check is matched against exactly folder + "\\MSINFO32.EXE".
        if (toolInFolder)
            fakes.registry->existingFiles.push_back(folder.toStdString() + "\\MSINFO32.EXE");
        fakes.commands->succeed = startSucceeds;
        StartSysInfo(fakes.services, nullptr);
        QStringList started;
        for (const auto& call : fakes.commands->calls) {
            // Every start, whichever value it came from, uses the normal window style.
            QCOMPARE(call.style, WindowStyle::Normal);
            started << QString::fromStdString(call.commandLine);
        }
        QTEST(started, "started");
        QFETCH(bool, message);
        // Exactly one message appears whenever nothing was started or the start failed. None
        // appears otherwise.
        QCOMPARE(fakes.messages->shown.size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(fakes.messages->shown[0].text, QStringLiteral("此时系统信息不可用"));
            QCOMPARE(fakes.messages->shown[0].title, QStringLiteral("青禾工具箱"));
            QCOMPARE(fakes.messages->shown[0].icon, MessageIcon::None);
        }
    }

    // The Linux answers: the desktop's info program found on PATH, else a known folder holding one.
    void linuxRegistry() {
        // HOME and PATH point at empty temporary folders, so only the files this test creates can
        // be found.
        QTemporaryDir home, bin;
        qputenv("HOME", home.path().toUtf8());
        qputenv("PATH", bin.path().toUtf8());
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        auto registry = makeLinuxRegistryLookup();
        // With nothing on PATH, the tool path has no value.
        QVERIFY(!registry->queryValue(HKEY_LOCAL_MACHINE_ROOT, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                                      "PATH"));

        // Both programs are present. The answer below is the one matching the desktop set above,
        // not the other one.
        makeExecutable(bin.path() + "/hardinfo");
        makeExecutable(bin.path() + "/kinfocenter");
        // A lower-case key and the value name "Path" still match, so the lookup ignores case.
        auto value = registry->queryValue(HKEY_LOCAL_MACHINE_ROOT,
                                          "software\\microsoft\\shared tools\\msinfo", "Path");
        QVERIFY(value);
        QCOMPARE(value->type, 1u);
        // The path is returned in the Windows form: text type 1 with its terminating zero.
        QCOMPARE(value->data, bin.path().toStdString() + "/kinfocenter" + '\0');

        QVERIFY(!registry->queryValue(HKEY_LOCAL_MACHINE_ROOT, "SOFTWARE\\Microsoft\\Shared Tools Location",
                                      "MSINFO"));
        // Until this exports folder holds an info program, the folder value is absent.
        const QString exports = home.path() + "/.local/share/flatpak/exports/bin";
        QDir().mkpath(exports);
        makeExecutable(exports + "/org.kde.kinfocenter");
        value = registry->queryValue(HKEY_LOCAL_MACHINE_ROOT, "SOFTWARE\\Microsoft\\Shared Tools Location",
                                     "MSINFO");
        QVERIFY(value);
        QCOMPARE(value->data, exports.toStdString() + '\0');
        // fileInFolder maps the Windows tool name onto the desktop's program inside the given
        // folder.
        const std::string tool = registry->fileInFolder(exports.toStdString(), "\\MSINFO32.EXE");
        QCOMPARE(tool, exports.toStdString() + "/org.kde.kinfocenter");
        QVERIFY(registry->fileExists(tool));
        // In a folder without such a program, the mapped path does not exist.
        QVERIFY(!registry->fileExists(registry->fileInFolder(home.path().toStdString(), "\\MSINFO32.EXE")));
    }
};

QTEST_GUILESS_MAIN(TestSysInfoLocator)
#include "tst_sysinfo_locator.moc"
