/*
 * Receives one screen from a PipeWire remote and keeps its newest frame and pointer for a reader
 * on another thread. open starts a thread loop, connects through the remote's descriptor and
 * offers the node raw video in any of eight 32-bit pixel orders. The callbacks in Hooks then run
 * on that loop's thread. paramChanged records the negotiated format and answers with buffer and
 * cursor-metadata needs. process copies the newest buffer's picture and cursor under mutex_, and
 * read hands both to the caller under the same lock. close tears everything down, children before
 * parents, and clears the picture, so open may be called again.
 */
#include "platform/dbus/PipeWireStream.h"

#include "platform/Logging.h"

#include <cerrno>
#include <fcntl.h>
#include <pipewire/pipewire.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <unistd.h>

#include <array>
#include <optional>

namespace {

// The formats asked for, in the order of preference, and what they are called here.
constexpr std::array<std::pair<spa_video_format, StreamPixelLayout>, 8> layouts{{
    {SPA_VIDEO_FORMAT_BGRx, StreamPixelLayout::BGRx},
    {SPA_VIDEO_FORMAT_BGRA, StreamPixelLayout::BGRA},
    {SPA_VIDEO_FORMAT_RGBx, StreamPixelLayout::RGBx},
    {SPA_VIDEO_FORMAT_RGBA, StreamPixelLayout::RGBA},
    {SPA_VIDEO_FORMAT_xRGB, StreamPixelLayout::xRGB},
    {SPA_VIDEO_FORMAT_ARGB, StreamPixelLayout::ARGB},
    {SPA_VIDEO_FORMAT_xBGR, StreamPixelLayout::xBGR},
    {SPA_VIDEO_FORMAT_ABGR, StreamPixelLayout::ABGR},
}};

// Searches the table above in order. A format not listed gives nullopt, which paramChanged turns
// into layout -1, so frames are skipped, and takeCursor turns into an empty image.
std::optional<StreamPixelLayout> layoutOf(uint32_t format) {
    for (const auto& [videoFormat, layout] : layouts)
        if (videoFormat == format)
            return layout;
    return std::nullopt;
}

// Room for the cursor metadata with a bitmap of width x height.
constexpr int cursorMetaSize(int width, int height) {
    // Both headers plus four bytes per pixel: 64 x 64 adds 16384 bytes, and a side of 1024 adds
    // 4194304.
    return int(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap)) + width * height * 4;
}
// Producers offer one fixed size of their own (Mutter: 384 x 384); any up to the largest cursor bitmap read
// is taken, or the formats never meet and the stream carries no pointer.
constexpr int largestCursorSide = 1024;

// Builds the EnumFormat offer: raw video, the pixel orders of the table, sizes from 1 x 1 to 16384
// x 16384 and rates up to 240 per second. The returned pod lies in the builder's storage, so it is
// valid only while the caller's buffer is.
const spa_pod* formatParam(spa_pod_builder& builder) {
    spa_pod_frame frame;
    spa_pod_builder_push_object(&builder, &frame, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat);
    spa_pod_builder_add(&builder, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video), 0);
    spa_pod_builder_add(&builder, SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), 0);
    spa_pod_builder_prop(&builder, SPA_FORMAT_VIDEO_format, 0);
    spa_pod_frame choice;
    spa_pod_builder_push_choice(&builder, &choice, SPA_CHOICE_Enum, 0);
    // An Enum choice's first value is its default and the values after it the alternatives, hence
    // BGRx twice.
    spa_pod_builder_id(&builder, layouts.front().first); // the default
    for (const auto& entry : layouts)
        spa_pod_builder_id(&builder, entry.first);
    spa_pod_builder_pop(&builder, &choice);
    // The defaults only seed the negotiation; the producer settles the real size and rate within
    // these ranges.
    const spa_rectangle defaultSize{320, 240}, smallest{1, 1}, largest{16384, 16384};
    const spa_fraction defaultRate{30, 1}, slowest{0, 1}, fastest{240, 1};
    spa_pod_builder_add(&builder, SPA_FORMAT_VIDEO_size,
                        SPA_POD_CHOICE_RANGE_Rectangle(&defaultSize, &smallest, &largest), 0);
    spa_pod_builder_add(&builder, SPA_FORMAT_VIDEO_framerate,
                        SPA_POD_CHOICE_RANGE_Fraction(&defaultRate, &slowest, &fastest), 0);
    return static_cast<const spa_pod*>(spa_pod_builder_pop(&builder, &frame));
}

