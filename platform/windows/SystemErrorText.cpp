#include "platform/windows/SystemErrorText.h"

#include "platform/windows/WideText.h"

#include <windows.h>

#include <cstdio>

namespace {
// The words in English where the system has them, else in its own language.
std::wstring systemWords(DWORD code) {
    for (const DWORD language : {DWORD(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)), DWORD(0)}) {
        wchar_t* text = nullptr;
        const DWORD length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, code, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        std::wstring words(text ? text : L"", length);
        LocalFree(text);
        while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' '))
            words.pop_back();
        if (!words.empty())
            return words;
    }
    return {};
}
} // namespace

std::string systemErrorText(unsigned long code) {
    char number[32];
    // HRESULTs read best in hexadecimal, plain error codes in decimal.
    std::snprintf(number, sizeof number, code & 0x80000000ul ? "error 0x%08lx" : "error %lu", code);
    const std::wstring words = systemWords(DWORD(code));
    return words.empty() ? std::string(number) : std::string(number) + ": " + utf8FromWide(words);
}
