#pragma once

#include <QStringList>

class CommandRunner;
class ManagementService;

// The hardware summary: six lines in slot order (main board, processor, memory, disk, video adapter,
// network adapter), each empty when nothing was found. Never fails: a query that fails counts as a
// query without instances. Either service may be absent.
QStringList GetHardwareInfo(ManagementService* management, CommandRunner* commands);

inline constexpr int hardwareSummarySlots = 6;
