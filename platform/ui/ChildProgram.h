#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// A program of the toolbox's own that it starts as a child and talks to by lines on the child's standard
// input and output. The child's error output is the toolbox's own. A child that writes megabytes without a
// line end has gone wrong: it is killed, and its end reported as any other.
class ChildProgram {
public:
    // One still running is killed, and not waited for.
    virtual ~ChildProgram() = default;

    // Sends one line; the line end is added.
    virtual void send(const QByteArray& line) = 0;
    // Ends it at once; the end is reported as any other.
    virtual void kill() = 0;
    // Kills it unless it has ended within ms; never waits.
    virtual void killAfter(int ms) = 0;
    // Waits for its end until deadline at most; true once it has ended.
    virtual bool waitForEnd(QDeadlineTimer deadline) = 0;

    // Set by the owner; they run on the event loop, never inside the calls above, so either may delete the
    // program later (not at once), or reset either handler.
    std::function<void(const QByteArray& line)> lineReceived; // without its '\n' (a '\r' before it stays)
    std::function<void()> ended;                              // exited, crashed or killed
};

class ChildPrograms {
public:
    virtual ~ChildPrograms() = default;
    // Starts program with arguments; null when it cannot be started.
    virtual std::unique_ptr<ChildProgram> start(const QString& program, const QStringList& arguments) = 0;
};

std::shared_ptr<ChildPrograms> makeQtChildPrograms();
