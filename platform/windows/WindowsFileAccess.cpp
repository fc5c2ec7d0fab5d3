#include "platform/DataFolders.h"
#include "platform/windows/WideText.h"

#include <windows.h>

// The folder's access rules are too many to read (inherited entries, groups, the program's own rights): a
// file is made there and goes again at once when its handle closes.
bool folderIsWritable(const std::string& folder) {
    const std::wstring probe =
        wideFromUtf8(folder) + L"\\.qinghe-toolbox-write-test-" + std::to_wstring(GetCurrentProcessId());
    const HANDLE file =
        CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}
