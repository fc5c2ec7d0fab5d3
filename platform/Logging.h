#pragma once

#include <QLoggingCategory>

#include <utility>

// The trace of the platform layer, one category per service. Silent unless switched on, for example with
// QT_LOGGING_RULES="qinghe.*=true" (every line) or "qinghe.capture=true" (one service): failures are
// warnings, the steps that lead to them debug lines. Lines are short and in English.
Q_DECLARE_LOGGING_CATEGORY(lcCapture)    // qinghe.capture: the screen the magnifier reads
Q_DECLARE_LOGGING_CATEGORY(lcDisplay)    // qinghe.display: display modes
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)    // qinghe.desktop: session bus, portals, notifications, shortcuts
Q_DECLARE_LOGGING_CATEGORY(lcCommands)   // qinghe.commands: programs started, the power commands among them
Q_DECLARE_LOGGING_CATEGORY(lcDetection)  // qinghe.detection: the sources of the hardware and IP reports
Q_DECLARE_LOGGING_CATEGORY(lcDataFolder) // qinghe.datafolder: reading and writing the data folder

// The system's words for an errno value, in English whatever the user's language.
const char* errnoText(int error);

// A failure that would repeat on every tick of a live view is told once, and again only after a success.
class RepeatedFailure {
public:
    // True for the first failure in a row: the one to tell.
    bool first() { return !std::exchange(failing_, true); }
    // True for a success after told failures.
    bool ended() { return std::exchange(failing_, false); }

private:
    bool failing_ = false;
};
