#pragma once

#include "platform/ui/Services.h"

#include <QString>
#include <QStringList>

// What both programs, the main one and the music player's own, read the same way when they start.

// The arguments after the program's name as they come before the toolkit runs: for options only. They are
// in the system's 8-bit encoding, which on Windows (its ANSI code page) loses what it cannot spell, so a
// folder or a name is read from QCoreApplication::arguments() once the application exists.
QStringList optionArguments(int argc, char** argv);

// The services the environment decides, read here once: the system's, with the data folder chosen from
// programFolder, the toolkit's, and the web settings. Each program adds its own to them.
Services programServices(const QString& programFolder);
