// The music player's cost to the program: memory of the whole program (with every process it started) before
// the player first opens and after it has been closed again, and the time from 打开 to the player's first
// page request. Each round is a fresh process of this bench that builds the program's windows through the
// real forms and services, as main() does, shows the main window, opens the player through its form, as the
// launcher button does, lets it load a page this bench serves on 127.0.0.1, closes it as the close box does,
// and reads /proc; then it opens and closes the player again (twice in all unless told otherwise). Rounds
// alternate between the player in its own program, as the program runs it, and the player's window held in
// the round's process, as the program did before: the reference. Run under an X server of its own:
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
#include "webwindows/MusicPlayerProgram.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <chrono>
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
const char pagePath[] = "/360desk.html";
const char loadedPath[] = "/loaded"; // asked for once the page's script has run to the end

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
              "    .then(function (track) {\n"
              "      document.title = 'loaded ' + tracks.length;\n"
              "      return fetch('/loaded');\n"
              "    });\n"
              "});\n";
    return script;
}

// Milliseconds on the system's monotonic clock, which this bench and its round processes share.
double monotonicMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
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
    long long proportionalKb = 0;
};

// Every process below this one: the player's program when it has one, the web engine's zygotes, and the
// renderers they fork.
Helpers startedProcesses() {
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
        helpers.proportionalKb += std::max(procKb(pid, "smaps_rollup", "Pss:"), 0LL);
        if (command.readAll().contains("--type=renderer"))
            ++helpers.renderers;
    }
    return helpers;
}

// One reading, printed as "name=value" pairs for the parent. "whole" is this process and every process it
// started, resident sets added up ("wholePss" shares each page out among the processes that map it).
void report(const char* moment) {
    const Helpers helpers = startedProcesses();
    const long long rss = procKb(getpid(), "status", "VmRSS:");
    const long long pss = procKb(getpid(), "smaps_rollup", "Pss:");
    std::printf(" %s.rss=%lld %s.dirty=%lld %s.whole=%lld %s.wholePss=%lld %s.helpers=%d %s.renderers=%d",
                moment, rss, moment, procKb(getpid(), "smaps_rollup", "Private_Dirty:"), moment,
                rss + helpers.residentKb, moment, pss + helpers.proportionalKb, moment, helpers.processes,
                moment, helpers.renderers);
}

