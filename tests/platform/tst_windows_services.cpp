// The Windows backend against what the system really answers (run under wine on the build machine): WMI,
// the registry, the IP table, the GBK conversion, the random source, the data folder, display modes, the
// screen copied with a known picture on it, and the command runner starting a recording stand-in.
#include "platform/windows/WindowsBackends.h"
#include "tests/fakes/Fetch.h"
#include "tests/fakes/TestFiles.h"

#include <QCursor>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace {
// Registry type code for a string value; registryText compares the type returned by queryValue
// against it.
constexpr uint32_t REG_SZ = 1;

// network byte order: the first octet in the lowest-addressed byte
uint32_t ipv4(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    // The first octet lands in the lowest byte: ipv4(127, 0, 0, 1) is 0x0100007f and ipv4(255, 0,
    // 0, 0) is 0x000000ff, which is how the IP table rows hold addresses and masks.
    return uint32_t(a) | uint32_t(b) << 8 | uint32_t(c) << 16 | uint32_t(d) << 24;
}

// A batch file that writes the arguments it was started with into called.txt beside it (none there yet).
QString plantRecorder(const QString& folder) {
    // The scratch folder is shared by every test function, so a called.txt left by an earlier row
    // is removed first; otherwise it could satisfy the wait for the new one.
    QFile::remove(QDir(folder).filePath(QStringLiteral("called.txt")));
    const QString recorder = QDir(folder).filePath(QStringLiteral("recorder.bat"));
    // %* echoes all arguments as the batch file received them, and %~dp0 is the batch file's own
    // folder with a trailing backslash. An empty return means the file could not be written, and
    // callers check for it with isEmpty.
    if (!writeTestFile(recorder, "@echo off\r\necho %*> \"%~dp0called.txt\"\r\n"))
        return {};
    // Native separators are needed because the path is pasted into Windows command lines and
    // argument lists.
    return QDir::toNativeSeparators(recorder);
}
// A window of two known colours at a known place on the screen: red on the left half, blue on the right.
class KnownPicture : public QWidget {
public:
    // Frameless and kept on top, so the client area is exactly the rectangle the capture reads and
    // no other window covers it.
    KnownPicture() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        // Screen rectangle (200, 160) to (263, 207); every capture of the picture below uses these
        // same numbers.
        setGeometry(200, 160, 64, 48);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Columns 0 to 31 are red and columns 32 to 63 are blue, over all 48 rows.
        painter.fillRect(0, 0, 32, 48, Qt::red);
        painter.fillRect(32, 0, 32, 48, Qt::blue);
    }
};

// Pixels are stored row by row: in a 64-wide image, (40, 20) is index 20 * 64 + 40 = 1320. The
// mask drops the top byte, leaving 0xRRGGBB.
uint32_t rgbAt(const CapturedImage& image, int x, int y) {
    return image.argb[size_t(y) * size_t(image.width) + size_t(x)] & 0xffffff;
}
} // namespace

// Qt Test runs each private slot as a test function, and each _data slot feeds rows to the slot of
// the same name. The single QTemporaryDir lives as long as this object, so files from one test
// function are still there in the next.
class TestWindowsServices : public QObject {
    Q_OBJECT
    QTemporaryDir scratch;

private slots:
    // Runs before every test function, so no test uses a scratch folder that failed to be created.
    void init() { QVERIFY(scratch.isValid()); }