void initPipeWire() {
    static std::once_flag once;
    // pw_init runs once per process, however many streams are opened and from whichever thread.
    std::call_once(once, [] { pw_init(nullptr, nullptr); });
}

} // namespace

struct PipeWireStream::Hooks {
    spa_hook core{};
    spa_hook stream{};

    // Only the new state is looked at; the old one is ignored.
    static void stateChanged(void* data, pw_stream_state, pw_stream_state state, const char* error) {
        auto* self = static_cast<PipeWireStream*>(data);
        switch (state) {
        case PW_STREAM_STATE_ERROR:
            qCWarning(lcCapture, "PipeWire stream: %s", error ? error : "error");
            self->status_ = Status::Failed;
            break;
        // Before this open has seen STREAMING, unconnected leaves the status at Connecting; it
        // counts as failure only afterwards.
        case PW_STREAM_STATE_UNCONNECTED:
            // The producer went away (the desktop ended the cast).
            if (self->wasStreaming_) {
                qCWarning(lcCapture, "PipeWire stream: the screen's producer went away");
                self->status_ = Status::Failed;
            }
            break;
        case PW_STREAM_STATE_STREAMING:
            // wasStreaming_ keeps this message to once per open.
            if (!self->wasStreaming_)
                qCDebug(lcCapture, "PipeWire stream is streaming");
            self->wasStreaming_ = true;
            self->status_ = Status::Streaming;
            break;
        default:
            break;
        }
    }

