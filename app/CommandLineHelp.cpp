/*
 * Reads the command line for the program's own two requests and builds the help and version texts.
 * commandLineRequest scans the arguments up to "--" and skips the value of each toolkit option
 * that takes one. programEnvironment gathers the program's variables and those of two other
 * subsystems. helpText lays out the options and those variables through line, which pads each name
 * to a shared width and wraps its description.
 */
#include "app/CommandLineHelp.h"

#include "webwindows/MusicPlayerModule.h"

#include <algorithm>

namespace {
// The toolkit's options that take the next argument as their value: "-title --help" names a window.
const QStringList toolkitOptionsWithValue = {
    QStringLiteral("-platform"),        QStringLiteral("-platformpluginpath"),
    QStringLiteral("-platformtheme"),   QStringLiteral("-plugin"),
    QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowicon"),
    QStringLiteral("-qwindowtitle"),    QStringLiteral("-session"),
    QStringLiteral("-style"),           QStringLiteral("-stylesheet"),
    QStringLiteral("-display"),         QStringLiteral("-name"),
    QStringLiteral("-title"),           QStringLiteral("-geometry"),
    QStringLiteral("-visual")};

// "  name   what it does", the description wrapped within a terminal's 80 columns under its own column.
QString line(const QString& left, int width, const QString& right) {
    // Two leading spaces, the name column, then two separating spaces: with width 13 the
    // description and its continuation lines start at column 17.
    const int indent = 2 + width + 2;
    QString text = QStringLiteral("  ") + left.leftJustified(width) + QStringLiteral("  ");
    int column = indent;
    bool first = true;
    for (const QString& word : right.split(QLatin1Char(' '))) {
        // A word moves to a new line when the space and the word would end past column 79. The
        // first word never moves, so a word longer than the room left overflows.
        if (!first && column + 1 + word.size() > 79) {
            text += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        } else if (!first) {
            text += QLatin1Char(' ');
            ++column;
        }
        text += word;
        column += int(word.size());
        first = false;
    }
    return text + QLatin1Char('\n');
}
} // namespace

CommandLineRequest commandLineRequest(const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Arguments after "--" are never taken as requests.
        if (argument == QLatin1String("--"))
            break;
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help") ||
            argument == QLatin1String("-?"))
            return CommandLineRequest::Help;
        if (argument == QLatin1String("-v") || argument == QLatin1String("--version"))
            return CommandLineRequest::Version;
        // Skipping the value means "-title --help" names a window rather than asking for help.
        if (toolkitOptionsWithValue.contains(argument))
            ++i;
    }
    return CommandLineRequest::Run;
}

std::vector<EnvironmentVariable> programEnvironment() {
    std::vector<EnvironmentVariable> all = {
        {"QH_WEB_SETTINGS", "web addresses: key=value entries separated by ';' (*=127.0.0.1:9 points every "
                            "address at the loopback)"},
        {"QH_MUSIC_SERVICE_BASE", "scheme and host of every music player service (http://127.0.0.1:8765)"},
        {"QINGHE_FIRST_PAINT_REPORT", "for start-up measurements: print the first paint's time (\"exit\": "
                                      "then end)"},
    };
    // The backend's and the music engine's entries follow the program's own three, in that order.
    for (auto&& more : {backendEnvironment(), musicEngineEnvironment()})
        all.insert(all.end(), more.begin(), more.end());
    return all;
}

QString helpText(const std::vector<EnvironmentVariable>& environment) {
    QString text = QStringLiteral("Usage: qinghe-toolbox [options]\n"
                                  "青禾工具箱 (Qinghe Toolbox) " QH_VERSION
                                  ": shortcuts to the system's tools and small\n"
                                  "everyday utilities.\n\n"
                                  "Options:\n");
    // 13 is the length of "-v, --version", the longer of the two option names.
    text += line(QStringLiteral("-h, --help"), 13, QStringLiteral("show this text and end"));
    text += line(QStringLiteral("-v, --version"), 13, QStringLiteral("show the version and end"));
    text += QStringLiteral("Every other argument goes to the Qt toolkit (-platform, -display …).\n\n"
                           "Environment:\n");
    // The name column is as wide as the longest name, so all descriptions start in one column.
    int width = 0;
    for (const EnvironmentVariable& variable : environment)
        width = std::max(width, int(qstrlen(variable.name)));
    for (const EnvironmentVariable& variable : environment)
        text += line(QString::fromUtf8(variable.name), width, QString::fromUtf8(variable.use));
    text += QStringLiteral("The Qt toolkit reads its own as well (QT_QPA_PLATFORM, QT_SCALE_FACTOR …);\n"
                           "QT_LOGGING_RULES=\"qinghe.*=true\" prints a trace of what fails.\n");
    return text;
}

QString versionText() {
    return QStringLiteral("qinghe-toolbox " QH_VERSION "\n");
}
