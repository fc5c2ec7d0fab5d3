/*
 * Locates the player's program and builds, and reads back, the argument pair that hands it the
 * program folder.
 */
#include "webwindows/MusicPlayerProgram.h"

#include <QDir>
#include <QStandardPaths>

namespace {
const QString programFolderOption = QStringLiteral("--program-folder");
}

QString findMusicPlayerProgram(const QString& programFolder) {
    if (programFolder.isEmpty())
        return {};
    const QDir folder(programFolder);
    // Found with the system's own suffixes for programs (.exe on Windows).
    const QString found = QStandardPaths::findExecutable(
        QString::fromLatin1(musicPlayerProgramName),
        {folder.path(), folder.filePath(QStringLiteral("../lib/qinghe-toolbox"))});
    // cleanPath removes the ".." step of the installed location from the result.
    return found.isEmpty() ? QString() : QDir::cleanPath(found);
}

QStringList musicPlayerArguments(const QString& programFolder) {
    return {programFolderOption, programFolder};
}

QString programFolderArgument(const QStringList& arguments) {
    const qsizetype at = arguments.indexOf(programFolderOption);
    // value gives an empty string when the option is the last argument, so a missing folder after
    // it reads as none.
    return at >= 0 ? arguments.value(at + 1) : QString();
}
