/*
 * Opens and closes the default CD drive's door by sending MCI command strings. Any refused command
 * is logged with its code and the driver's text for it.
 */
#include "platform/Logging.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsBackends.h"

#include <windows.h>

#include <mmsystem.h>

#include <iterator>

namespace {
// The default CD drive through the media control interface; false when the command was refused (no drive).
class WindowsCdTray : public CdTray {
public:
    bool open() override { return send(L"set cdaudio door open"); }
    bool close() override { return send(L"set cdaudio door closed"); }

private:
    static bool send(const wchar_t* command) {
        // There is no return buffer or callback, so only the error code matters; 0 means the
        // command was carried out.
        const MCIERROR error = mciSendStringW(command, nullptr, 0, nullptr);
        if (error == 0)
            return true;
        wchar_t text[256] = {};
        // The text is cut to fit the 256-character buffer.
        mciGetErrorStringW(error, text, DWORD(std::size(text)));
        qCWarning(lcCommands, "mciSendString \"%s\": %lu, %s", utf8FromWide(command).c_str(),
                  static_cast<unsigned long>(error), utf8FromWide(text).c_str());
        return false;
    }
};
} // namespace

std::shared_ptr<CdTray> makeWindowsCdTray() {
    return std::make_shared<WindowsCdTray>();
}
