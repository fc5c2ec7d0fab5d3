#include "platform/windows/WideText.h"
#include "platform/windows/WindowsBackends.h"

namespace {
// The data files are GBK whatever the system's own code page is, so they read the same on a system set to
// another language; on a Chinese system that is the ANSI code page itself.
constexpr unsigned gbk = 936;

class WindowsAnsiCodec : public AnsiCodec {
public:
    std::string toAnsi(const std::string& utf8) const override {
        return codePageFromWide(gbk, wideFromUtf8(utf8));
    }
    std::string fromAnsi(const std::string& ansi) const override {
        return utf8FromWide(wideFromCodePage(gbk, ansi));
    }
};
} // namespace

std::shared_ptr<AnsiCodec> makeGbkCodec() {
    return std::make_shared<WindowsAnsiCodec>();
}
