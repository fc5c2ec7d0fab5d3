// Reads a shortcut (.lnk) through the system's own shell link object and prints, in UTF-8 on lines of their
// own, the program it starts, its working folder and its icon's file: shortcut-target.exe FILE.lnk
#define COBJMACROS
#include <windows.h>

#include <objidl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <stdio.h>

static void printUtf8Line(const wchar_t* text) {
    char utf8[4 * MAX_PATH];
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
    if (length > 0)
        printf("%s\n", utf8);
}

int main(void) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2)
        return 2;
    if (FAILED(CoInitialize(NULL)))
        return 1;
    IShellLinkW* link = NULL;
    IPersistFile* file = NULL;
    int status = 1;
    if (SUCCEEDED(CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkW,
                                   (void**)&link)) &&
        SUCCEEDED(IShellLinkW_QueryInterface(link, &IID_IPersistFile, (void**)&file)) &&
        SUCCEEDED(IPersistFile_Load(file, argv[1], STGM_READ))) {
        wchar_t target[MAX_PATH], folder[MAX_PATH], icon[MAX_PATH];
        int iconIndex = 0;
        if (SUCCEEDED(IShellLinkW_GetPath(link, target, MAX_PATH, NULL, SLGP_RAWPATH)) &&
            SUCCEEDED(IShellLinkW_GetWorkingDirectory(link, folder, MAX_PATH)) &&
            SUCCEEDED(IShellLinkW_GetIconLocation(link, icon, MAX_PATH, &iconIndex))) {
            printUtf8Line(target);
            printUtf8Line(folder);
            printUtf8Line(icon);
            status = 0;
        }
    }
    if (file)
        IPersistFile_Release(file);
    if (link)
        IShellLinkW_Release(link);
    CoUninitialize();
    return status;
}
