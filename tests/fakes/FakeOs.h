#pragma once

#include "platform/OsServices.h"

#include <string>
#include <vector>

// Records every program start instead of starting anything.
class FakeCommandRunner : public CommandRunner {
public:
    struct Call {
        enum Kind { CommandLine, Program, Tool } kind;
        std::string commandLine;       // CommandLine: as given; Tool: the Windows command line
        std::vector<std::string> argv; // Program: the argv
        ToolCommand tool;              // Tool: the row
        WindowStyle style;
    };
    std::vector<Call> calls;
    bool succeed = true;

    bool startCommandLine(const std::string& commandLine, WindowStyle style) override {
        calls.push_back({Call::CommandLine, commandLine, {}, {}, style});
        return succeed;
    }
    bool startProgram(const std::vector<std::string>& argv, WindowStyle style) override {
        calls.push_back({Call::Program, {}, argv, {}, style});
        return succeed;
    }
    bool startTool(const ToolCommand& tool, WindowStyle style) override {
        calls.push_back({Call::Tool, tool.windowsCommandLine, {}, tool, style});
        return succeed;
    }
};

class FakeUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;
    bool succeed = true;
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return succeed;
    }
};

class FakeCdTray : public CdTray {
public:
    std::vector<std::string> commands; // "open", "close"
    bool succeed = true;
    bool open() override {
        commands.push_back("open");
        return succeed;
    }
    bool close() override {
        commands.push_back("close");
        return succeed;
    }
};
