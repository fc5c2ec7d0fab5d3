#pragma once

#include "platform/CommandLine.h"
#include "platform/OsServices.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// Records every program start instead of starting anything. Like the real runner it splits a command line
// the way the platform does, and starts nothing without a program or when the program is not on its PATH.
class FakeCommandRunner : public CommandRunner {
public:
    struct Call {
        enum Kind { CommandLine, Program, Tool } kind;
        std::string commandLine;       // CommandLine: as given; Tool: the Windows command line
        std::vector<std::string> argv; // Program: the argv; CommandLine: the argv it splits into
        ToolCommand tool;              // Tool: the row
        WindowStyle style;
    };
    std::vector<Call> calls;
    bool succeed = true;
    std::optional<std::set<std::string>> programsOnPath; // unset: every program is found

    bool startCommandLine(const std::string& commandLine, WindowStyle style) override {
        std::vector<std::string> argv = splitCommandLine(commandLine);
        const bool started = starts(argv);
        calls.push_back({Call::CommandLine, commandLine, std::move(argv), {}, style});
        return started;
    }
    bool startProgram(const std::vector<std::string>& argv, WindowStyle style) override {
        calls.push_back({Call::Program, {}, argv, {}, style});
        return starts(argv);
    }
    bool startTool(const ToolCommand& tool, WindowStyle style) override {
        calls.push_back({Call::Tool, tool.windowsCommandLine, {}, tool, style});
        return succeed;
    }

private:
    bool starts(const std::vector<std::string>& argv) const {
        return succeed && !argv.empty() && (!programsOnPath || programsOnPath->count(argv.front()));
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
