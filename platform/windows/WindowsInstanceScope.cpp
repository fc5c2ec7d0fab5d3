#include "platform/InstanceScope.h"
#include "platform/windows/WideText.h"

#include <windows.h>

// Named pipes are seen machine-wide: the user's name and the logon session keep each desktop to itself.
InstanceScope currentInstanceScope() {
    InstanceScope scope;
    wchar_t user[257] = {};
    DWORD length = 257;
    if (GetUserNameW(user, &length))
        scope.user = utf8FromWide(user);
    DWORD session = 0;
    if (ProcessIdToSessionId(GetCurrentProcessId(), &session))
        scope.displays = {"session " + std::to_string(session)};
    return scope;
}
