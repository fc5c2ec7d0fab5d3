/*
 * Captures a rectangle of the X screen into an ARGB image of exactly the requested size, and
 * reports the pointer's position. The first call opens a private display connection, probes XFixes
 * and shared memory, creates the pointer watch and reads the screen size. Each capture then clips
 * the request to the cached screen rectangle, reads that part into a reused shared-memory image or
 * through XGetImage, converts it to ARGB and paints the cursor on top. The shared segment and
 * image persist between captures, and the converted cursor pixels are cached per cursor serial.
 */
#include "platform/linux/LinuxBackends.h"

#include "platform/Logging.h"
#include "platform/PixelBlend.h"
#include "platform/linux/XErrorTrap.h"
#include "platform/linux/XPointerWatch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xfixes.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <optional>

// Screen capture on X11: only the requested rectangle is read from the root window (through shared
// memory when the server is local, a plain GetImage otherwise), and the cursor image from XFixes is
// drawn in, because the server leaves the cursor out of captured pixels.
// While the pointer is watched, its position and the cursor's shape are asked of the server only when
// they may have changed (XPointerWatch).

namespace {

struct Rect {
    int x, y, width, height;
    // A width or height of zero or less counts as empty, which is what intersect yields for
    // rectangles that do not overlap.
    bool empty() const { return width <= 0 || height <= 0; }
};

// For example, {-10,0,100,50} against a 1920x1080 screen gives {0,0,90,50}. Disjoint rectangles
// produce a negative width or height.
Rect intersect(const Rect& a, const Rect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width),
              bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

// A small arrow for servers without XFixes: 'X' outline, 'o' fill.
constexpr const char* arrowShape[] = {
    "X",        "XX",       "XoX",       "XooX",       "XoooX",       "XooooX",
    "XoooooX",  "XooooooX", "XoooooooX", "XooooooooX", "XoooooXXXXX", "XooXooX",
    "XoX XooX", "XX  XooX", "X    XooX", "     XooX",  "      XX",
};

// One colour channel of an X pixel, scaled to eight bits.
struct Channel {
    unsigned long mask;
    int shift;
    int bits;
    // The shift is the mask's trailing zeros and bits its set-bit count: mask 0xf800 gives shift
    // 11 and bits 5. A zero mask gives a channel that always reads 0.
    explicit Channel(unsigned long m)
        : mask(m), shift(m ? std::countr_zero(m) : 0), bits(m ? std::popcount(m) : 0) {}
    uint32_t of(unsigned long pixel) const {
        if (!bits)
            return 0;
        const unsigned long value = (pixel & mask) >> shift;
        // Channels of eight bits or more keep their top eight bits. Narrower ones are scaled to
        // the full range: a 5-bit 31 gives 255, and 16 gives 16*255/31 = 131.
        return bits >= 8 ? uint32_t(value >> (bits - 8)) : uint32_t(value * 255 / ((1ul << bits) - 1));
    }
};

class LinuxScreenCapture : public ScreenCapture {
public:
    ~LinuxScreenCapture() override {
        dropSharedImage();
        dropSharedMemory();
        if (display_)
            XCloseDisplay(display_);
    }

    bool capture(int x, int y, int width, int height, CapturedImage& out) override {
        if (width <= 0 || height <= 0 || !connect())
            return false;
        const Rect wanted{x, y, width, height};
        Rect area = intersect(wanted, screen_);
        // The output always has the requested size; any part outside the screen stays opaque
        // black.
        out.width = width;
        out.height = height;
        out.argb.resize(size_t(width) * size_t(height));
        // Prefilling is needed only when the request reaches past the screen; otherwise the read
        // overwrites every pixel.
        if (area.width != width || area.height != height)
            std::fill(out.argb.begin(), out.argb.end(), 0xff000000u);
        if (!area.empty() && !readArea(area, wanted, out)) {
            // The screen may have changed size since it was last read.
            if (!readScreenSize())
                return false;
            // The area is clipped again to the new size, and the image is refilled because the
            // failed read may have written part of it.
            area = intersect(wanted, screen_);
            std::fill(out.argb.begin(), out.argb.end(), 0xff000000u);
            if (!area.empty() && !readArea(area, wanted, out)) {
                if (readFailure_.first())
                    qCWarning(lcCapture, "cannot read %dx%d at %d,%d of the X screen: %s", width, height, x,
                              y, readError_.c_str());
                return false;
            }
        }
        if (readFailure_.ended())
            qCDebug(lcCapture, "the X screen reads again");
        // The cursor is drawn last, so it is blended over the captured pixels.
        drawCursor(wanted, out);
        return true;
    }

