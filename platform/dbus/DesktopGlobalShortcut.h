#pragma once

#include "platform/GlobalShortcut.h"

#include <QDBusConnection>

#include <memory>

// The desktop's own way to report F4 to the program, found on the session bus: KDE's global shortcut
// service where it runs, else the desktop portal (whose shortcuts interface may still turn out to be
// missing: it then refuses). Null where neither answers, or without a bus.
// component: the program's stable name, under which KDE keeps its shortcuts.
std::shared_ptr<GlobalShortcut> makeDesktopGlobalShortcut(const QDBusConnection& bus,
                                                          const QString& component);
