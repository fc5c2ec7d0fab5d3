#include "platform/dbus/PortalScreenCapture.h"

#include "platform/dbus/PipeWireStream.h"
#include "platform/dbus/ScreenCastPortal.h"

#include <optional>

namespace {

// The portal is asked when the view first shows; the stream runs while the view shows, is paused while it
// is hidden, and goes with the view (the portal keeps the user's answer for the next one).
class PortalScreenCapture : public ScreenCapture {
public:
    PortalScreenCapture(QDBusConnection bus, std::shared_ptr<ScreenCapture> pointerFallback)
        : pointerFallback_(std::move(pointerFallback)),
          portal_(
              std::move(bus), [this](const PortalStream& stream) { opened(stream); },
              [this](CaptureState why) { failed(why); }) {}

    // Points are counted in the monitor's own pixels, as on an X screen: on a scaled monitor the view is read
    // pixel for pixel, and a zoom of 200 % shows each of them twice as wide.
    bool capture(int x, int y, int width, int height, CapturedImage& out) override {
        return stream_.read([&](const StreamPicture& frame, const StreamCursor& cursor) {
            composeCapture(frame, cursor, inMonitorPixels(placement_, frame), x, y, width, height, out);
        });
    }

    bool cursorPosition(int& x, int& y) override {
        if (state() != CaptureState::Ready)
            return false;
        int layoutX = 0, layoutY = 0;
        if (!cursorAsMetadata_ && !pointerFallback_->cursorPosition(layoutX, layoutY))
            return false;
        bool known = false;
        stream_.read([&](const StreamPicture& frame, const StreamCursor& cursor) {
            if (!cursorAsMetadata_) { // the X server counts in the layout's points
                known = true;
                layoutToMonitorPixels(placement_, frame, layoutX, layoutY, x, y);
                return;
            }
            known = cursor.onStream;
            if (known)
                streamToScreen(inMonitorPixels(placement_, frame), frame, cursor.x, cursor.y, x, y);
        });
        return known;
    }

    void watchPointer(bool watch) override {
        if (pointerFallback_)
            pointerFallback_->watchPointer(watch);
        if (watch && !failure_ && !portal_.active())
            portal_.open();
        stream_.setActive(watch);
    }

    CaptureState state() override {
        if (failure_)
            return *failure_;
        if (stream_.status() == PipeWireStream::Status::Failed)
            return CaptureState::Failed;
        if (!stream_.read([](const StreamPicture&, const StreamCursor&) {}))
            return CaptureState::Waiting;
        if (!cursorAsMetadata_ && !pointerFallback_)
            return CaptureState::PointerUnknown;
        return CaptureState::Ready;
    }

    void release() override {
        stream_.close();
        portal_.close();
        failure_.reset();
    }

private:
    void opened(const PortalStream& stream) {
        placement_ = stream.placement;
        cursorAsMetadata_ = stream.cursorAsMetadata;
        if (!stream_.open(stream.remote.fileDescriptor(), stream.nodeId))
            failed(CaptureState::Failed);
    }

    void failed(CaptureState why) {
        stream_.close();
        failure_ = why;
    }

    std::shared_ptr<ScreenCapture> pointerFallback_;
    PipeWireStream stream_;
    ScreenCastPortal portal_;
    StreamPlacement placement_;
    bool cursorAsMetadata_ = false;
    std::optional<CaptureState> failure_; // set until the view goes
};

} // namespace

std::shared_ptr<ScreenCapture> makePortalScreenCapture(QDBusConnection bus,
                                                       std::shared_ptr<ScreenCapture> pointerFallback) {
    return std::make_shared<PortalScreenCapture>(std::move(bus), std::move(pointerFallback));
}
