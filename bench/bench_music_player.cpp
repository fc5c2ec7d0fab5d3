// Memory of the program before the music player first opens and after it has been closed again, and the web
// engine's helper processes (children of the program) that stay. Each round is a fresh process of this bench
// that builds the program's windows through the real forms and services, as main() does, but holds the
// player's window itself, as the program did before the player had a program of its own; it shows the main
// window, opens the player through its form, as the launcher button does, lets it load a page this bench
// serves on 127.0.0.1, closes it as the close box does, and reads /proc; then it opens and closes the player
// again (twice in all unless told otherwise). Run under an X server of its own:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_music_player [rounds] [seconds after close]
//   [opens]
#include "app/ApplicationSetup.h"
#include "app/ToolWindowTable.h"
#include "bench/RatioReport.h"
#include "forms/Form.h"
#include "forms/FormNames.h"
#include "forms/FormRegistry.h"
#include "forms/FormWindow.h"
#include "platform/UserRights.h"
#include "platform/ui/Services.h"
#include "tests/fakes/LoopbackPageServer.h"
#include "webwindows/MusicPlayerForm.h"
#include "webwindows/MusicPlayerModule.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <unistd.h>
#include <vector>

namespace {
constexpr int settleAfterStartMs = 3000; // as the start-up figure of the program is taken
constexpr int settleAfterLoadMs = 2000;
constexpr int engineTimeoutMs = 60000;
constexpr int roundTimeoutMs = 240000;
const char loopbackOnly[] = "--host-resolver-rules=\"MAP * ~NOTFOUND, EXCLUDE 127.0.0.1\" "
                            "--disable-background-networking --disable-component-update --no-proxy-server";

// A music site's page in miniature: a script of about 1 MB with a catalogue, a list drawn from it, a canvas,
// and an 8 MB track fetched; its title tells that the script ran to the end.
const char pageHtml[] = "<!DOCTYPE html><html><head><meta charset='utf-8'><title>loading</title>"
                        "<style>body{font-family:sans-serif;background:#eef6ee}td{padding:2px 8px}</style>"
                        "<script src='/player.js'></script></head><body><h1>本地音乐</h1>"
                        "<canvas id='wave' width='600' height='80'></canvas><table id='list'></table>"
                        "</body></html>";
const QString loadedTitle = QStringLiteral("loaded 20000");

QByteArray playerScript() {
    QByteArray script = "var tracks = [\n";
    for (int i = 0; i < 20000; ++i)
        script += "{id:" + QByteArray::number(i) + ",title:'歌曲 " + QByteArray::number(i) +
                  "',artist:'歌手 " + QByteArray::number(i % 300) +
                  "',seconds:" + QByteArray::number(120 + i % 200) + "},\n";
    script += "];\n"
              "window.addEventListener('load', function () {\n"
              "  var list = document.getElementById('list');\n"
              "  for (var i = 0; i < 500; ++i) {\n"
              "    var row = list.insertRow();\n"
              "    row.insertCell().textContent = tracks[i].title;\n"
              "    row.insertCell().textContent = tracks[i].artist;\n"
              "  }\n"
              "  var g = document.getElementById('wave').getContext('2d');\n"
              "  g.beginPath();\n"
              "  for (var x = 0; x < 600; ++x) g.lineTo(x, 40 + 30 * Math.sin(x / 15));\n"
              "  g.stroke();\n"
              "  fetch('/track.mp3').then(function (answer) { return answer.arrayBuffer(); })\n"
              "    .then(function (track) { document.title = 'loaded ' + tracks.length; });\n"
              "});\n";
    return script;
}

// ---- One round, in a process of its own ----

// /proc/<pid>/<file> field "key:" in kB; -1 when the process is gone.
long long procKb(qint64 pid, const char* file, const QByteArray& key) {
    QFile status(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

struct Helpers {
    int processes = 0; // descendants of this process
    int renderers = 0; // of which page renderers
    long long residentKb = 0;
};

// The web engine's helpers: every process below this one (the engine's zygotes, and the renderers they fork).
Helpers engineHelpers() {
    std::map<qint64, qint64> parentOf;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (number && stat.open(QIODevice::ReadOnly)) {
            const QByteArray text = stat.readAll();
            parentOf[pid] = text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
        }
    }
    const auto below = [&](qint64 pid) {
        for (qint64 up = parentOf[pid]; up > 1; up = parentOf[up])
            if (up == getpid())
                return true;
        return false;
    };
    Helpers helpers;
    for (const auto& [pid, parent] : parentOf) {
        if (!below(pid))
            continue;
        const long long rss = procKb(pid, "status", "VmRSS:");
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (rss < 0 || !command.open(QIODevice::ReadOnly))
            continue;
        ++helpers.processes;
        helpers.residentKb += rss;
        if (command.readAll().contains("--type=renderer"))
            ++helpers.renderers;
    }
    return helpers;
}

// One reading, printed as "name=value" pairs for the parent.
void report(const char* moment) {
    const Helpers helpers = engineHelpers();
    std::printf(" %s.rss=%lld %s.dirty=%lld %s.helpers=%d %s.renderers=%d %s.helpersRss=%lld", moment,
                procKb(getpid(), "status", "VmRSS:"), moment,
                procKb(getpid(), "smaps_rollup", "Private_Dirty:"), moment, helpers.processes, moment,
                helpers.renderers, moment, helpers.residentKb);
}

// Opens the player and waits until its page has run its script; false when it does not in time.
bool openPlayer(Form& player) {
    if (!player.showModeless())
        return false;
    QWidget* view = player.window()->findChild<QWidget*>(QStringLiteral("WebBrowser1"));
    return view && QTest::qWaitFor([&] { return view->property("title").toString() == loadedTitle; },
                                   engineTimeoutMs);
}

// Arguments: --round <page server> <data folder> <milliseconds after each close> <opens>.
int runRound(int& argc, char** argv) {
    const QString base = QString::fromLocal8Bit(argv[2]);
    const QString dataFolder = QString::fromLocal8Bit(argv[3]);
    const int settleMs = atoi(argv[4]);
    const int opens = atoi(argv[5]);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", loopbackOnly);
    configureMusicBrowserEngine(runsAsRoot());
    QApplication app(argc, argv);
    configureApplication(); // as main() does
    Services services;
    services.os = makeNativeOsServices(dataFolder.toStdString());
    services.ui = makeQtUiServices();
    services.web = {QStringLiteral("*=127.0.0.1:9"), base};
    services.musicBrowserModuleFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    FormRegistry forms;
    registerAllForms(services, forms);
    // The player's window held in this process, as the program did before the player had a program of its
    // own: the reference for the figures of the player's own program.
    forms.add(makeMusicPlayerForm(services, forms));
    Form* main = forms.find(FormNames::mainWindow);
    Form* player = forms.find(FormNames::musicPlayer);
    if (!main || !player || !main->load() || !main->showModeless())
        return 1;
    QTest::qWait(settleAfterStartMs);

    std::printf("round");
    report("start");
    for (int pass = 1; pass <= opens; ++pass) {
        if (!openPlayer(*player)) {
            std::printf(" failed\n");
            std::fprintf(stderr, "the player did not show its page (opening %d)\n", pass);
            return 1;
        }
        QTest::qWait(settleAfterLoadMs);
        report(("open" + QByteArray::number(pass)).constData());
        player->unload();
        QTest::qWait(settleMs);
        report(("close" + QByteArray::number(pass)).constData());
    }
    std::printf("\n");
    std::fflush(stdout);
    return 0;
}

// ---- The rounds, from the parent ----

// The program's data folder "system" but its settings (the stored page would name a real host): the player
// starts from its default page, on this bench's server, and stores it at its first close.
bool copyProgramData(const QString& from, const QString& to) {
    int copied = 0;
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString relative = QDir(from).relativeFilePath(source);
        if (relative.startsWith(QStringLiteral("记忆/")))
            continue;
        const QString target = QDir(to).filePath(relative);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
        ++copied;
    }
    return copied > 0;
}

// Runs one round; its readings by name (kB, or a count), or empty when it failed.
std::map<QString, double> oneRound(const QString& base, int settleMs, int opens) {
    QTemporaryDir data;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    if (!data.isValid() ||
        !copyProgramData(program + QStringLiteral("/system"), data.filePath(QStringLiteral("system")))) {
        std::fprintf(stderr, "the program's data folder could not be copied\n");
        return {};
    }
    QProcess round;
    QEventLoop loop;
    QObject::connect(&round, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(roundTimeoutMs, &loop, &QEventLoop::quit);
    round.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--round"), base, data.path(),
                                                          QString::number(settleMs), QString::number(opens)});
    loop.exec(); // serves the pages meanwhile
    if (round.state() != QProcess::NotRunning) {
        round.kill();
        round.waitForFinished();
    }
    std::map<QString, double> readings;
    for (const QByteArray& line : round.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("round "))
            continue;
        for (const QByteArray& pair : line.mid(6).split(' ')) {
            const QList<QByteArray> parts = pair.split('=');
            if (parts.size() == 2)
                readings[QString::fromLatin1(parts[0])] = parts[1].toDouble();
        }
    }
    if (!readings.count(QStringLiteral("close%1.rss").arg(opens))) {
        const QByteArray errors = round.readAllStandardError();
        std::fprintf(stderr, "a round failed; the end of its output:\n%s\n", errors.right(2000).constData());
        return {};
    }
    return readings;
}