    void gbkConversion_data() {
        // Each row is converted in both directions, so a conversion that loses or changes a
        // character fails at least one of the two comparisons.
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("gbk");
        QTest::newRow("Chinese") << QByteArray("配置") << QByteArray("\xc5\xe4\xd6\xc3");
        // Plain ASCII, including CR LF, must pass through unchanged both ways.
        QTest::newRow("ASCII") << QByteArray("[a]\r\nb=1") << QByteArray("[a]\r\nb=1");
        QTest::newRow("full-width comma") << QByteArray("，") << QByteArray("\xa3\xac");
    }
    void gbkConversion() {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, gbk);
        const auto codec = makeGbkCodec();
        // toAnsi takes UTF-8 and must give the GBK bytes of the row; fromAnsi must give back the
        // original UTF-8 exactly.
        QCOMPARE(QByteArray::fromStdString(codec->toAnsi(utf8.toStdString())), gbk);
        QCOMPARE(QByteArray::fromStdString(codec->fromAnsi(gbk.toStdString())), utf8);
    }

    // The classes and properties the hardware report reads, each with a value of the right kind.
    void managementClasses_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("property");
        // When number is true, the property's text must also parse as an unsigned integer greater
        // than zero.
        QTest::addColumn<bool>("number");
        QTest::newRow("processor") << "Win32_Processor"
                                   << "Name" << false;
        QTest::newRow("board") << "Win32_BaseBoard"
                               << "Product" << false;
        QTest::newRow("memory module") << "Win32_PhysicalMemory"
                                       << "Capacity" << true;
        QTest::newRow("disk") << "Win32_DiskDrive"
                              << "Model" << false;
        QTest::newRow("graphics") << "Win32_VideoController"
                                  << "Description" << false;
        QTest::newRow("computer, as instances of its class") << "Win32_ComputerSystem"
                                                             << "TotalPhysicalMemory" << true;
        // Lowercase class name and camel-case property: this row passes only if both the query and
        // find match names regardless of case.
        QTest::newRow("class names in any case") << "win32_processor"
                                                 << "numberOfCores" << true;
    }
    void managementClasses() {
        QFETCH(QString, className);
        QFETCH(QString, property);
        QFETCH(bool, number);
        const auto management = makeWindowsManagementService();
        // No result at all means the query failed, which is different from an empty list; the test
        // needs at least one instance and checks only the first.
        const auto instances = management->instancesOf(className.toStdString());
        QVERIFY(instances);
        QVERIFY(!instances->empty());
        const ManagementValue* value = instances->front().find(property.toStdString());
        QVERIFY(value);
        QVERIFY(value->text);
        QVERIFY(!value->text->empty());
        if (number) {
            bool ok = false;
            // toULongLong runs before ok is read, because && evaluates left to right. "0" fails
            // the > 0 test and non-numeric text fails through ok.
            QVERIFY(QString::fromStdString(*value->text).toULongLong(&ok) > 0 && ok);
        }
    }

    void anUnknownClassCannotBeQueried() {
        // An unknown class gives no result at all, not an empty list.
        QVERIFY(!makeWindowsManagementService()->instancesOf("Win32_NoSuchThing"));
    }

    void registryText() {
        const auto registry = makeWindowsRegistryLookup(makeGbkCodec());
        const auto value = registry->queryValue(
            HKEY_LOCAL_MACHINE_ROOT, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "ProductName");
        QVERIFY(value);
        QCOMPARE(value->type, REG_SZ);
        QVERIFY(value->data.size() > 1);
        QCOMPARE(value->data.back(), '\0'); // stored with its terminating zero
        // A missing value and a missing key both return nothing.
        QVERIFY(!registry->queryValue(HKEY_LOCAL_MACHINE_ROOT,
                                      "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "NoSuchValue"));
        QVERIFY(!registry->queryValue(HKEY_LOCAL_MACHINE_ROOT, "SOFTWARE\\NoSuchKey", "ProductName"));
    }

    void registryFiles() {
        const auto registry = makeWindowsRegistryLookup(makeGbkCodec());
        // Native separators, because fileInFolder appends a name that already starts with a
        // backslash.
        const std::string folder = QDir::toNativeSeparators(scratch.path()).toStdString();
        QVERIFY(writeTestFile(scratch.filePath(QStringLiteral("MSINFO32.EXE")), "MZ"));
        const std::string file = registry->fileInFolder(folder, "\\MSINFO32.EXE");
        // The name is appended as given, with no separator added: a folder "C:\x" becomes
        // "C:\x\MSINFO32.EXE".
        QCOMPARE(file, folder + "\\MSINFO32.EXE");
        QVERIFY(registry->fileExists(file));
        QVERIFY(!registry->fileExists(folder + "\\MISSING.EXE"));
    }

    void ipTableHasTheLoopback() {
        const auto table = makeWindowsIpAddressTable();
        const auto rows = table->read();
        QVERIFY(rows);
        // The size the table needs is a 4-byte count followed by 24 bytes per row: with two rows,
        // 4 + 48 = 52.
        QCOMPARE(table->requiredSize(), std::optional<uint32_t>(uint32_t(4 + 24 * rows->size())));
        const auto loopback = std::find_if(rows->begin(), rows->end(), [](const IpAddressRow& row) {
            return row.address == ipv4(127, 0, 0, 1);
        });
        QVERIFY(loopback != rows->end());
        QCOMPARE(loopback->mask, ipv4(255, 0, 0, 0));
        QCOMPARE(loopback->broadcast, 1u); // Windows holds a flag here
    }

    void randomValuesStayBelowTheBound_data() {
        QTest::addColumn<uint32_t>("bound");
        // 62 fits in one byte, while 100000 needs more than two bytes, so the two rows exercise
        // bounds of different widths.
        QTest::newRow("from bytes") << 62u;
        QTest::newRow("from words") << 100000u;
    }
    void randomValuesStayBelowTheBound() {
        QFETCH(uint32_t, bound);
        // Every slot starts at bound itself, which is out of range, so any slot uniformInto leaves
        // unwritten fails the all_of check.
        std::vector<uint32_t> values(20000, bound);
        QVERIFY(makeWindowsRandomSource()->uniformInto(bound, values));
        QVERIFY(std::all_of(values.begin(), values.end(), [bound](uint32_t v) { return v < bound; }));
        std::sort(values.begin(), values.end());
        // After sort, unique gathers the distinct values at the front. For 62 there must be more
        // than 31 of 62 possible values; for 100000 there must be more than 5000 among 20000
        // draws. A source that repeats a few values fails this.
        QVERIFY(std::unique(values.begin(), values.end()) - values.begin() >
                std::min<long>(bound, 10000) / 2);
    }

    void portableBesideTheProgram() {
        const QString program = scratch.filePath(QStringLiteral("unpacked"));
        // Data already beside the program makes the folder use the program's own tree for both
        // reads and writes.
        QVERIFY(writeTestFile(program + QStringLiteral("/system/text/文章.txt"), "beside"));
        const QString user = scratch.filePath(QStringLiteral("appdata"));
        const auto folder = makeDataFolderFor(program.toStdString(), user.toStdString());
        // Paths passed to the folder start with a backslash and use Windows separators; the
        // non-ASCII file name must resolve to the same file that was written through Qt.
        QCOMPARE(folder->readAll("\\system\\text\\文章.txt"), std::optional<std::string>("beside"));
        QVERIFY(folder->writeAtomically("\\system\\text\\文章.txt", "new"));
        QCOMPARE(readTestFile(program + QStringLiteral("/system/text/文章.txt")), QByteArray("new"));
        QCOMPARE(QString::fromStdString(folder->path("\\system\\text\\文章.txt")),
                 QDir::toNativeSeparators(program + QStringLiteral("/system/text/文章.txt")));
        // Since the program folder is used, the user folder must never be created, not even empty.
        QVERIFY(!QDir(user).exists());
        // Only files directly in the program folder are listed, so the system subfolder does not
        // count; any hidden leftover file would.
        QCOMPARE(QDir(program).entryList(QDir::Files | QDir::Hidden), QStringList()); // no probe left behind
    }

    void withoutDataBesideItWritesGoToTheUser() {
        const QString program = scratch.filePath(QStringLiteral("bin"));
        // An empty program folder with no data beside it, so the data folder has to fall back to
        // the user path.
        QVERIFY(QDir().mkpath(program));
        const QString user = scratch.filePath(QStringLiteral("appdata/qinghe-toolbox"));
        const auto folder = makeDataFolderFor(program.toStdString(), user.toStdString());
        // The user folder and its system and 记忆 subfolders do not exist yet, so the write must
        // create them.
        QVERIFY(folder->writeAtomically("\\system\\记忆\\配置.ini", "mine"));
        QCOMPARE(readTestFile(user + QStringLiteral("/system/记忆/配置.ini")), QByteArray("mine"));
        QCOMPARE(folder->readAll("\\system\\记忆\\配置.ini"), std::optional<std::string>("mine"));
    }

    // The file held open by another program (Qt opens files without sharing their deletion): the rename
    // fails, the old file stays and the new one goes.
    void aFailedReplaceKeepsTheOldFile() {
        const QString folder = scratch.filePath(QStringLiteral("held"));
        QVERIFY(writeTestFile(folder + QStringLiteral("/配置.ini"), "old"));
        // Opening the file read-only keeps a handle on it while writeAtomically runs.
        QFile holder(folder + QStringLiteral("/配置.ini"));
        QVERIFY(holder.open(QIODevice::ReadOnly));
        const bool written = makeLocalDataFolder(folder.toStdString())->writeAtomically("\\配置.ini", "new");
        // Closed right after the write, so the checks below run with no handle left open.
        holder.close();
        QVERIFY(!written);
        QCOMPARE(readTestFile(folder + QStringLiteral("/配置.ini")), QByteArray("old"));
        // Hidden and system files are listed too: any temporary file from the failed replace must
        // already be gone.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("配置.ini")});
    }

    void theUserFolderIsUnderApplicationData() {
        const QString root = QString::fromStdString(userDataRoot());
        // userDataRoot returns a native path, ending in a backslash and the folder name.
        QVERIFY(root.endsWith(QStringLiteral("\\qinghe-toolbox")));
        QVERIFY(QDir::isAbsolutePath(root));
    }

    void displayModes() {
        const auto modes = makeWindowsDisplayModes();
        int width = 0, height = 0;
        QVERIFY(modes->currentSize(width, height));
        QVERIFY(width > 0 && height > 0);
        DisplayModeRequest current;
        QVERIFY(modes->currentMode(current));
        // currentMode must describe the same size that currentSize reported.
        QCOMPARE(current.dmPelsWidth, uint32_t(width));
        QCOMPARE(current.dmPelsHeight, uint32_t(height));
        // Only asked whether it would work (CDS_TEST): a mode no display offers is refused.
        DisplayModeRequest absurd = current;
        absurd.dmPelsWidth = 12345;
        // A 12345 x 677 mode is not offered by any display.
        absurd.dmPelsHeight = 677;
        constexpr uint32_t testOnly = 0x00000002;
        // change returns a result whose code, for a mode that is only tested, must be the bad-mode
        // code; the display itself is not touched.
        QCOMPARE(modes->change(absurd, testOnly).code, display::DISP_CHANGE_BADMODE);
    }

    void screenCopyShowsWhatIsOnTheScreen() {
        QCursor::setPos(5, 5); // away from the picture first
        KnownPicture picture;
        picture.show();
        // Exposed only means Qt painted the window; the screen may show it later, hence the wait
        // that follows.
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        const auto capture = makeWindowsScreenCapture();
        CapturedImage image;
        QVERIFY(QTest::qWaitFor(
            [&] { return capture->capture(200, 160, 64, 48, image) && rgbAt(image, 40, 20) == 0x0000ff; }));
        QCOMPARE(image.width, 64);
        QCOMPARE(image.height, 48);
        // The corner pixels of each half: x 0 and 31 are red, x 32 and 63 are blue, on both the
        // top row and the bottom row.
        QCOMPARE(rgbAt(image, 0, 0), 0xff0000u);
        QCOMPARE(rgbAt(image, 31, 47), 0xff0000u);
        QCOMPARE(rgbAt(image, 32, 0), 0x0000ffu);
        QCOMPARE(rgbAt(image, 63, 47), 0x0000ffu);

        // The part off the screen stays black; the part on it is copied.
        QVERIFY(capture->capture(-8, -8, 16, 16, image));
        QCOMPARE(rgbAt(image, 0, 0), 0u);

        // The pointer is drawn where it is: over the red half, the arrow's pixels are not red.
        QCursor::setPos(210, 170);
        int x = 0, y = 0;
        // The wait lasts until the capture reports the same pointer position that was set.
        QVERIFY(QTest::qWaitFor([&] { return capture->cursorPosition(x, y) && x == 210 && y == 170; }));
        // The window sets its arrow once the system tells it the pointer is over it.
        int notRed = 0;
        const bool drawn = QTest::qWaitFor([&] {
            notRed = 0;
            if (!capture->capture(200, 160, 64, 48, image))
                return false;
            // Scans an 8 x 12 block of 96 pixels starting at image (10, 10), below and to the
            // right of the pointer's position; more than 10 must differ from red. notRed is reset
            // on each try, so a failure message shows the count from the last try.
            for (int dy = 0; dy < 12; ++dy)
                for (int dx = 0; dx < 8; ++dx)
                    notRed += rgbAt(image, 10 + dx, 10 + dy) != 0xff0000u;
            return notRed > 10;
        });
        QVERIFY2(drawn, qPrintable(QString::number(notRed)));
        // (50, 40) lies in the blue half, well clear of the scanned block.
        QCOMPARE(rgbAt(image, 50, 40), 0x0000ffu); // far from it, the picture
    }

    // The command lines go to the system as written; a recording batch file stands in for the program.
    void commandLinesStartTheProgram_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QByteArray>("recorded");
        // {recorder} is replaced with the batch file's path before the line is started; the quotes
        // around it belong to the command line itself.
        QTest::newRow("switches") << "\"{recorder}\" -s -t 0" << QByteArray("-s -t 0");
        QTest::newRow("quoted words stay quoted")
            << "\"{recorder}\" \"two words\" x" << QByteArray("\"two words\" x");
        QTest::newRow("environment references")
            << "%QH_RECORDER% /c net start winmgmt" << QByteArray("/c net start winmgmt");
    }
    void commandLinesStartTheProgram() {
        QFETCH(QString, commandLine);
        QFETCH(QByteArray, recorded);
        const QString recorder = plantRecorder(scratch.path());
        QVERIFY(!recorder.isEmpty());
        // Set for every row, but only the environment row refers to it.
        qputenv("QH_RECORDER", recorder.toLocal8Bit());
        const auto commands = makeWindowsCommandRunner();
        QVERIFY(commands->startCommandLine(
            commandLine.replace(QStringLiteral("{recorder}"), recorder).toStdString(), WindowStyle::Hidden));
        const QString called = scratch.filePath(QStringLiteral("called.txt"));
        // Waiting up to 20 seconds for the trailing newline written by echo means the file is read
        // only after it has been completely written.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(called) && readTestFile(called).endsWith('\n'), 20000);
        // trimmed removes echo's CR LF; the "%*>" form in the batch file puts no space before the
        // redirect.
        QCOMPARE(readTestFile(called).trimmed(), recorded);
    }

    void programArgumentsAreQuotedForIt() {
        const QString recorder = plantRecorder(scratch.path());
        QVERIFY(!recorder.isEmpty());
        // "two words" contains a space, so the runner must quote it, while "one" must stay bare.
        QVERIFY(makeWindowsCommandRunner()->startProgram({recorder.toStdString(), "one", "two words"},
                                                         WindowStyle::Minimized));
        const QString called = scratch.filePath(QStringLiteral("called.txt"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(called) && readTestFile(called).endsWith('\n'), 20000);
        QCOMPARE(readTestFile(called).trimmed(), QByteArray("one \"two words\""));
    }

    // A watched tool tells how it ended and what it printed, error output included.
    void watchedToolTellsHowItEnded_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("said");
        // Writes only to error output and exits with 5, so the expected text can come only from
        // the error stream.
        QTest::newRow("refused") << QByteArray("@echo off\r\necho Access denied 1>&2\r\nexit /b 5\r\n") << 5
                                 << QByteArray("Access denied");
        // %1 is the first argument, which is the -s added to the command line below.
        QTest::newRow("ends well") << QByteArray("@echo off\r\necho %1\r\nexit /b 0\r\n") << 0
                                   << QByteArray("-s");
    }
    void watchedToolTellsHowItEnded() {
        QFETCH(QByteArray, script);
        const QString tool = QDir(scratch.path()).filePath(QStringLiteral("tool.bat"));
        QVERIFY(writeTestFile(tool, script));
        // The tool's path is quoted so a scratch folder with spaces still starts the right file.
        const ToolCommand command{"\"" + QDir::toNativeSeparators(tool).toStdString() + "\" -s", {}};
        std::unique_ptr<WatchedProgram> program =
            makeWindowsCommandRunner()->startWatchedTool(command, WindowStyle::Hidden);
        QVERIFY(program);
        WatchedProgram::State state;
        // state is assigned inside the condition, so the value checked below is the same one that
        // reported ended.
        QTRY_VERIFY_WITH_TIMEOUT((state = program->state()).ended, 20000);
        // fetch reads the current row's column by name, as QFETCH would.
        QCOMPARE(state.exitCode, fetch<int>("exitCode"));
        QCOMPARE(QByteArray::fromStdString(state.output).trimmed(), fetch<QByteArray>("said"));
        // A program that does not exist gives a null WatchedProgram, not one that ends later with
        // an error code.
        QVERIFY(!makeWindowsCommandRunner()->startWatchedTool({"qinghe-no-such-program.exe -s", {}},
                                                              WindowStyle::Hidden));
    }

    void aMissingProgramIsReported() {
        const auto commands = makeWindowsCommandRunner();
        // Both ways of starting a program report failure when it does not exist, and so does an
        // empty command line.
        QVERIFY(!commands->startCommandLine("qinghe-no-such-program.exe -s", WindowStyle::Hidden));
        QVERIFY(!commands->startProgram({"qinghe-no-such-program.exe"}, WindowStyle::Normal));
        QVERIFY(!commands->startCommandLine("", WindowStyle::Normal));
    }
};

// QTEST_MAIN supplies main. The moc include after it is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestWindowsServices)
#include "tst_windows_services.moc"
