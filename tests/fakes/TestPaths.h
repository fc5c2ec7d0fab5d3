#pragma once

#include <QString>

// Folders of the checkout the tests were built from. They are compiled in (tests/CMakeLists.txt), so a test
// program finds its fixtures when run alone, from any folder, with no environment prepared for it.
inline QString sourceFolder() {
    return QString::fromUtf8(QH_TEST_SOURCE_DIR);
}
inline QString installedDataFolder() {
    return QString::fromUtf8(QH_TEST_DATA_DIR);
}
