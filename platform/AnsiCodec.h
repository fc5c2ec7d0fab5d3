#pragma once

#include <memory>
#include <string>

// The ANSI code page of a Chinese system (GBK). Unicode text travels as UTF-8.
class AnsiCodec {
public:
    virtual ~AnsiCodec() = default;
    virtual std::string toAnsi(const std::string& utf8) const = 0;
    virtual std::string fromAnsi(const std::string& ansi) const = 0;
};

// The system's own GBK conversion.
std::shared_ptr<AnsiCodec> makeGbkCodec();
