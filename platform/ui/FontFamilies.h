#pragma once

#include <QFontDatabase>
#include <QStringList>

// The first of the families that is installed; else the first one, which the system then maps itself.
inline QString firstInstalledFamily(const QStringList& families) {
    for (const QString& family : families)
        if (QFontDatabase::hasFamily(family))
            return family;
    return families.value(0);
}
