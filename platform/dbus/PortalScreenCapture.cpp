#include "platform/dbus/PortalScreenCapture.h"

#include "platform/dbus/PipeWireStream.h"
#include "platform/dbus/PortalParentWindow.h"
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

    // The pointer as the stream's cursor metadata tells it; where the stream carries none (the desktop drew
    // the cursor into the picture, or offered no metadata of a size read here), as the X server tells it.
    bool cursorPosition(int& x, int& y) override {
        if (state() != CaptureState::Ready)
            return false;
        bool known = false, fromStream = false;
        stream_.read([&](const StreamPicture& frame, const StreamCursor& cursor) {
            fromStream = cursor.carried;
            known = cursor.carried && cursor.onStream;
            if (known)
                streamToScreen(inMonitorPixels(placement_, frame), frame, cursor.x, cursor.y, x, y);
        });
        if (fromStream)
            return known;
        int layoutX = 0, layoutY = 0;
        if (!pointerFallback_ || !pointerFallback_->cursorPosition(layoutX, layoutY))
            return false;
        // The X server counts in the layout's points.
        stream_.read([&](const StreamPicture& frame, const StreamCursor&) {
            layoutToMonitorPixels(placement_, frame, layoutX, layoutY, x, y);
        });
        return true;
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
        bool pointerTold = false;
        if (!stream_.read(
                [&](const StreamPicture&, const StreamCursor& cursor) { pointerTold = cursor.carried; }))
            return CaptureState::Waiting;
        if (!pointerTold && !pointerFallback_)
            return CaptureState::PointerUnknown;
        return CaptureState::Ready;
    }

    void release() override {
        stream_.close();
        portal_.close();
        parentWindow_.release();
        failure_.reset();
    }

    void setParentWindow(std::uint64_t window) override {
        // While a session is being opened or runs, the question has been asked already.
        if (!portal_.active())
            portal_.setParentWindow([this, window] { return parentWindow_.identifierFor(window); });
    }

private:
    void opened(const PortalStream& stream) {
        placement_ = stream.placement;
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
    PortalParentWindow parentWindow_;
    StreamPlacement placement_;
    std::optional<CaptureState> failure_; // set until the view goes
};

} // namespace

std::shared_ptr<ScreenCapture> makePortalScreenCapture(QDBusConnection bus,
                                                       std::shared_ptr<ScreenCapture> pointerFallback) {
    return std::make_shared<PortalScreenCapture>(std::move(bus), std::move(pointerFallback));
}