    bool cursorPosition(int& x, int& y) override {
        if (!connect())
            return false;
        pointer_->position(x, y);
        return true;
    }

    void watchPointer(bool watch) override {
        if (connect())
            pointer_->setWatching(watch);
    }

    int pointerEventDescriptor() override {
        // Returns the X connection's descriptor only while the watch follows motion, so callers
        // can wait on it; otherwise it returns -1.
        return display_ && pointer_->followsMotion() ? ConnectionNumber(display_) : -1;
    }

    bool pointerSettled() override { return display_ && pointer_->settled(); }

private:
    // Only the first call tries to open the display; after it fails to open, every later call
    // returns false at once.
    bool connect() {
        if (display_)
            return true;
        if (triedToConnect_)
            return false;
        triedToConnect_ = true;
        display_ = XOpenDisplay(nullptr);
        if (!display_) {
            qCWarning(lcCapture, "cannot open X display %s", XDisplayName(nullptr));
            return false;
        }
        const int screen = DefaultScreen(display_);
        root_ = RootWindow(display_, screen);
        visual_ = DefaultVisual(display_, screen);
        depth_ = DefaultDepth(display_, screen);
        int eventBase = 0, errorBase = 0;
        hasFixes_ = XFixesQueryExtension(display_, &eventBase, &errorBase);
        if (hasFixes_) {
            int major = 0, minor = 0;
            // XFixes counts only from major version 1; without it the built-in arrow is drawn
            // instead of the real cursor.
            hasFixes_ = XFixesQueryVersion(display_, &major, &minor) && major >= 1;
        }
        useShm_ = XShmQueryExtension(display_);
        // The watch receives the XFixes event base, or -1 when XFixes is absent.
        pointer_.emplace(display_, root_, hasFixes_ ? eventBase : -1);
        qCDebug(lcCapture, "X display %s: shared memory %s, XFixes cursor %s", DisplayString(display_),
                useShm_ ? "offered" : "not offered", hasFixes_ ? "offered" : "not offered");
        return readScreenSize();
    }

    bool readScreenSize() {
        Window rootReturn = 0;
        int x = 0, y = 0;
        unsigned int width = 0, height = 0, border = 0, depth = 0;
        if (!XGetGeometry(display_, root_, &rootReturn, &x, &y, &width, &height, &border, &depth)) {
            qCWarning(lcCapture, "cannot read the size of the X screen");
            return false;
        }
        // The root window's geometry gives the screen's size; its origin is taken as 0,0.
        screen_ = {0, 0, int(width), int(height)};
        return true;
    }

    // Copies `area` (inside the screen) to its place in `out`, which shows `wanted`.
    bool readArea(const Rect& area, const Rect& wanted, CapturedImage& out) {
        // sharedImage may return nullptr and switch shared memory off; the plain XGetImage below
        // then takes over.
        XImage* image = useShm_ ? sharedImage(area) : nullptr;
        bool owned = false;
        {
            XErrorTrap trap(display_);
            if (image && !XShmGetImage(display_, root_, image, area.x, area.y, AllPlanes)) {
                // The trap's first error supplies the text that capture logs on a repeated
                // failure.
                readError_ = "XShmGetImage: " + trap.firstError();
                return false;
            }
            if (!image) {
                image = XGetImage(display_, root_, area.x, area.y, unsigned(area.width),
                                  unsigned(area.height), AllPlanes, ZPixmap);
                // An XGetImage result belongs to this call and is destroyed after conversion. The
                // shared image is kept for the next capture.
                owned = true;
            }
            if (!image) {
                readError_ = "XGetImage: " + trap.firstError();
                return false;
            }
        }
        // The offset places the area within the request: wanted x -10 and area x 0 give left 10.
        convert(*image, area.x - wanted.x, area.y - wanted.y, out);
        if (owned)
            XDestroyImage(image);
        return true;
    }

