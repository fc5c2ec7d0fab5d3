#pragma once

#include "platform/WatchedProgram.h"
#include "platform/WindowStyle.h"

#include <memory>
#include <string>
#include <vector>

// A tool of the operating system: the Windows command line, and candidate stand-ins for each Linux desktop.
// Each stand-in is an argv whose program is looked up on PATH; the first one found runs.
// Tokens the Linux backend expands in an argument: "{mount:N}" the N-th mounted filesystem (0 = "/"),
// "{gateway}" the default gateway, "{home}" the home folder, "{session}" the login session the program runs
// in
// ("auto", logind's choice of the user's display session, when it is not known).
struct StandIn {
    enum class Desktop { Gnome, Kde, Xfce, Any };
    Desktop desktop = Desktop::Any;
    std::vector<std::string> argv;
    bool inTerminal = false; // a text-mode program shown in a terminal window
};

struct ToolCommand {
    std::string windowsCommandLine;
    std::vector<StandIn> linuxStandIns;
};

// Starts programs as new processes: detached, never waited for (except a watched tool), no shell, program
// found on PATH.
// Every call returns false when the program cannot be found or started.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // A command line as the user or a table writes it, split like the platform does.
    virtual bool startCommandLine(const std::string& commandLine, WindowStyle style) = 0;
    // A program and its arguments, unsplit.
    virtual bool startProgram(const std::vector<std::string>& argv, WindowStyle style) = 0;
    // A tool of the operating system: the platform picks its own form of the command.
    virtual bool startTool(const ToolCommand& tool, WindowStyle style) = 0;
    // The same, but the program stays ours to watch: what it prints is kept, and whether it has ended can be
    // asked. Null when it cannot be found or started.
    virtual std::unique_ptr<WatchedProgram> startWatchedTool(const ToolCommand& tool, WindowStyle style) = 0;
    // The tool's command as a user would type it into a run box here, for examples in messages: the
    // Windows command line, unless the backend starts stand-ins.
    virtual std::string typedCommandLine(const ToolCommand& tool) { return tool.windowsCommandLine; }
};
