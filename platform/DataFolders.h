#pragma once

#include "platform/DataFolder.h"

#include <memory>
#include <string>

// A data folder read and written in place under root.
std::shared_ptr<DataFolder> makeLocalDataFolder(const std::string& root);
// The data folder of a program in programFolder: portable (everything beside the program) when that folder
// holds system/, can be written and holds no installedMarker, else installed (read-only data, writes to
// userRoot; "" or a relative path: none, and then nothing is written).
std::shared_ptr<DataFolder> makeDataFolderFor(const std::string& programFolder, const std::string& userRoot);
// Put beside the program by the Windows installer: the folder stays as installed even where the user could
// write to it (an administrator, a folder outside Program Files).
inline constexpr const char* installedMarker = "installed.txt";

// What each operating system does its own way; paths are UTF-8.
// True when the user may create files in the folder.
bool folderIsWritable(const std::string& folder);
