/*
 * Fills a fake management service with one desktop machine and gives the report lines expected
 * from it. Both functions take the same board name, so a test that changes the board keeps the two
 * in step. Each class gets instances holding the properties the report reads, and the memory total
 * is passed in bytes.
 */
#pragma once

#include "tests/fakes/FakeSysinfo.h"

#include <QStringList>

// A desktop machine as the management service reports it, and the hardware report detected from it.
inline void fillSampleMachine(FakeManagementService& wmi, const char* board = "PRIME B560M-A") {
    // Builds an instance with a single property; set returns the instance, so further properties
    // can be chained, as the network adapter's are.
    const auto one = [](const char* property, const char* value) {
        return ManagementInstance().set(property, value);
    };
    wmi.classes["Win32_BaseBoard"] = {one("Product", board)};
    wmi.classes["Win32_Processor"] = {one("Name", "Intel(R) Core(TM) i5-11400")};
    // Two modules of 8589934592 bytes, which is 8192 MiB each, are what the report's line "2条8192M
    // 总计16384M" expects.
    wmi.classes["Win32_PhysicalMemory"] = {one("Capacity", "8589934592"), one("Capacity", "8589934592")};
    wmi.classes["Win32_DiskDrive"] = {one("Model", "Samsung SSD 860 EVO 500GB")};
    wmi.classes["Win32_VideoController"] = {one("Description", "Intel UHD Graphics 730")};
    // NetConnectionID is set, but the expected 网卡 line shows only the adapter's Name.
    wmi.classes["Win32_NetworkAdapter"] = {one("Name", "Intel I219-V").set("NetConnectionID", "本地连接")};
    // The boot option "quiet" reappears as the report's last boot-option line, numbered 0.
    wmi.classes["Win32_ComputerSystem"] = {
        computerSystemInstance("17179869184", std::vector<std::string>{"quiet"})};
}

// The six summary lines, then the computer-system block, which ends in an empty line.
inline QStringList sampleMachineReport(const char* board = "PRIME B560M-A") {
    // The board is converted from UTF-8 here, so a non-ASCII board name passed to both functions
    // still compares equal.
    return {QStringLiteral("主板:") + QString::fromUtf8(board),
            "cpu:Intel(R) Core(TM) i5-11400",
            "内存条:2条8192M 总计16384M",
            "硬盘:Samsung SSD 860 EVO 500GB",
            "显卡:Intel UHD Graphics 730",
            "网卡:Intel I219-V",
            "计算机名称: x",
            "状态: x",
            "类型: x",
            "生产厂家: x",
            "型号: x",
            "内存: ~16777mb",
            "域: x",
            "当前用户: x",
            "启动状态x",
            "该计算机属于x",
            "系统类型x",
            "计算机类类型x",
            QChar(5) + QStringLiteral("启动选项0 :quiet"),
            ""};
}
