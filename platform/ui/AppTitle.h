#pragma once

#include <QString>

// The application title; a message box shown without a title of its own carries it.
inline QString appTitle() {
    return QStringLiteral("青禾工具箱");
}
