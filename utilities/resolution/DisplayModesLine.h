#pragma once

#include "platform/DisplayModes.h"

#include <QSize>
#include <QThreadPool>

#include <chrono>
#include <functional>
#include <memory>

class QObject;

// One reading of the displays, for one opening of the switcher.
struct DisplayReading {
    bool answered = true; // false: the desktop that owns the mode did not answer, or not by the deadline
    QSize size;           // the primary display's pixel size; invalid when unknown
    bool modeKnown = false;
    DisplayModeRequest mode; // when known: the display's mode, as a request that brings it back
};

// The switcher's way to the display service. Where the service asks another program (a compositor's), each
// call runs on the line's own thread, one after another in the order given, and its answer comes back through
// the event loop, so no window waits for it; anywhere else a call runs at once and answers before it returns.
// An answer whose context object has gone is dropped; the call itself still runs to its end.
class DisplayModesLine {
public:
    DisplayModesLine();
    // Waits for the calls still on the line (a restore when the program ends), each bounded by its service.
    ~DisplayModesLine();
    DisplayModesLine(const DisplayModesLine&) = delete;
    DisplayModesLine& operator=(const DisplayModesLine&) = delete;

    // Reads the displays, then their size and mode where the desktop answered. A reading that has not come
    // back by the deadline counts as unanswered, and the late one comes to nothing. Without a service: a
    // reading that knows nothing.
    void read(std::shared_ptr<DisplayModes> modes, std::chrono::milliseconds deadline, QObject* context,
              std::function<void(const DisplayReading&)> done);
    void change(std::shared_ptr<DisplayModes> modes, const DisplayModeRequest& request, uint32_t flags,
                QObject* context, std::function<void(const DisplayChangeResult&)> done);

private:
    QThreadPool line_;
};
