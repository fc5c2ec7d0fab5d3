#pragma once

#include "platform/GlobalShortcut.h"

#include <memory>

// F4 as the program's own windows receive it: it works only while one of them has the keyboard focus, the
// best a program can do where the desktop grabs no key for it.
std::unique_ptr<GlobalShortcut> makeProgramWindowsShortcut();
