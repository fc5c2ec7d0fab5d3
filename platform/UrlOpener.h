#pragma once

#include <string>

// Opens a web address (or a custom protocol such as "Tencent://") with the desktop's handler. No shell.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const std::string& url) = 0;
};
