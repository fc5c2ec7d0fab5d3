#pragma once

#include <QString>
#include <QStringList>

// The music player's own program, qinghe-toolbox-player(.exe), started by the main program and handed its
// program folder, so that both use the same data folder.
inline constexpr char musicPlayerProgramName[] = "qinghe-toolbox-player";

// The player's program for a toolbox in programFolder: beside it (the build folder, an unpacked copy, the
// Windows folder), else in ../lib/qinghe-toolbox from it (installed), so a moved prefix still works. Empty
// when neither holds it.
QString findMusicPlayerProgram(const QString& programFolder);

// The arguments the player's program is started with, and the program folder read back from them (empty
// when they name none).
QStringList musicPlayerArguments(const QString& programFolder);
QString programFolderArgument(const QStringList& arguments);