    // Only a Format that parses as raw video is taken. Anything else returns before the stored
    // format changes or buffers are asked for.
    static void paramChanged(void* data, uint32_t id, const spa_pod* param) {
        auto* self = static_cast<PipeWireStream*>(data);
        if (!param || id != SPA_PARAM_Format)
            return;
        uint32_t mediaType = 0, mediaSubtype = 0;
        spa_video_info_raw info{};
        if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_video ||
            mediaSubtype != SPA_MEDIA_SUBTYPE_raw || spa_format_video_raw_parse(param, &info) < 0)
            return;
        const std::optional<StreamPixelLayout> layout = layoutOf(info.format);
        if (layout)
            qCDebug(lcCapture, "PipeWire frames of %ux%u, format %u", info.size.width, info.size.height,
                    unsigned(info.format));
        else
            qCWarning(lcCapture, "PipeWire frames in format %u, which is not read", unsigned(info.format));
        {
            // Written together under mutex_, so takeFrame never pairs a new size with an old
            // layout.
            const std::lock_guard lock(self->mutex_);
            // -1 marks an unread format: takeFrame then skips every buffer, while cursor metadata
            // is still taken.
            self->layout_ = layout ? int(*layout) : -1;
            self->frameWidth_ = int(info.size.width);
            self->frameHeight_ = int(info.size.height);
        }
        // Frames in memory the program can read (no GPU buffers), and the cursor as metadata.
        uint8_t storage[1024];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(storage, sizeof(storage));
        const spa_pod* params[2];
        // Four buffers by default, allowed from 1 to 32, each with one data block in plain memory
        // or a memory fd. MAP_BUFFERS, set at connect, maps the latter so data.data points at it.
        params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
            SPA_POD_CHOICE_RANGE_Int(4, 1, 32), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1),
            SPA_PARAM_BUFFERS_dataType,
            SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd))));
        // Sized for a 64 x 64 bitmap by default, and accepted from 1 x 1 up to largestCursorSide
        // on each side, the same bound takeCursor checks.
        params[1] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
            SPA_POD_Id(SPA_META_Cursor), SPA_PARAM_META_size,
            SPA_POD_CHOICE_RANGE_Int(cursorMetaSize(64, 64), cursorMetaSize(1, 1),
                                     cursorMetaSize(largestCursorSide, largestCursorSide))));
        pw_stream_update_params(self->stream_, params, 2);
    }

    // Runs each time the stream has buffers ready.
    static void process(void* data) {
        auto* self = static_cast<PipeWireStream*>(data);
        // Only the newest waiting frame is worth copying.
        pw_buffer* newest = nullptr;
        // Each older buffer goes straight back to the producer. With three waiting, the first two
        // are requeued in turn and only the third is copied.
        while (pw_buffer* buffer = pw_stream_dequeue_buffer(self->stream_)) {
            if (newest)
                pw_stream_queue_buffer(self->stream_, newest);
            newest = buffer;
        }
        if (!newest)
            return;
        {
            // One lock covers cursor and frame, so a reader sees both from the same buffer.
            const std::lock_guard lock(self->mutex_);
            self->takeCursor(newest->buffer);
            self->takeFrame(newest->buffer);
        }
        // Returned only after the copy, so the producer does not refill it while it is being read.
        pw_stream_queue_buffer(self->stream_, newest);
    }

    // Errors on proxies other than the core are ignored. result holds a negative errno, hence the
    // sign flip for the text.
    static void coreError(void* data, uint32_t id, int, int result, const char* message) {
        if (id != PW_ID_CORE)
            return;
        qCWarning(lcCapture, "PipeWire: %s (%s)", message ? message : "error", errnoText(-result));
        // status_ is atomic, so this write on the loop's thread and status() on another need no
        // lock.
        static_cast<PipeWireStream*>(data)->status_ = Status::Failed;
    }

    // The event tables are built once, in static storage, because the listeners added in open keep
    // pointing at them.
    static pw_stream_events makeStreamEvents() {
        pw_stream_events events{};
        events.version = PW_VERSION_STREAM_EVENTS;
        events.state_changed = &stateChanged;
        events.param_changed = &paramChanged;
        events.process = &process;
        return events;
    }
    static pw_core_events makeCoreEvents() {
        pw_core_events events{};
        events.version = PW_VERSION_CORE_EVENTS;
        events.error = &coreError;
        return events;
    }
    static inline const pw_stream_events streamEvents = makeStreamEvents();
    static inline const pw_core_events coreEvents = makeCoreEvents();
};

// Hooks exist from the start, so open can register its listeners into them.
PipeWireStream::PipeWireStream() : hooks_(std::make_unique<Hooks>()) {}

PipeWireStream::~PipeWireStream() {
    // Stops the loop's thread before the members go, so no callback runs into a destroyed object.
    close();
}