    static void convert(const XImage& image, int left, int top, CapturedImage& out) {
        // The fast path applies when pixels are 32-bit 0xRRGGBB words in the host's byte order: a
        // row is read as words and alpha is set. Any other layout goes pixel by pixel through
        // XGetPixel and the channel masks.
        const bool plainRgb =
            image.bits_per_pixel == 32 && image.red_mask == 0xff0000 && image.green_mask == 0xff00 &&
            image.blue_mask == 0xff &&
            image.byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
        const Channel red(image.red_mask), green(image.green_mask), blue(image.blue_mask);
        for (int row = 0; row < image.height; ++row) {
            uint32_t* target = out.argb.data() + size_t(top + row) * size_t(out.width) + size_t(left);
            if (plainRgb) {
                const auto* source = reinterpret_cast<const uint32_t*>(
                    image.data + size_t(row) * size_t(image.bytes_per_line));
                for (int column = 0; column < image.width; ++column)
                    target[column] = source[column] | 0xff000000u;
                continue;
            }
            for (int column = 0; column < image.width; ++column) {
                const unsigned long pixel = XGetPixel(const_cast<XImage*>(&image), column, row);
                target[column] = 0xff000000u | red.of(pixel) << 16 | green.of(pixel) << 8 | blue.of(pixel);
            }
        }
    }

    // A shared-memory image of exactly the area's size (the server fills the whole image).
    XImage* sharedImage(const Rect& area) {
        // The image is reused only at exactly the same size. Any change recreates it, while the
        // segment is regrown only when more bytes are needed.
        if (sharedImage_ && sharedImage_->width == area.width && sharedImage_->height == area.height)
            return sharedImage_;
        dropSharedImage();
        sharedImage_ = XShmCreateImage(display_, visual_, unsigned(depth_), ZPixmap, nullptr, &segment_,
                                       unsigned(area.width), unsigned(area.height));
        if (!sharedImage_ || !sharedMemory(size_t(sharedImage_->bytes_per_line) * size_t(area.height))) {
            qCDebug(lcCapture, "no shared memory with the X server: plain GetImage from now on");
            dropSharedImage();
            // Switching shared memory off here lasts for the life of the connection; every later
            // read uses XGetImage.
            useShm_ = false; // a remote server: plain GetImage from now on
            return nullptr;
        }
        // The image's data points into the shared segment, which is why dropSharedImage clears it
        // before destroying the image.
        sharedImage_->data = segment_.shmaddr;
        return sharedImage_;
    }

    bool sharedMemory(size_t bytes) {
        // The segment only ever grows: a smaller request keeps the existing one.
        if (segmentBytes_ >= bytes)
            return true;
        dropSharedMemory();
        // A private segment, readable and writable only by its owner.
        segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (segment_.shmid < 0) {
            qCDebug(lcCapture, "shmget of %zu bytes: %s", bytes, errnoText(errno));
            return false;
        }
        segment_.shmaddr = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        segment_.readOnly = False;
        // shmat signals failure with (void*)-1, not null.
        bool attached = segment_.shmaddr != reinterpret_cast<char*>(-1);
        if (!attached)
            qCDebug(lcCapture, "shmat: %s", errnoText(errno));
        if (attached) {
            XErrorTrap trap(display_);
            XShmAttach(display_, &segment_);
            attached = !trap.failed();
            if (!attached) {
                qCDebug(lcCapture, "XShmAttach: %s", trap.firstError().c_str());
                shmdt(segment_.shmaddr);
            }
        }
        shmctl(segment_.shmid, IPC_RMID, nullptr); // freed once both sides let go
        if (!attached)
            return false;
        // A nonzero segmentBytes_ marks a segment attached on both sides; dropSharedMemory relies
        // on it to know there is something to detach.
        segmentBytes_ = bytes;
        return true;
    }

    void dropSharedImage() {
        if (!sharedImage_)
            return;
        sharedImage_->data = nullptr; // the segment is not the image's to free
        XDestroyImage(sharedImage_);
        sharedImage_ = nullptr;
    }

    void dropSharedMemory() {
        if (!segmentBytes_)
            return;
        XShmDetach(display_, &segment_);
        // The sync makes the server process the detach before this side unmaps the memory.
        XSync(display_, False);
        shmdt(segment_.shmaddr);
        segmentBytes_ = 0;
    }

