#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A PipeWire daemon of the test's own, with WirePlumber to link its streams, both in a temporary folder: the
// user's PipeWire, their settings and their devices are never touched. A test source streams GStreamer's
// SMPTE colour bars the way a desktop streams its screen to the portal.
class PrivatePipeWire {
public:
    // WirePlumber needs a session bus; give it the test's private one.
    explicit PrivatePipeWire(const QString& busAddress);
    ~PrivatePipeWire();
    PrivatePipeWire(const PrivatePipeWire&) = delete;
    PrivatePipeWire& operator=(const PrivatePipeWire&) = delete;

    // Empty when the daemon is running; otherwise why not.
    QString error() const { return error_; }
    // True when the machine lacks a program this needs (a test may skip then, and only then).
    bool missing() const { return missing_; }

    // Starts a screen-like source of 75 % colour bars (white, yellow, cyan, green, magenta, red, blue from
    // left to right) in the GStreamer raw format `format` (BGRx, RGBA, ...), and returns its node id; 0 when
    // it did not appear (error() says why). Sources stay until the daemon stops.
    uint streamColourBars(const QString& format, int width, int height);

    // A new client connection to the daemon, as the portal's OpenPipeWireRemote hands out; -1 on failure.
    // The caller owns the descriptor.
    int connectRemote() const;

private:
    void start(const QString& program, const QStringList& arguments);
    bool waitForSocket();
    uint nodeNamed(const QString& name);

    QTemporaryDir folder_;
    QProcessEnvironment environment_;
    std::vector<std::unique_ptr<QProcess>> processes_; // in the order started
    QString error_;
    bool missing_ = false;
    int sources_ = 0;
};
