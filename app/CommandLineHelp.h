#pragma once

#include "platform/ProgramEnvironment.h"

#include <QString>
#include <QStringList>

#include <vector>

// What the command line asks of the program. Only --help and --version are its own; every other argument
// goes to the toolkit as before (-platform xcb, -display :1 …).
enum class CommandLineRequest { Run, Help, Version };
CommandLineRequest commandLineRequest(const QStringList& arguments); // without the program's name

// Every variable of the environment the program reads: its own, its backend's and its web engine's.
std::vector<EnvironmentVariable> programEnvironment();

QString helpText(const std::vector<EnvironmentVariable>& environment);
QString versionText();
