#include "platform/Logging.h"
#include "platform/windows/SystemErrorText.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsBackends.h"

#include <windows.h>

#include <vector>

namespace {
constexpr DWORD typeText = REG_SZ, typeExpandableText = REG_EXPAND_SZ, typeTextList = REG_MULTI_SZ;

// Values as the program's ANSI functions would see them: text converted to the ANSI code page, with its
// terminating zero when stored with one; every other type as its bytes.
class WindowsRegistryLookup : public RegistryLookup {
public:
    explicit WindowsRegistryLookup(std::shared_ptr<AnsiCodec> codec) : codec_(std::move(codec)) {}

    std::optional<RegistryValue> queryValue(uint32_t rootKey, const std::string& keyPath,
                                            const std::string& valueName) override {
        // The predefined keys are handles made from these numbers, sign-extended as the system's headers do.
        const HKEY root = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(rootKey)));
        HKEY key = nullptr;
        const LONG opened = RegOpenKeyExW(root, wideFromUtf8(keyPath).c_str(), 0, KEY_READ, &key);
        if (opened != ERROR_SUCCESS) {
            qCWarning(lcDetection, "registry key %s: %s", keyPath.c_str(), systemErrorText(opened).c_str());
            return std::nullopt;
        }
        const std::wstring name = wideFromUtf8(valueName);
        DWORD type = 0, size = 0;
        LONG result = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
        std::vector<BYTE> data;
        // The value may change between the two calls: asked again with the size it gives then.
        for (int attempt = 0; attempt < 3 && result == ERROR_SUCCESS; ++attempt) {
            data.resize(size);
            result = RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size);
            if (result != ERROR_MORE_DATA)
                break;
            result = ERROR_SUCCESS;
        }
        RegCloseKey(key);
        if (result != ERROR_SUCCESS) {
            qCWarning(lcDetection, "registry value %s\\%s: %s", keyPath.c_str(), valueName.c_str(),
                      systemErrorText(result).c_str());
            return std::nullopt;
        }
        data.resize(size);
        if (type != typeText && type != typeExpandableText && type != typeTextList)
            return RegistryValue{uint32_t(type), std::string(data.begin(), data.end())};
        std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
        const bool terminated = !text.empty() && text.back() == L'\0';
        if (terminated)
            text.pop_back();
        std::string ansi = codec_->toAnsi(utf8FromWide(text));
        if (terminated)
            ansi.push_back('\0');
        return RegistryValue{uint32_t(type), ansi};
    }

    std::string fileInFolder(const std::string& folder, const std::string& windowsFileName) override {
        return folder + windowsFileName;
    }

    bool fileExists(const std::string& path) override {
        return GetFileAttributesW(wideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

private:
    std::shared_ptr<AnsiCodec> codec_;
};
} // namespace

std::shared_ptr<RegistryLookup> makeWindowsRegistryLookup(std::shared_ptr<AnsiCodec> codec) {
    return std::make_shared<WindowsRegistryLookup>(std::move(codec));
}
