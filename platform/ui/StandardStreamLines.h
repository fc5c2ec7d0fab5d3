#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

// The program's standard input, a line at a time. A pipe cannot be watched by the event loop on every system,
// so a thread of its own reads it and hands each line to the event loop. The thread is never joined: it may
// stay in its read until the program ends, and calls nothing once this object has gone.
class StandardInputLines : public QObject {
    Q_OBJECT
public:
    // line: one line without its '\n' (a '\r' before it stays); closed: the input has ended (the writer has
    // gone).
    StandardInputLines(std::function<void(const QByteArray& line)> line, std::function<void()> closed);
    ~StandardInputLines() override;

private:
    struct Shared;
    void deliver(const QByteArray& line);
    void deliverEnd();

    std::shared_ptr<Shared> shared_;
    std::function<void(const QByteArray&)> line_;
    std::function<void()> closed_;
};

// Writes one line to the channel to the parent (the standard output, or the handle
// keepStandardOutputAsChannel() keeps it on) at once; the line end is added. A write that fails (the reader
// has gone) is dropped.
void writeChannelLine(const QByteArray& line);
