/*
 * Builds the warning box for a shutdown, restart or log-off command that failed while watched.
 * There is no box while the command runs or after it exits with zero. Otherwise the message names
 * the action, the command line and how it ended, then adds the last lines the command printed.
 */
#include "shutdown/ActionOutcome.h"

#include <QStringList>

#include <algorithm>

namespace {

// A box holds a few lines of the command's own words; more would push its button off the screen.
constexpr int shownLines = 8;
constexpr int shownLineLength = 160;

QString actionName(ShutdownAction action) {
    switch (action) {
    case ShutdownAction::Shutdown:
        return QStringLiteral("关机");
    case ShutdownAction::Restart:
        return QStringLiteral("重启");
    case ShutdownAction::LogOff:
        return QStringLiteral("注销");
    }
    return {};
}

// The last lines the command printed, without blank ones or trailing spaces.
QString lastLines(const std::string& output) {
    QStringList lines;
    for (QString line : QString::fromStdString(output).split(QLatin1Char('\n'))) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (line.isEmpty())
            continue;
        // A 200-character line becomes its first 159 characters plus an ellipsis, 160 in all.
        if (line.size() > shownLineLength)
            line = line.left(shownLineLength - 1) + QStringLiteral("…");
        lines << line;
    }
    return lines.mid(std::max<qsizetype>(0, lines.size() - shownLines)).join(QLatin1Char('\n'));
}

} // namespace

std::optional<BoxMessage> actionFailure(ShutdownAction action, const QString& commandLine,
                                        const WatchedProgram::State& state) {
    if (!state.ended || state.exitCode == 0)
        return std::nullopt;
    // An exit code of -1 is told as the command being stopped, not as an error code.
    const QString how = state.exitCode == -1 ? QStringLiteral("被中止")
                                             : QStringLiteral("返回了错误（退出码 %1）").arg(state.exitCode);
    QString text = QStringLiteral("%1没有成功：“%2”%3。").arg(actionName(action), commandLine, how);
    const QString said = lastLines(state.output);
    if (!said.isEmpty())
        text += QStringLiteral("\n\n") + said;
    return BoxMessage{text, QStringLiteral("错误-404"), MessageIcon::Warning};
}
