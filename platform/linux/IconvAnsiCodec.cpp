#include "platform/Logging.h"
#include "platform/linux/LinuxBackends.h"

#include <atomic>
#include <cerrno>
#include <iconv.h>

namespace {
// Converts with iconv; a character the target cannot hold becomes '?', a broken byte is skipped as '?'.
std::string convert(const char* to, const char* from, const std::string& input) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // Said once: every later conversion fails alike.
        static std::atomic<bool> told{false};
        if (!told.exchange(true))
            qCWarning(lcDataFolder, "iconv cannot convert %s to %s: %s; text is left as it is", from, to,
                      errnoText(errno));
        return input;
    }
    std::string output;
    output.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, out - buffer);
        if (rc == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: skip one input character (a whole UTF-8 sequence when converting from it).
            size_t skip = 1;
            if (std::string(from) == "UTF-8") {
                const unsigned char lead = static_cast<unsigned char>(*in);
                skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
                if (skip > inLeft)
                    skip = inLeft;
            }
            in += skip;
            inLeft -= skip;
            output.push_back('?');
        }
    }
    iconv_close(cd);
    return output;
}

class IconvAnsiCodec : public AnsiCodec {
public:
    std::string toAnsi(const std::string& utf8) const override { return convert("GBK", "UTF-8", utf8); }
    std::string fromAnsi(const std::string& ansi) const override { return convert("UTF-8", "GBK", ansi); }
};
} // namespace

std::shared_ptr<AnsiCodec> makeGbkCodec() {
    return std::make_shared<IconvAnsiCodec>();
}