    void drawCursor(const Rect& wanted, CapturedImage& out) {
        int x = 0, y = 0;
        // Cached pixels are reused only with XFixes present, a shape already cached and no shape
        // change reported by the watch; takeShapeChange is consulted only once pixels exist.
        // Otherwise the cursor image is fetched anew, and without it the built-in arrow is drawn.
        const bool shapeKnown = hasFixes_ && !cursorPixels_.empty() && !pointer_->takeShapeChange();
        if (shapeKnown)
            pointer_->position(x, y);
        if (shapeKnown || (hasFixes_ && loadCursorImage(x, y))) {
            // The top-left corner is the position minus the hotspot minus the request's origin: a
            // cursor at 500,300 with hotspot 4,4 in a request at 400,200 is painted at 96,96.
            paint(cursorPixels_.data(), cursorWidth_, cursorHeight_, x - cursorHotX_ - wanted.x,
                  y - cursorHotY_ - wanted.y, out);
            return;
        }
        pointer_->position(x, y);
        paintArrow(x - wanted.x, y - wanted.y, out);
    }

    // Reads the cursor image and the position it is at.
    bool loadCursorImage(int& x, int& y) {
        XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
        if (!cursor)
            return false;
        x = cursor->x;
        y = cursor->y;
        // The watch is told the position just read from the server.
        pointer_->learn(x, y);
        cursorHotX_ = cursor->xhot;
        cursorHotY_ = cursor->yhot;
        // The pixels come as longs; converted once per cursor shape.
        if (cursor->cursor_serial != cursorSerial_ || cursorPixels_.empty()) {
            cursorSerial_ = cursor->cursor_serial;
            cursorWidth_ = cursor->width;
            cursorHeight_ = cursor->height;
            cursorPixels_.assign(size_t(cursor->width) * cursor->height, 0);
            for (size_t i = 0; i < cursorPixels_.size(); ++i)
                cursorPixels_[i] = uint32_t(cursor->pixels[i]);
        }
        XFree(cursor);
        return true;
    }

    static void paint(const uint32_t* pixels, int width, int height, int left, int top, CapturedImage& out) {
        // Negative offsets skip leading rows and columns, and the loops stop at the output's edge,
        // so a cursor partly outside the capture is clipped.
        for (int row = std::max(0, -top); row < height && top + row < out.height; ++row)
            for (int column = std::max(0, -left); column < width && left + column < out.width; ++column) {
                uint32_t& target = out.argb[size_t(top + row) * size_t(out.width) + size_t(left + column)];
                target = blendOver(target, pixels[size_t(row) * size_t(width) + size_t(column)]);
            }
    }

    static void paintArrow(int left, int top, CapturedImage& out) {
        // Eleven is the longest row, "XoooooXXXXX"; the shape has 17 rows.
        constexpr int width = 11, height = int(std::size(arrowShape));
        uint32_t pixels[width * height] = {};
        for (int row = 0; row < height; ++row)
            for (int column = 0; arrowShape[row][column] && column < width; ++column) {
                const char c = arrowShape[row][column];
                // 'X' becomes opaque black and 'o' opaque white; a space stays transparent.
                pixels[row * width + column] = c == 'X' ? 0xff000000u : c == 'o' ? 0xffffffffu : 0u;
            }
        paint(pixels, width, height, left, top, out);
    }

    Display* display_ = nullptr;
    bool triedToConnect_ = false;
    Window root_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    // Cached from the root window's geometry and reread only after a failed read.
    Rect screen_{};
    bool hasFixes_ = false;
    // Set from the extension query, and cleared for good once a shared image cannot be set up.
    bool useShm_ = false;
    std::optional<XPointerWatch> pointer_;
    RepeatedFailure readFailure_;
    std::string readError_; // why the last reading failed
    XShmSegmentInfo segment_{};
    // The size of the attached segment, or 0 when none is attached.
    size_t segmentBytes_ = 0;
    XImage* sharedImage_ = nullptr;
    // The serial of the cached cursor shape; a different serial triggers reconversion of the
    // pixels.
    unsigned long cursorSerial_ = 0;
    std::vector<uint32_t> cursorPixels_;
    int cursorWidth_ = 0, cursorHeight_ = 0, cursorHotX_ = 0, cursorHotY_ = 0;
};

} // namespace

std::shared_ptr<ScreenCapture> makeLinuxScreenCapture() {
    return std::make_shared<LinuxScreenCapture>();
}
