#pragma once

#include "platform/ui/Services.h"

#include <QString>

// The hyperlink operation: the address goes to the desktop's handler as it is; whether that worked is
// not examined, and nothing is ever shown.
inline void openHyperlink(const Services& services, const QString& url) {
    try {
        services.os.urls->openUrl(url.toStdString());
    } catch (...) {
    }
}
