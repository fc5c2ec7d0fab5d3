#pragma once

#include "platform/dbus/StreamComposition.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

struct pw_context;
struct pw_core;
struct pw_stream;
struct pw_thread_loop;
struct spa_buffer;

// One screen stream from a PipeWire remote the portal opened. PipeWire delivers frames on a thread of its
// own; each is copied, converted, into the newest picture, which the reader takes under a lock. The cursor
// metadata, when the producer sends it, updates the pointer.
class PipeWireStream {
public:
    enum class Status { Connecting, Streaming, Failed };

    PipeWireStream();
    ~PipeWireStream();
    PipeWireStream(const PipeWireStream&) = delete;
    PipeWireStream& operator=(const PipeWireStream&) = delete;

    // Connects to node nodeId of the remote behind remoteFd (the stream keeps a copy of the descriptor).
    bool open(int remoteFd, uint32_t nodeId);
    // A paused stream is not sent frames.
    void setActive(bool active);
    void close();

    Status status() const { return status_; }
    // Runs read with the newest frame and cursor; false (read not run) before the first frame.
    bool read(const std::function<void(const StreamPicture& frame, const StreamCursor& cursor)>& read);

private:
    void takeFrame(spa_buffer* buffer);
    void takeCursor(spa_buffer* buffer);

    // PipeWire's listeners and the callbacks they call.
    struct Hooks;
    friend struct Hooks;
    std::unique_ptr<Hooks> hooks_;
    pw_thread_loop* loop_ = nullptr;
    pw_context* context_ = nullptr;
    pw_core* core_ = nullptr;
    pw_stream* stream_ = nullptr;
    std::atomic<Status> status_{Status::Connecting};
    bool wasStreaming_ = false; // PipeWire's thread only

    std::mutex mutex_; // guards what follows
    int layout_ = -1;  // StreamPixelLayout of the negotiated format, -1 before
    int frameWidth_ = 0, frameHeight_ = 0;
    bool haveFrame_ = false;
    StreamPicture frame_;
    StreamCursor cursor_;
};