int runRounds(int rounds, int settleMs, int opens) {
    const QString last = QStringLiteral("close%1").arg(opens);
    LoopbackPageServer server;
    server.pages[QStringLiteral("/360desk.html")] = pageHtml;
    server.pages[QStringLiteral("/player.js")] = playerScript();
    server.pages[QStringLiteral("/track.mp3")] = QByteArray(8 << 20, '\x55');
    if (!server.start())
        return 1;
    std::map<QString, std::vector<double>> figures;
    int failed = 0;
    for (int i = 0; i < rounds; ++i) {
        const std::map<QString, double> readings = oneRound(server.base(), settleMs, opens);
        if (readings.empty()) {
            ++failed;
            continue;
        }
        for (const auto& [name, value] : readings)
            figures[name].push_back(value);
        for (const QString& close : {QStringLiteral("close1"), last})
            figures[close + ".growth"].push_back(readings.at(close + ".rss") -
                                                 readings.at(QStringLiteral("start.rss")));
        std::fprintf(stderr, "round %d: start %.1f MB, after the first close %.1f MB\n", i + 1,
                     readings.at(QStringLiteral("start.rss")) / 1024,
                     readings.at(QStringLiteral("close1.rss")) / 1024);
    }
    const auto line = [&](const char* what, const QString& name) {
        std::vector<double> megabytes;
        for (double kb : figures[name])
            megabytes.push_back(kb / 1024);
        printSpread(what, megabytes, "MB");
    };
    const auto count = [&](const char* what, const QString& name) { printSpread(what, figures[name], ""); };
    std::printf("Music player: memory after it has been closed (%d rounds, %d failed; %d opens a round; "
                "readings %d s after each close)\n",
                rounds - failed, failed, opens, settleMs / 1000);
    line("program resident, after start", QStringLiteral("start.rss"));
    line("  player open, page loaded", QStringLiteral("open1.rss"));
    line("  after the first close", QStringLiteral("close1.rss"));
    line("  after the last close", last + ".rss");
    line("first close minus start", QStringLiteral("close1.growth"));
    line("last close minus start", last + ".growth");
    line("program private dirty, after start", QStringLiteral("start.dirty"));
    line("  after the first close", QStringLiteral("close1.dirty"));
    line("  after the last close", last + ".dirty");
    count("helper processes, player open", QStringLiteral("open1.helpers"));
    line("  their resident sum", QStringLiteral("open1.helpersRss"));
    count("helper processes after the first close", QStringLiteral("close1.helpers"));
    line("  their resident sum", QStringLiteral("close1.helpersRss"));
    count("  page renderers among them", QStringLiteral("close1.renderers"));
    count("page renderers after the last close", last + ".renderers");
    const Spread growth = spreadOf(figures[QStringLiteral("close1.growth")]);
    std::printf("  goal: back within 20 MB of the start figure: %s (median %.1f MB above it)\n",
                failed == 0 && growth.median <= 20 * 1024 ? "met" : "NOT met", growth.median / 1024);
    return failed == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    if (argc == 6 && QByteArray(argv[1]) == "--round")
        return runRound(argc, argv);
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? atoi(argv[1]) : 15;
    const int settleSeconds = argc > 2 ? atoi(argv[2]) : 5;
    const int opens = std::max(argc > 3 ? atoi(argv[3]) : 2, 1);
    return runRounds(rounds, settleSeconds * 1000, opens);
}