bool PipeWireStream::open(int remoteFd, uint32_t nodeId) {
    // A second open first tears down the earlier stream.
    close();
    initPipeWire();
    status_ = Status::Connecting;
    // Reset for each open, so an unconnected state counts as failure only once this connection has
    // streamed.
    wasStreaming_ = false;
    loop_ = pw_thread_loop_new("qh-screen", nullptr);
    if (!loop_) {
        qCWarning(lcCapture, "PipeWire: no thread loop: %s", errnoText(errno));
        status_ = Status::Failed;
        return false;
    }
    context_ = pw_context_new(pw_thread_loop_get_loop(loop_), nullptr, 0);
    // A duplicate numbered 3 or higher, closed on exec. The caller's remoteFd stays the caller's
    // to close.
    const int fd = fcntl(remoteFd, F_DUPFD_CLOEXEC, 3);
    // Short-circuit order: the loop starts only if the context and the descriptor both exist. The
    // message names the first step that failed.
    if (!context_ || fd < 0 || pw_thread_loop_start(loop_) < 0) {
        qCWarning(lcCapture, "PipeWire: %s: %s",
                  !context_ ? "no context"
                  : fd < 0  ? "no remote"
                            : "no thread",
                  errnoText(errno));
        // The duplicate has not been handed to PipeWire yet, so it is closed here.
        if (fd >= 0)
            ::close(fd);
        close();
        status_ = Status::Failed;
        return false;
    }
    // The loop's thread is already running, so listeners and the connect are set up under its
    // lock, and no callback sees a half-built stream.
    pw_thread_loop_lock(loop_);
    core_ = pw_context_connect_fd(context_, fd, nullptr, 0); // takes the descriptor, also on failure
    if (core_) {
        pw_core_add_listener(core_, &hooks_->core, &Hooks::coreEvents, this);
        stream_ = pw_stream_new(core_, "qinghe-magnifier",
                                pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY,
                                                  "Capture", PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    }
    bool connected = false;
    if (stream_) {
        // The listener is added before the connect, so the first state and format events reach it.
        pw_stream_add_listener(stream_, &hooks_->stream, &Hooks::streamEvents, this);
        uint8_t storage[1024];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(storage, sizeof(storage));
        const spa_pod* params[] = {formatParam(builder)};
        // AUTOCONNECT links to nodeId at once; MAP_BUFFERS gives takeFrame readable data pointers.
        connected =
            pw_stream_connect(stream_, PW_DIRECTION_INPUT, nodeId,
                              pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS),
                              params, 1) >= 0;
    }
    pw_thread_loop_unlock(loop_);
    // Any failed step releases what was built. core_ still null at this point means the remote
    // connection itself failed.
    if (!connected) {
        qCWarning(lcCapture, "PipeWire: cannot connect to node %u: %s", nodeId,
                  !core_ ? "the remote refused" : "the stream refused");
        close();
        status_ = Status::Failed;
    }
    return connected;
}

void PipeWireStream::setActive(bool active) {
    // Does nothing when no stream is open.
    if (!loop_ || !stream_)
        return;
    // Calls on the stream from outside the loop's thread hold its lock.
    pw_thread_loop_lock(loop_);
    pw_stream_set_active(stream_, active);
    pw_thread_loop_unlock(loop_);
}

// Works from any state, including what a failed open left half-built, since each step checks its
// pointer.
void PipeWireStream::close() {
    if (loop_) {
        pw_thread_loop_lock(loop_);
        if (stream_) {
            // Each listener is removed before its object is destroyed, so no event reaches this
            // during teardown.
            spa_hook_remove(&hooks_->stream);
            pw_stream_destroy(stream_);
        }
        if (core_) {
            spa_hook_remove(&hooks_->core);
            pw_core_disconnect(core_);
        }
        // Unlocked before stopping, since stopping waits for the loop's thread to end. The context
        // goes only after that, and the loop last.
        pw_thread_loop_unlock(loop_);
        pw_thread_loop_stop(loop_);
    }
    stream_ = nullptr;
    core_ = nullptr;
    if (context_)
        pw_context_destroy(context_);
    context_ = nullptr;
    if (loop_)
        pw_thread_loop_destroy(loop_);
    loop_ = nullptr;
    // Fresh zeroed hooks for the next open.
    hooks_ = std::make_unique<Hooks>();
    // The picture state is reset last, so read returns false until a new stream delivers a frame.
    const std::lock_guard lock(mutex_);
    haveFrame_ = false;
    layout_ = -1;
    cursor_ = {};
}

