#pragma once

// The default optical drive's tray. Returns false when the command could not be sent at all.
class CdTray {
public:
    virtual ~CdTray() = default;
    virtual bool open() = 0;
    virtual bool close() = 0;
};
