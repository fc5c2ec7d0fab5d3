#pragma once

#include "platform/CommandLine.h"
#include "platform/OsServices.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A watched program that reports whatever the test says its program is doing now.
class FakeWatchedProgram : public WatchedProgram {
public:
    explicit FakeWatchedProgram(std::shared_ptr<const State> state) : state_(std::move(state)) {}
    State state() override { return *state_; }

private:
    std::shared_ptr<const State> state_;
};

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
    // What a watched tool is doing; a test may change it while the tool is watched. At first: it has
    // ended well.
    std::shared_ptr<WatchedProgram::State> watchedTool =
        std::make_shared<WatchedProgram::State>(WatchedProgram::State{true, 0, {}});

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
    std::unique_ptr<WatchedProgram> startWatchedTool(const ToolCommand& tool, WindowStyle style) override {
        calls.push_back({Call::Tool, tool.windowsCommandLine, {}, tool, style});
        return succeed ? std::make_unique<FakeWatchedProgram>(watchedTool) : nullptr;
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
