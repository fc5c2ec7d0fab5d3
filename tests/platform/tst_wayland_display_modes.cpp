#include "platform/linux/LinuxBackends.h"
#include "tests/fakes/FakeSessionInfo.h"
#include "tests/fakes/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The Linux display modes under Wayland and XWayland against recording stubs of the compositor's
// configuration programs. PATH holds nothing but the stubs and no Wayland or X display is named, so no real
// compositor can ever be reached from here; an X11 session is never asked for a switch.

namespace {

using namespace display;

// A monitor at the origin as wlr-randr 0.2.0 lists it, showing the mode given.
QString wlrMonitor(const QString& current) {
    QString text = QStringLiteral("DP-2 \"Goldstar Company Ltd 22MP55 (DP-2)\"\n"
                                  "  Enabled: yes\n"
                                  "  Modes:\n");
    for (const char* mode : {"1280x1024 px, 75.025002 Hz", "1280x1024 px, 60.020000 Hz (preferred)",
                             "800x600 px, 75.000000 Hz", "800x600 px, 60.317001 Hz"}) {
        QString line = QString::fromLatin1(mode);
        if (line == current || line.startsWith(current + QStringLiteral(" ("))) {
            const bool preferred = line.endsWith(QLatin1String(" (preferred)"));
            line = line.section(QLatin1String(" ("), 0, 0) +
                   (preferred ? QStringLiteral(" (preferred, current)") : QStringLiteral(" (current)"));
        }
        text += QStringLiteral("    ") + line + QLatin1Char('\n');
    }
    return text + QStringLiteral("  Position: 0,0\n  Transform: normal\n  Scale: 1.000000\n");
}

// How wlroots lists a virtual output to wlr-randr: its size is its one mode.
QString wlrVirtual(const QString& size) {
    return QStringLiteral("HEADLESS-1 \"Headless output 1\"\n  Enabled: yes\n  Modes:\n"
                          "    %1 px, 60.000000 Hz (current)\n  Position: 0,0\n")
        .arg(size);
}

// wlr-randr 0.2.0 against Debian 12's headless sway 1.7.
const QString wlrSway17Headless =
    QStringLiteral("HEADLESS-1 \"Headless output 1\"\n  Enabled: no\n  Modes:\n    0x0 px\n");

QString swayHeadless(const QString& size) {
    return QStringLiteral("Output HEADLESS-1 'headless headless ' (focused)\n"
                          "  Current mode: %1 @ 60.000 Hz\n"
                          "  Position: 0,0\n"
                          "  Scale factor: 1.000000\n"
                          "  Workspace: 1\n\n")
        .arg(size);
}

void writeFile(const QString& path, const QString& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// A stub of a configuration program: it logs its arguments and, like the program, refuses an option it does
// not know (GNU getopt reads options anywhere before "--"); asked with listArgs it prints <name>.before, or
// <name>.after once it was asked for anything else (a switch, which it answers with 0). Shell built-ins only:
// PATH holds nothing else.
void writeStub(const QString& folder, const QString& name, const QString& options, const QString& listArgs,
               int listExit) {
    const QString script =
        QStringLiteral("#!/bin/sh\n"
                       "here='%1'\n"
                       "printf '%s' '%2' >> \"$here/log\"\n"
                       "for a in \"$@\"; do printf ' [%s]' \"$a\" >> \"$here/log\"; done\n"
                       "printf '\\n' >> \"$here/log\"\n"
                       "for a in \"$@\"; do\n"
                       "  [ \"$a\" = -- ] && break\n"
                       "  case \"$a\" in -*) case ' %5 ' in *\" $a \"*) ;; *) exit 1 ;; esac ;; esac\n"
                       "done\n"
                       "if [ \"$*\" != '%3' ]; then : > \"$here/%2.switched\"; exit 0; fi\n"
                       "listing=\"$here/%2.before\"\n"
                       "if [ -f \"$here/%2.switched\" ] && [ -f \"$here/%2.after\" ]; then "
                       "listing=\"$here/%2.after\"; fi\n"
                       "while IFS= read -r line || [ -n \"$line\" ]; do printf '%s\\n' \"$line\"; done "
                       "< \"$listing\"\n"
                       "exit %4\n")
            .arg(folder, name, listArgs)
            .arg(listExit)
            .arg(options);
    writeFile(folder + QLatin1Char('/') + name, script);
    QFile(folder + QLatin1Char('/') + name)
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A program of the table: absent when its listing is a null string.
void installTool(const QString& folder, const QString& name, const QString& options, const QString& listArgs,
                 const QString& before, const QString& after, int listExit = 0) {
    if (before.isNull())
        return;
    writeStub(folder, name, options, listArgs, listExit);
    writeFile(folder + QLatin1Char('/') + name + QStringLiteral(".before"), before);
    if (!after.isNull())
        writeFile(folder + QLatin1Char('/') + name + QStringLiteral(".after"), after);
}

// The options of the programs (wlr-randr 0.2.0, swaymsg of sway 1.7) that a caller could use here.
const QString wlrRandrOptions = QStringLiteral("--output --mode --custom-mode --on --off --preferred");
const QString swaymsgOptions = QStringLiteral("-p -t -r -q");

QString readLog(const QString& folder) {
    QFile log(folder + QStringLiteral("/log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

DisplayModeRequest sizeRequest(int width, int height, int milliHz) {
    DisplayModeRequest request;
    request.dmSize = devModeSize;
    request.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | (milliHz ? DM_DISPLAYFREQUENCY : 0);
    request.dmPelsWidth = uint32_t(width);
    request.dmPelsHeight = uint32_t(height);
    request.dmDisplayFrequency = uint32_t((milliHz + 500) / 1000);
    request.refreshMilliHz = uint32_t(milliHz);
    return request;
}

// `kscreen-doctor -j` of Plasma 5.27 on a laptop with a monitor, the monitor ranked primary and showing the
// mode with the id given.
QString kscreenListing(const QString& monitorModeId) {
    QFile file(sourceFolder() +
               QStringLiteral("/tests/platform/fixtures/kscreen-doctor-laptop-and-monitor.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    return text.replace(QStringLiteral("\"currentModeId\": \"6\""),
                        QStringLiteral("\"currentModeId\": \"%1\"").arg(monitorModeId));
}

const char* const isolatedVariables[] = {"PATH",   "WAYLAND_DISPLAY", "SWAYSOCK",
                                         "I3SOCK", "DISPLAY",         "XDG_RUNTIME_DIR"};

} // namespace

class TestWaylandDisplayModes : public QObject {
    Q_OBJECT
    QList<QByteArray> saved;
    bool savedSet[std::size(isolatedVariables)] = {};
    QTemporaryDir runtime;

private slots:
    void initTestCase() {
        QVERIFY(runtime.isValid());
        for (size_t i = 0; i < std::size(isolatedVariables); ++i) {
            savedSet[i] = qEnvironmentVariableIsSet(isolatedVariables[i]);
            saved << qgetenv(isolatedVariables[i]);
            qunsetenv(isolatedVariables[i]);
        }
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }
    void cleanupTestCase() {
        for (size_t i = 0; i < std::size(isolatedVariables); ++i)
            if (savedSet[i])
                qputenv(isolatedVariables[i], saved[int(i)]);
            else
                qunsetenv(isolatedVariables[i]);
    }

    void change_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("wlrRandr");      // listing before a switch; null: not installed
        QTest::addColumn<QString>("wlrRandrAfter"); // listing after a switch; null: as before
        QTest::addColumn<int>("wlrRandrExit");
        QTest::addColumn<QString>("sway");
        QTest::addColumn<QString>("swayAfter");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("milliHz"); // 0: no rate asked for
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("desktopOwnsMode");
        QTest::addColumn<QString>("log");
        const int xwayland = int(SessionKind::XWayland), wayland = int(SessionKind::Wayland);
        const QString none;
        const QString monitor = wlrMonitor(QStringLiteral("1280x1024 px, 60.020000 Hz"));
        const QString listWlr = QStringLiteral("wlr-randr\n");
        const QString listSway = QStringLiteral("swaymsg [-p] [-t] [get_outputs]\n");
        // clang-format off
        QTest::newRow("the size at the current rate")
            << xwayland << monitor << wlrMonitor("800x600 px, 60.317001 Hz") << 0 << none << none
            << 800 << 600 << 0 << DISP_CHANGE_SUCCESSFUL << false
            << listWlr + "wlr-randr [--output] [DP-2] [--mode] [800x600@60.317Hz]\n" + listWlr;
        QTest::newRow("a switch the compositor did not make")
            << xwayland << monitor << none << 0 << none << none
            << 800 << 600 << 0 << DISP_CHANGE_FAILED << false
            << listWlr + "wlr-randr [--output] [DP-2] [--mode] [800x600@60.317Hz]\n" + listWlr;
        QTest::newRow("a switch to another mode than asked")
            << xwayland << monitor << wlrMonitor("1280x1024 px, 75.025002 Hz") << 0 << none << none
            << 800 << 600 << 0 << DISP_CHANGE_FAILED << false
            << listWlr + "wlr-randr [--output] [DP-2] [--mode] [800x600@60.317Hz]\n" + listWlr;
        QTest::newRow("back to the mode and rate recorded")
            << wayland << wlrMonitor("800x600 px, 75.000000 Hz") << monitor << 0 << none << none
            << 1280 << 1024 << 60020 << DISP_CHANGE_SUCCESSFUL << false
            << listWlr + "wlr-randr [--output] [DP-2] [--mode] [1280x1024@60.020Hz]\n" + listWlr;
        QTest::newRow("a size the output does not list")
            << xwayland << monitor << none << 0 << none << none
            << 1024 << 768 << 0 << DISP_CHANGE_BADMODE << false << listWlr;
        QTest::newRow("nothing chosen")
            << xwayland << monitor << none << 0 << none << none
            << 0 << 0 << 0 << DISP_CHANGE_BADMODE << false << listWlr;
        QTest::newRow("the mode shown already")
            << xwayland << monitor << none << 0 << none << none
            << 1280 << 1024 << 0 << DISP_CHANGE_SUCCESSFUL << false << listWlr;
        QTest::newRow("a virtual output takes the size")
            << wayland << wlrVirtual("1280x720") << wlrVirtual("800x600") << 0 << none << none
            << 800 << 600 << 0 << DISP_CHANGE_SUCCESSFUL << false
            << listWlr + "wlr-randr [--output] [HEADLESS-1] [--custom-mode] [800x600]\n" + listWlr;
        QTest::newRow("sway's own IPC where wlr-randr sees nothing lit")
            << xwayland << wlrSway17Headless << none << 0 << swayHeadless("1280x720") << swayHeadless("800x600")
            << 800 << 600 << 0 << DISP_CHANGE_SUCCESSFUL << false
            << listWlr + listSway + "swaymsg [--] [output] [HEADLESS-1] [mode] [--custom] [800x600]\n" + listSway;
        QTest::newRow("sway alone")
            << wayland << none << none << 0 << swayHeadless("1280x720") << none
            << 800 << 600 << 0 << DISP_CHANGE_FAILED << false
            << listSway + "swaymsg [--] [output] [HEADLESS-1] [mode] [--custom] [800x600]\n" + listSway;
        QTest::newRow("a compositor without wlroots' interface")
            << xwayland << "compositor doesn't support wlr-output-management-unstable-v1\n" << none << 1
            << none << none << 800 << 600 << 0 << DISP_CHANGE_FAILED << true << listWlr;
        QTest::newRow("no configuration program")
            << wayland << none << none << 0 << none << none
            << 800 << 600 << 0 << DISP_CHANGE_FAILED << true << "";
        // clang-format on
    }
    void change() {
        QFETCH(int, kind);
        QFETCH(QString, wlrRandr);
        QFETCH(QString, wlrRandrAfter);
        QFETCH(int, wlrRandrExit);
        QFETCH(QString, sway);
        QFETCH(QString, swayAfter);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, milliHz);
        QFETCH(int, code);
        QFETCH(bool, desktopOwnsMode);
        QFETCH(QString, log);
        QTemporaryDir stubs;
        installTool(stubs.path(), QStringLiteral("wlr-randr"), wlrRandrOptions, QString(), wlrRandr,
                    wlrRandrAfter, wlrRandrExit);
        installTool(stubs.path(), QStringLiteral("swaymsg"), swaymsgOptions,
                    QStringLiteral("-p -t get_outputs"), sway, swayAfter);
        qputenv("PATH", stubs.path().toUtf8());

        const auto modes = makeLinuxDisplayModes(std::make_shared<FakeSessionInfo>(SessionKind(kind)));
        const DisplayChangeResult result =
            modes->change(sizeRequest(width, height, milliHz), display::CDS_UPDATEREGISTRY);
        QCOMPARE(result.code, code);
        QCOMPARE(result.desktopOwnsMode, desktopOwnsMode);
        QVERIFY(result.failure.empty());
        QCOMPARE(readLog(stubs.path()), log);
    }

    // KDE: KWin offers no wlroots interface, so wlr-randr fails where it is installed at all.
    void kscreenDoctor_data() {
        QTest::addColumn<QString>("wlrRandr"); // null: not installed
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after"); // null: as before
        QTest::addColumn<int>("listExit");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("milliHz");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("desktopOwnsMode");
        QTest::addColumn<QString>("log");
        const QString none;
        const QString kwinRefuses =
            QStringLiteral("compositor doesn't support wlr-output-management-unstable-v1\n");
        const QString list = QStringLiteral("kscreen-doctor [-j]\n");
        const QString listAfterWlr = QStringLiteral("wlr-randr\n") + list;
        const QString at144 = kscreenListing(QStringLiteral("6"));
        QVERIFY(!at144.isEmpty());
        // clang-format off
        QTest::newRow("the primary output, by the mode's name") << none << at144 << kscreenListing("11") << 0
            << 1024 << 768 << 0 << DISP_CHANGE_SUCCESSFUL << false
            << list + "kscreen-doctor [output.DP-1.mode.1024x768@60]\n" + list;
        QTest::newRow("after wlr-randr fails") << kwinRefuses << at144 << kscreenListing("11") << 0
            << 1024 << 768 << 0 << DISP_CHANGE_SUCCESSFUL << false
            << listAfterWlr + "kscreen-doctor [output.DP-1.mode.1024x768@60]\n" + list;
        QTest::newRow("two modes share the name: the mode's id") << none << at144 << kscreenListing("9") << 0
            << 1920 << 1080 << 59940 << DISP_CHANGE_SUCCESSFUL << false
            << list + "kscreen-doctor [output.DP-1.mode.9]\n" + list;
        QTest::newRow("back to the mode recorded") << none << kscreenListing("12") << at144 << 0
            << 2560 << 1440 << 143973 << DISP_CHANGE_SUCCESSFUL << false
            << list + "kscreen-doctor [output.DP-1.mode.2560x1440@144]\n" + list;
        QTest::newRow("a switch KWin did not make") << none << at144 << none << 0
            << 1024 << 768 << 0 << DISP_CHANGE_FAILED << false
            << list + "kscreen-doctor [output.DP-1.mode.1024x768@60]\n" + list;
        QTest::newRow("a size the output lacks") << none << at144 << none << 0
            << 1280 << 1024 << 0 << DISP_CHANGE_BADMODE << false << list;
        QTest::newRow("not a KDE session") << none << "kscreen-doctor: no backend available\n" << none << 1
            << 1024 << 768 << 0 << DISP_CHANGE_FAILED << true << list;
        // clang-format on
    }
    void kscreenDoctor() {
        QFETCH(QString, wlrRandr);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, listExit);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, milliHz);
        QFETCH(int, code);
        QFETCH(bool, desktopOwnsMode);
        QFETCH(QString, log);
        QTemporaryDir stubs;
        installTool(stubs.path(), QStringLiteral("wlr-randr"), wlrRandrOptions, QString(), wlrRandr,
                    QString(), 1);
        installTool(stubs.path(), QStringLiteral("kscreen-doctor"), QStringLiteral("-j"),
                    QStringLiteral("-j"), before, after, listExit);
        qputenv("PATH", stubs.path().toUtf8());

        const auto modes = makeLinuxDisplayModes(std::make_shared<FakeSessionInfo>(SessionKind::Wayland));
        const DisplayChangeResult result =
            modes->change(sizeRequest(width, height, milliHz), display::CDS_UPDATEREGISTRY);
        QCOMPARE(result.code, code);
        QCOMPARE(result.desktopOwnsMode, desktopOwnsMode);
        QCOMPARE(readLog(stubs.path()), log);
    }

    // The mode at load, rate included, so that closing the window brings it back.
    void currentModeIsTheCompositors() {
        QTemporaryDir stubs;
        installTool(stubs.path(), QStringLiteral("wlr-randr"), wlrRandrOptions, QString(),
                    wlrMonitor(QStringLiteral("800x600 px, 60.317001 Hz")), QString());
        qputenv("PATH", stubs.path().toUtf8());
        const auto modes = makeLinuxDisplayModes(std::make_shared<FakeSessionInfo>(SessionKind::XWayland));
        DisplayModeRequest mode;
        QVERIFY(modes->currentMode(mode));
        QCOMPARE(mode.dmFields, DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY);
        QCOMPARE(mode.dmPelsWidth, 800u);
        QCOMPARE(mode.dmPelsHeight, 600u);
        QCOMPARE(mode.dmDisplayFrequency, 60u);
        QCOMPARE(mode.refreshMilliHz, 60317u);
        int width = 0, height = 0;
        QVERIFY(modes->currentSize(width, height));
        QCOMPARE(QSize(width, height), QSize(800, 600));
    }
};

QTEST_GUILESS_MAIN(TestWaylandDisplayModes)
#include "tst_wayland_display_modes.moc"
