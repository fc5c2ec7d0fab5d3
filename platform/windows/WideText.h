#pragma once

#include <string>

// The program's text is UTF-8; the system's wide functions take UTF-16.
std::wstring wideFromUtf8(const std::string& utf8);
std::string utf8FromWide(const std::wstring& wide);
// Between UTF-16 and a code page of the system (CP_ACP, 936 …); a character the code page lacks becomes '?'.
std::wstring wideFromCodePage(unsigned codePage, const std::string& bytes);
std::string codePageFromWide(unsigned codePage, const std::wstring& wide);
