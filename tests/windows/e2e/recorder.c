// A recording stand-in for a Windows command: it appends its own name and arguments, one line a call, to
// stub.log beside itself and does nothing else. Copied as shutdown.exe beside the program, it is the one
// CreateProcessW finds first (the program's own folder comes before the system's).
#include <stdio.h>
#include <string.h>
#include <windows.h>

int main(int argc, char** argv) {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(NULL, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return 1;
    char* slash = strrchr(path, '\\');
    char* dot = strrchr(path, '.');
    if (!slash || !dot || dot < slash)
        return 1;
    *dot = '\0';
    char name[MAX_PATH];
    snprintf(name, sizeof name, "%s", slash + 1);
    snprintf(slash + 1, MAX_PATH - (size_t)(slash + 1 - path), "stub.log");
    FILE* log = fopen(path, "ab");
    if (!log)
        return 1;
    fputs(name, log);
    for (int i = 1; i < argc; ++i)
        fprintf(log, " %s", argv[i]);
    fputc('\n', log);
    fclose(log);
    return 0;
}