bool PipeWireStream::read(const std::function<void(const StreamPicture&, const StreamCursor&)>& read) {
    // The callback runs with mutex_ held, which holds the loop's thread back and keeps frame and
    // cursor consistent. It must not call read or close on this stream, as mutex_ is not
    // recursive.
    const std::lock_guard lock(mutex_);
    if (!haveFrame_)
        return false;
    read(frame_, cursor_);
    return true;
}

void PipeWireStream::takeFrame(spa_buffer* buffer) {
    // Only the first data block is read, matching the one block asked for in paramChanged.
    const spa_data& data = buffer->datas[0];
    // A buffer without a usable picture still had its cursor taken, and the previous frame_ stays.
    if (layout_ < 0 || !data.data || !data.chunk || data.chunk->size == 0 ||
        (data.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED))
        return; // a buffer with the cursor's news only
    // A stride of zero means tightly packed rows: 1920 pixels give 7680 bytes.
    const int stride = data.chunk->stride > 0 ? data.chunk->stride : frameWidth_ * 4;
    // The last row must end within the block. At 1920 x 1080, offset 0 and stride 7680, that needs
    // 7680 x 1079 + 7680 = 8294400 bytes of maxsize. A shorter block keeps the previous frame.
    if (frameWidth_ <= 0 || frameHeight_ <= 0 ||
        size_t(data.chunk->offset) + size_t(stride) * size_t(frameHeight_ - 1) + size_t(frameWidth_) * 4 >
            size_t(data.maxsize))
        return;
    // Taken as opaque whatever the format, BGRA and RGBA included.
    frame_.assign(StreamPixelLayout(layout_), StreamAlpha::Opaque,
                  static_cast<const uint8_t*>(data.data) + data.chunk->offset, frameWidth_, frameHeight_,
                  stride);
    haveFrame_ = true;
}

void PipeWireStream::takeCursor(spa_buffer* buffer) {
    // Null when the buffer has no cursor metadata or it is smaller than the record.
    const auto* meta = static_cast<const spa_meta_cursor*>(
        spa_buffer_find_meta_data(buffer, SPA_META_Cursor, sizeof(spa_meta_cursor)));
    // carried tells the reader whether this buffer had cursor metadata at all, apart from whether
    // the pointer is on the stream.
    cursor_.carried = meta != nullptr;
    if (!meta)
        return;
    // An invalid record only marks the pointer off the stream; position and image stay as they
    // were.
    if (!spa_meta_cursor_is_valid(meta)) {
        cursor_.onStream = false;
        return;
    }
    cursor_.onStream = true;
    cursor_.x = meta->position.x;
    cursor_.y = meta->position.y;
    cursor_.hotX = meta->hotspot.x;
    cursor_.hotY = meta->hotspot.y;
    // Without a bitmap the shape has not changed.
    if (meta->bitmap_offset < sizeof(spa_meta_cursor))
        return;
    // The bitmap header lies bitmap_offset bytes from the cursor record, its pixels offset bytes
    // from that header.
    const auto* bitmap = SPA_PTROFF(meta, meta->bitmap_offset, const spa_meta_bitmap);
    const std::optional<StreamPixelLayout> layout = layoutOf(bitmap->format);
    // An unread format, an empty size, pixels overlapping the header or a side above
    // largestCursorSide clears the image, so no stale shape is drawn at the new position.
    if (!layout || bitmap->size.width == 0 || bitmap->size.height == 0 ||
        bitmap->offset < sizeof(spa_meta_bitmap) || bitmap->size.width > largestCursorSide ||
        bitmap->size.height > largestCursorSide) {
        cursor_.image = {};
        return;
    }
    // Zero means packed rows: 48 pixels wide gives 192 bytes.
    const int stride = bitmap->stride > 0 ? bitmap->stride : int(bitmap->size.width) * 4;
    cursor_.image.assign(*layout, StreamAlpha::Straight, SPA_PTROFF(bitmap, bitmap->offset, const uint8_t),
                         int(bitmap->size.width), int(bitmap->size.height), stride);
}
