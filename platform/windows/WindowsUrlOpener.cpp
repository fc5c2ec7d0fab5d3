#include "platform/Logging.h"
#include "platform/windows/SystemErrorText.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsBackends.h"

#include <windows.h>

#include <shellapi.h>

namespace {
// The handler the user chose for the address's scheme (the browser, or the program of "Tencent://").
class WindowsUrlOpener : public UrlOpener {
public:
    bool openUrl(const std::string& url) override {
        const HINSTANCE result =
            ShellExecuteW(nullptr, L"open", wideFromUtf8(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        const INT_PTR code = reinterpret_cast<INT_PTR>(result);
        if (code > 32) // the documented test of success
            return true;
        const DWORD error = GetLastError();
        qCWarning(lcCommands, "ShellExecuteW cannot open %s: code %lld, %s", url.c_str(),
                  static_cast<long long>(code), systemErrorText(error).c_str());
        return false;
    }
};
} // namespace

std::shared_ptr<UrlOpener> makeWindowsUrlOpener() {
    return std::make_shared<WindowsUrlOpener>();
}
