/*
 * Reads standard input on a detached thread, splits it into lines, and posts each line, then the
 * end, to the receiving object as queued calls. The thread and the object share a receiver pointer
 * guarded by a mutex; the destructor clears it, after which the thread posts nothing more.
 */
#include "platform/ui/StandardStreamLines.h"

#include "platform/StandardStreams.h"
#include "platform/ui/LineBuffer.h"

#include <QMetaObject>
#include <QMutex>

#include <thread>

// While the reader posts a line, the object it posts to cannot go: the post is over or never starts.
struct StandardInputLines::Shared {
    QMutex mutex;
    StandardInputLines* receiver = nullptr;
};

namespace {
constexpr std::size_t chunkBytes = 4096;
}

StandardInputLines::StandardInputLines(std::function<void(const QByteArray&)> line,
                                       std::function<void()> closed)
    : shared_(std::make_shared<Shared>()), line_(std::move(line)), closed_(std::move(closed)) {
    // Set before the thread starts, so the first line never finds the receiver null.
    shared_->receiver = this;
    std::thread([shared = shared_] {
        // Each read returns what the pipe holds, so no line waits for more to follow.
        LineBuffer pending;
        char chunk[chunkBytes];
        for (;;) {
            const long long got = readStandardInput(chunk, chunkBytes);
            // Any result but a positive count ends the reading, and the end is then posted.
            if (got <= 0)
                break;
            pending.append(QByteArray(chunk, qsizetype(got)));
            while (std::optional<QByteArray> line = pending.takeLine()) {
                // Locked for each post, so the destructor cannot finish clearing the receiver
                // while a post to it is under way.
                const QMutexLocker lock(&shared->mutex);
                // With the receiver gone, the thread ends without posting the end as well.
                if (!shared->receiver)
                    return;
                StandardInputLines* receiver = shared->receiver;
                QMetaObject::invokeMethod(
                    receiver, [receiver, line = std::move(*line)] { receiver->deliver(line); },
                    Qt::QueuedConnection);
            }
        }
        const QMutexLocker lock(&shared->mutex);
        if (StandardInputLines* receiver = shared->receiver)
            QMetaObject::invokeMethod(
                receiver, [receiver] { receiver->deliverEnd(); }, Qt::QueuedConnection);
    }).detach();
}

StandardInputLines::~StandardInputLines() {
    const QMutexLocker lock(&shared_->mutex);
    shared_->receiver = nullptr;
}

void StandardInputLines::deliver(const QByteArray& line) {
    if (line_)
        line_(line);
}

void StandardInputLines::deliverEnd() {
    if (closed_)
        closed_();
}

void writeChannelLine(const QByteArray& line) {
    const QByteArray whole = line + '\n';
    writeChannel(whole.constData(), std::size_t(whole.size()));
}
