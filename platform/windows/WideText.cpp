/*
 * Converts between UTF-16 and byte encodings in two passes. The first call gets the length and the
 * second fills a string of exactly that size. The UTF-8 pair is the code-page pair with CP_UTF8.
 */
#include "platform/windows/WideText.h"

#include <windows.h>

std::wstring wideFromCodePage(unsigned codePage, const std::string& bytes) {
    if (bytes.empty())
        return {};
    const int size = int(bytes.size());
    // Given a null buffer, the call returns the length in wide characters. The byte count is
    // passed explicitly, so no terminating null is counted or written.
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    // A length of 0 means the bytes could not be converted, so the result is empty.
    std::wstring wide(size_t(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

std::string codePageFromWide(unsigned codePage, const std::wstring& wide) {
    if (wide.empty())
        return {};
    const int size = int(wide.size());
    const int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(codePage, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::wstring wideFromUtf8(const std::string& utf8) {
    return wideFromCodePage(CP_UTF8, utf8);
}

std::string utf8FromWide(const std::wstring& wide) {
    return codePageFromWide(CP_UTF8, wide);
}
