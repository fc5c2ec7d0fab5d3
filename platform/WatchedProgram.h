#pragma once

#include <string>

// A program started to be watched for a while: asked, without waiting, whether it has ended and how.
class WatchedProgram {
public:
    struct State {
        bool ended = false;
        int exitCode = 0;   // when ended: its exit status; -1 when it was killed
        std::string output; // when ended: what it printed, standard output and error together (UTF-8); the
                            // end of a long text
    };

    // A program still running then runs on by itself.
    virtual ~WatchedProgram() = default;
    // Never waits.
    virtual State state() = 0;
};