// Runs the event loop for a while. Not QTest::qWait, which sleeps between its rounds of events: where the web
// engine runs in this process, its tasks on the main thread would wait for those sleeps.
void runEvents(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Waits for the parent's word, a line on standard input, that the page has run its script to the end.
bool waitForLoadedPage() {
    QEventLoop loop;
    QSocketNotifier word(STDIN_FILENO, QSocketNotifier::Read);
    bool told = false;
    QObject::connect(&word, &QSocketNotifier::activated, &loop, [&] {
        char line[16];
        told = read(STDIN_FILENO, line, sizeof line) > 0;
        loop.quit();
    });
    QTimer::singleShot(engineTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return told;
}

// Arguments: --round <program|window> <page server> <data folder> <milliseconds after each close> <opens>.
int runRound(int& argc, char** argv) {
    const bool ownProgram = QByteArray(argv[2]) == "program";
    const QString base = QString::fromLocal8Bit(argv[3]);
    const QString dataFolder = QString::fromLocal8Bit(argv[4]);
    const int settleMs = atoi(argv[5]);
    const int opens = atoi(argv[6]);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", loopbackOnly);
    // The player's program reads the web settings from the environment, as it does when the program starts
    // it.
    qputenv("QH_WEB_SETTINGS", "*=127.0.0.1:9");
    qputenv("QH_MUSIC_SERVICE_BASE", base.toUtf8());
    // As the program did when it held the engine: the sandbox off as root, the OpenGL context that the engine
    // shares made at the first opening.
    if (!ownProgram && runsAsRoot())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    configureApplication(); // as main() does
    Services services;
    services.os = makeNativeOsServices(dataFolder.toStdString());
    services.ui = makeQtUiServices();
    services.web = {QStringLiteral("*=127.0.0.1:9"), base};
    const QString buildFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    services.musicBrowserModuleFolder = buildFolder;
    // The player's program is handed the round's data folder as the program's folder, so it reads and writes
    // the same data as the window held here.
    services.programFolder = dataFolder;
    services.musicPlayerProgram = findMusicPlayerProgram(buildFolder);
    ProgramModels models(services);
    FormRegistry forms;
    registerAllForms(services, models, forms);
    if (!ownProgram) // the player's window held in this process, as the program did before
        forms.add(makeMusicPlayerForm(services, forms));
    Form* main = forms.find(FormNames::mainWindow);
    Form* player = forms.find(FormNames::musicPlayer);
    if (!main || !player || !main->load() || !main->showModeless())
        return 1;
    runEvents(settleAfterStartMs);

    std::printf("round");
    report("start");
    for (int pass = 1; pass <= opens; ++pass) {
        const QByteArray opening = "open" + QByteArray::number(pass);
        const double openedAt = monotonicMs();
        if (!player->showModeless() || !waitForLoadedPage()) {
            std::printf(" failed\n");
            std::fprintf(stderr, "the player did not show its page (opening %d)\n", pass);
            return 1;
        }
        std::printf(" %s.at=%.3f", opening.constData(), openedAt);
        runEvents(settleAfterLoadMs);
        report(opening.constData());
        player->unload(); // the player's own program closes its window and ends meanwhile
        runEvents(settleMs);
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

using Readings = std::map<QString, double>;

// Runs one round; its readings by name (kB, a count, or milliseconds), or empty when it failed.
Readings oneRound(LoopbackPageServer& server, const char* mode, int settleMs, int opens) {
    QTemporaryDir data;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    if (!data.isValid() ||
        !copyProgramData(program + QStringLiteral("/system"), data.filePath(QStringLiteral("system")))) {
        std::fprintf(stderr, "the program's data folder could not be copied\n");
        return {};
    }
    QProcess round;
    std::vector<double> pageRequestedAt;
    server.requested = [&](const QString& target) {
        if (target == QLatin1String(pagePath))
            pageRequestedAt.push_back(monotonicMs());
        else if (target == QLatin1String(loadedPath))
            round.write("loaded\n");
    };
    QEventLoop loop;
    QObject::connect(&round, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(roundTimeoutMs, &loop, &QEventLoop::quit);
    round.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--round"), QLatin1String(mode), server.base(), data.path(),
                 QString::number(settleMs), QString::number(opens)});
    loop.exec(); // serves the pages meanwhile
    server.requested = nullptr;
    if (round.state() != QProcess::NotRunning) {
        round.kill();
        round.waitForFinished();
    }
    Readings readings;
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
        std::fprintf(stderr, "a %s round failed; the end of its output:\n%s\n", mode,
                     errors.right(2000).constData());
        return {};
    }
    // Each opening asks for the page once: the time from an opening to its own request.
    if (int(pageRequestedAt.size()) != opens)
        std::fprintf(stderr, "a %s round asked for the page %d times in %d openings\n", mode,
                     int(pageRequestedAt.size()), opens);
    for (int pass = 1; pass <= opens && pass <= int(pageRequestedAt.size()); ++pass) {
        const QString opening = QStringLiteral("open%1").arg(pass);
        readings[opening + QStringLiteral(".toRequest")] =
            pageRequestedAt[pass - 1] - readings[opening + QStringLiteral(".at")];
    }
    const QString last = QStringLiteral("close%1").arg(opens);
    for (const QString& close : {QStringLiteral("close1"), last})
        readings[close + QStringLiteral(".growth")] =
            readings[close + QStringLiteral(".whole")] - readings.at(QStringLiteral("start.whole"));
    return readings;
}

struct Figures {
    std::map<QString, std::vector<double>> byName;
    int failed = 0;
    std::vector<double> operator[](const QString& name) const {
        const auto found = byName.find(name);
        return found == byName.end() ? std::vector<double>() : found->second;
    }
};

std::vector<double> megabytes(const std::vector<double>& kilobytes) {
    std::vector<double> result;
    for (double kb : kilobytes)
        result.push_back(kb / 1024);
    return result;
}

void printMemory(const char* title, const Figures& figures, int opens) {
    const QString last = QStringLiteral("close%1").arg(opens);
    const auto line = [&](const char* what, const QString& name) {
        printSpread(what, megabytes(figures[name]), "MB");
    };
    const auto count = [&](const char* what, const QString& name) { printSpread(what, figures[name], ""); };
    std::printf("%s\n", title);
    line("whole program, after start", QStringLiteral("start.whole"));
    line("  player open, page loaded", QStringLiteral("open1.whole"));
    line("  after the first close", QStringLiteral("close1.whole"));
    line("  after the last close", last + ".whole");
    line("first close minus start", QStringLiteral("close1.growth"));
    line("last close minus start", last + ".growth");
    line("proportional sets added up, after start", QStringLiteral("start.wholePss"));
    line("  after the last close", last + ".wholePss");
    line("program alone, resident after start", QStringLiteral("start.rss"));
    line("  after the last close", last + ".rss");
    line("program alone, private dirty after start", QStringLiteral("start.dirty"));
    line("  after the last close", last + ".dirty");
    count("processes started, player open", QStringLiteral("open1.helpers"));
    count("processes started, after the last close", last + ".helpers");
    count("  page renderers among them", last + ".renderers");
}

int runRounds(int rounds, int settleMs, int opens) {
    LoopbackPageServer server;
    server.pages[QLatin1String(pagePath)] = pageHtml;
    server.pages[QStringLiteral("/player.js")] = playerScript();
    server.pages[QStringLiteral("/track.mp3")] = QByteArray(8 << 20, '\x55');
    if (!server.start())
        return 1;
    const char* modes[] = {"program", "window"};
    std::map<std::string, Figures> figures;
    RatioReport firstOpening("Time from 打开 to the player's first page request, first opening");
    RatioReport laterOpening("Time from 打开 to the player's first page request, second opening");
    for (int i = 0; i < rounds; ++i) {
        std::map<std::string, Readings> both;
        for (int m = 0; m < 2; ++m) { // which one goes first alternates by round
            const char* mode = modes[(i + m) % 2];
            Readings readings = oneRound(server, mode, settleMs, opens);
            Figures& mine = figures[mode];
            if (readings.empty()) {
                ++mine.failed;
                continue;
            }
            for (const auto& [name, value] : readings)
                mine.byName[name].push_back(value);
            std::fprintf(stderr,
                         "round %d, %s: whole program %.1f MB at start, %.1f MB after the last close\n",
                         i + 1, mode, readings.at(QStringLiteral("start.whole")) / 1024,
                         readings.at(QStringLiteral("close%1.whole").arg(opens)) / 1024);
            both[mode] = std::move(readings);
        }
        if (both.size() < 2)
            continue;
        const auto add = [&](RatioReport& report, const QString& name) {
            const auto ours = both["program"].find(name), reference = both["window"].find(name);
            if (ours != both["program"].end() && reference != both["window"].end())
                report.add(ours->second, reference->second);
        };
        add(firstOpening, QStringLiteral("open1.toRequest"));
        add(laterOpening, QStringLiteral("open2.toRequest"));
    }

    std::printf("Music player (%d rounds of each, %d opens a round, readings %d s after each close)\n",
                rounds, opens, settleMs / 1000);
    printMemory("The player in its own program (as the program runs it)", figures["program"], opens);
    printMemory("The player's window held in the program (as before, the reference)", figures["window"],
                opens);
    const Spread growth = spreadOf(figures["program"][QStringLiteral("close%1.growth").arg(opens)]);
    std::printf("  goal: the whole program back within 20 MB of its start figure after the last close: %s "
                "(median %.1f MB above it)\n",
                growth.median <= 20 * 1024 ? "met" : "NOT met", growth.median / 1024);
    firstOpening.print("own program", "window in the program", "ms", 1.3);
    if (opens > 1)
        laterOpening.print("own program", "window in the program", "ms", 1.3);
    const int failed = figures["program"].failed + figures["window"].failed;
    if (failed)
        std::printf("%d rounds failed\n", failed);
    return failed == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    if (argc == 7 && QByteArray(argv[1]) == "--round")
        return runRound(argc, argv);
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? atoi(argv[1]) : 15;
    const int settleSeconds = argc > 2 ? atoi(argv[2]) : 5;
    const int opens = std::max(argc > 3 ? atoi(argv[3]) : 2, 1);
    return runRounds(rounds, settleSeconds * 1000, opens);
}
