/*
 * Checks whether the calling process may write to a folder, using access().
 */
#include "platform/DataFolders.h"

#include <unistd.h>

bool folderIsWritable(const std::string& folder) {
    return access(folder.c_str(), W_OK) == 0;
}
