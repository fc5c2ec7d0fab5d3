/*
 * Reads and switches the X screen's mode through XRandR. Each call opens its own connection
 * through PrimaryOutput::open, which finds the primary output and its CRTC and keeps the XRandR
 * replies it needs. change turns a request into a width, height and rate, and chooseMode picks a
 * matching mode the output offers. applyMode then grows the screen, sets the CRTC and settles the
 * screen size under a server grab. currentMode and currentSize read the same lookup, and
 * unique_ptr deleters free every Xlib allocation when the PrimaryOutput goes away.
 */
#include "platform/Logging.h"
#include "platform/linux/LinuxBackends.h"
#include "platform/linux/XErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cmath>
#include <memory>

// Display modes through XRandR 1.2 on the primary output. The colour depth of an X screen is fixed when
// the server starts, so a requested depth is left as it is. Nothing is recorded as a lasting setting:
// the desktop's own display settings own that. Under Wayland the compositor owns the mode: the running
// desktop's route stands in front of these (DesktopDisplayModes.h), and here only the size is read.

namespace {

using namespace display;

// Deleters letting unique_ptr release Xlib and XRandR objects on every return path.
struct CloseDisplay {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
struct FreeResources {
    void operator()(XRRScreenResources* r) const { XRRFreeScreenResources(r); }
};
struct FreeOutput {
    void operator()(XRROutputInfo* o) const { XRRFreeOutputInfo(o); }
};
struct FreeCrtc {
    void operator()(XRRCrtcInfo* c) const { XRRFreeCrtcInfo(c); }
};
using DisplayPtr = std::unique_ptr<Display, CloseDisplay>;
using ResourcesPtr = std::unique_ptr<XRRScreenResources, FreeResources>;
using OutputPtr = std::unique_ptr<XRROutputInfo, FreeOutput>;
using CrtcPtr = std::unique_ptr<XRRCrtcInfo, FreeCrtc>;

// Linear search of the screen's mode table by id; nullptr when the id is absent.
const XRRModeInfo* findModeInfo(const XRRScreenResources& res, RRMode id) {
    for (int i = 0; i < res.nmode; ++i)
        if (res.modes[i].id == id)
            return &res.modes[i];
    return nullptr;
}

double refreshRate(const XRRModeInfo& mode) {
    // Dot clock over pixels per frame: 148500000 / (2200 * 1125) = 60 Hz; zero totals give 0.
    const double dots = double(mode.hTotal) * double(mode.vTotal);
    return dots > 0 ? double(mode.dotClock) / dots : 0.0;
}

bool sideways(Rotation rotation) {
    // A CRTC turned by 90 or 270 degrees shows a mode's width as its height.
    return (rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
}

// The primary output as the screen shows it: the one marked primary, else the first one lit.
struct PrimaryOutput {
    // Declared first, so it is destroyed last, after the XRandR replies held by the members below.
    DisplayPtr display;
    Window root = 0;
    ResourcesPtr resources;
    RROutput output = 0;
    OutputPtr outputInfo;
    CrtcPtr crtcInfo;
    // A message for the user when open fails; empty otherwise.
    std::string failure;

    // True only for a connected output whose CRTC runs a mode; each call replaces outputInfo, so
    // the members describe the output last tried.
    bool lit(RROutput id) {
        outputInfo.reset(XRRGetOutputInfo(display.get(), resources.get(), id));
        if (!outputInfo || outputInfo->connection != RR_Connected || outputInfo->crtc == 0)
            return false;
        crtcInfo.reset(XRRGetCrtcInfo(display.get(), resources.get(), outputInfo->crtc));
        output = id;
        return crtcInfo && crtcInfo->mode != 0;
    }

    bool find(ResourcesPtr candidate) {
        resources = std::move(candidate);
        if (!resources)
            return false;
        // 0 when no output is marked primary, which skips straight to the scan.
        const RROutput primary = XRRGetOutputPrimary(display.get(), root);
        if (primary && lit(primary))
            return true;
        for (int i = 0; i < resources->noutput; ++i)
            if (lit(resources->outputs[i]))
                return true;
        return false;
    }

    bool open() {
        display.reset(XOpenDisplay(nullptr));
        if (!display) {
            qCWarning(lcDisplay, "cannot open X display %s", XDisplayName(nullptr));
            failure = "无法连接到显示服务器";
            return false;
        }
        root = DefaultRootWindow(display.get());
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        // The version is compared as one number: 1.2 is 102, 1.6 is 106, 2.0 is 200.
        if (!XRRQueryExtension(display.get(), &eventBase, &errorBase) ||
            !XRRQueryVersion(display.get(), &major, &minor) || major * 100 + minor < 102) {
            qCWarning(lcDisplay, "X display %s has no RandR 1.2 (version %d.%d)",
                      DisplayString(display.get()), major, minor);
            failure = "显示服务器不支持更改分辨率";
            return false;
        }
        // The cheap query first; probing the outputs again only when it finds nothing lit.
        if (find(ResourcesPtr(XRRGetScreenResourcesCurrent(display.get(), root))) ||
            find(ResourcesPtr(XRRGetScreenResources(display.get(), root))))
            return true;
        qCWarning(lcDisplay, "X display %s: no output is connected and lit", DisplayString(display.get()));
        failure = "找不到正在使用的显示器";
        return false;
    }
};

double currentRate(const PrimaryOutput& p) {
    const XRRModeInfo* current = findModeInfo(*p.resources, p.crtcInfo->mode);
    // 60 Hz is assumed when the CRTC's mode is missing from the table.
    return current ? refreshRate(*current) : 60.0;
}

// The refresh rate a request asks for: its own when it names one, else the current one.
double requestedRate(const PrimaryOutput& p, const DisplayModeRequest& request) {
    if (!(request.dmFields & DM_DISPLAYFREQUENCY))
        return currentRate(p);
    // Milli-hertz wins over the whole-hertz field: 59940 asks for 59.94 Hz; both zero fall back to
    // the current rate.
    if (request.refreshMilliHz != 0)
        return request.refreshMilliHz / 1000.0;
    return request.dmDisplayFrequency != 0 ? request.dmDisplayFrequency : currentRate(p);
}

// The offered mode of that size, at the refresh rate closest to the one wanted.
RRMode chooseMode(const PrimaryOutput& p, int width, int height, double wantedRate) {
    // Sizes are compared as the screen shows them, so on a CRTC turned 90 degrees a 1920x1080 mode
    // matches a request for 1080x1920.
    const bool swap = sideways(p.crtcInfo->rotation);
    RRMode best = 0;
    double bestDistance = 0;
    for (int i = 0; i < p.outputInfo->nmode; ++i) {
        const XRRModeInfo* mode = findModeInfo(*p.resources, p.outputInfo->modes[i]);
        if (!mode)
            continue;
        const int shownWidth = int(swap ? mode->height : mode->width);
        const int shownHeight = int(swap ? mode->width : mode->height);
        if (shownWidth != width || shownHeight != height)
            continue;
        const double distance = std::fabs(refreshRate(*mode) - wantedRate);
        // Strict less-than keeps the first of equally close modes; best 0 means nothing matched
        // yet.
        if (!best || distance < bestDistance) {
            best = mode->id;
            bestDistance = distance;
        }
    }
    return best;
}

struct Size {
    int width;
    int height;
};

// The screen must hold every lit CRTC; the primary one takes its new size.
Size screenSizeWith(const PrimaryOutput& p, int width, int height) {
    // Starts from the primary CRTC's origin plus the new size, then widens to cover every other
    // CRTC running a mode; e.g. a second 1920-wide CRTC at x=1920 keeps the width at 3840.
    Size size{int(p.crtcInfo->x) + width, int(p.crtcInfo->y) + height};
    for (int i = 0; i < p.resources->ncrtc; ++i) {
        const RRCrtc crtc = p.resources->crtcs[i];
        if (crtc == p.outputInfo->crtc)
            continue;
        CrtcPtr info(XRRGetCrtcInfo(p.display.get(), p.resources.get(), crtc));
        if (!info || !info->mode)
            continue;
        size.width = std::max(size.width, int(info->x + info->width));
        size.height = std::max(size.height, int(info->y + info->height));
    }
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    // Raised to the server's minimum screen size when that range can be read.
    if (XRRGetScreenSizeRange(p.display.get(), p.root, &minWidth, &minHeight, &maxWidth, &maxHeight))
        size = {std::max(size.width, minWidth), std::max(size.height, minHeight)};
    return size;
}

// Keeps the screen's physical size in step, so its dots per inch stay as they were.
void setScreenSize(Display* display, Window root, Size size) {
    const int screen = DefaultScreen(display);
    const double pixelWidth = DisplayWidth(display, screen), pixelHeight = DisplayHeight(display, screen);
    const double mmWidth = DisplayWidthMM(display, screen), mmHeight = DisplayHeightMM(display, screen);
    // Without a physical size, 96 dots per inch (25.4 / 96 mm per pixel) is assumed; e.g. 508 mm
    // over 1920 pixels and a new width of 1280 give 339 mm.
    const double mmPerPixelX = mmWidth > 0 ? mmWidth / pixelWidth : 25.4 / 96;
    const double mmPerPixelY = mmHeight > 0 ? mmHeight / pixelHeight : 25.4 / 96;
    XRRSetScreenSize(display, root, size.width, size.height, int(std::lround(size.width * mmPerPixelX)),
                     int(std::lround(size.height * mmPerPixelY)));
}

Size currentScreenSize(Display* display) {
    const int screen = DefaultScreen(display);
    return {DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

int32_t applyMode(PrimaryOutput& p, RRMode mode, int width, int height) {
    Display* display = p.display.get();
    const Size before = currentScreenSize(display);
    const Size after = screenSizeWith(p, width, height);
    // The CRTC must fit inside the screen in both its old and its new mode, so the screen first
    // grows to cover both; e.g. going from 1920x1080 to 1280x1440 passes through 1920x1440.
    const Size during{std::max(before.width, after.width), std::max(before.height, after.height)};

    XErrorTrap trap(display);
    // The grab keeps other clients from acting on the screen while its size and the CRTC are in
    // between.
    XGrabServer(display);
    if (during.width != before.width || during.height != before.height)
        setScreenSize(display, p.root, during);
    const Status status =
        XRRSetCrtcConfig(display, p.resources.get(), p.outputInfo->crtc, CurrentTime, p.crtcInfo->x,
                         p.crtcInfo->y, mode, p.crtcInfo->rotation, p.crtcInfo->outputs, p.crtcInfo->noutput);
    const bool applied = status == RRSetConfigSuccess;
    // On failure the screen returns to its size from before.
    const Size settled = applied ? after : before;
    if (settled.width != during.width || settled.height != during.height)
        setScreenSize(display, p.root, settled);
    XUngrabServer(display);
    // Read after the ungrab; success needs both a success status and no failure reported by the
    // trap.
    const bool failed = trap.failed();
    if (!applied)
        qCWarning(lcDisplay, "XRRSetCrtcConfig %dx%d on %s: status %d", width, height, p.outputInfo->name,
                  int(status));
    if (failed)
        qCWarning(lcDisplay, "switch to %dx%d on %s: %s", width, height, p.outputInfo->name,
                  trap.firstError().c_str());
    if (applied && !failed)
        qCDebug(lcDisplay, "%s switched to %dx%d", p.outputInfo->name, width, height);
    return applied && !failed ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED;
}

class LinuxDisplayModes : public DisplayModes {
public:
    explicit LinuxDisplayModes(std::shared_ptr<SessionInfo> session) : session_(std::move(session)) {}

    // The second argument is not used.
    DisplayChangeResult change(const DisplayModeRequest& request, uint32_t) override {
        // XWayland's RandR answers success and changes nothing: only the compositor can switch.
        if (underWayland(session_)) {
            qCWarning(lcDisplay, "Wayland session without a display route: the desktop keeps the mode");
            return {DISP_CHANGE_FAILED, "", true};
        }
        PrimaryOutput primary;
        if (!primary.open())
            return {DISP_CHANGE_FAILED, primary.failure};
        // A field the request does not set keeps the CRTC's current width or height.
        const int width =
            (request.dmFields & DM_PELSWIDTH) ? int(request.dmPelsWidth) : int(primary.crtcInfo->width);
        const int height =
            (request.dmFields & DM_PELSHEIGHT) ? int(request.dmPelsHeight) : int(primary.crtcInfo->height);
        const RRMode mode = chooseMode(primary, width, height, requestedRate(primary, request));
        if (!mode) {
            qCWarning(lcDisplay, "output %s lists no mode of %dx%d", primary.outputInfo->name, width, height);
            return {DISP_CHANGE_BADMODE, {}};
        }
        // Already in that mode: nothing is sent to the server.
        if (mode == primary.crtcInfo->mode)
            return {};
        return {applyMode(primary, mode, width, height), {}};
    }

    bool currentMode(DisplayModeRequest& mode) override {
        PrimaryOutput primary;
        if (!primary.open())
            return DisplayModes::currentMode(mode);
        const double rate = currentRate(primary);
        mode.dmSize = devModeSize;
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
        mode.dmPelsWidth = primary.crtcInfo->width;
        mode.dmPelsHeight = primary.crtcInfo->height;
        // The rate rounds twice: 59.94 Hz gives 60 and 59940 milli-hertz.
        mode.dmDisplayFrequency = uint32_t(std::lround(rate));
        mode.refreshMilliHz = uint32_t(std::lround(rate * 1000));
        return true;
    }

    bool currentSize(int& width, int& height) override {
        PrimaryOutput primary;
        if (primary.open()) {
            width = int(primary.crtcInfo->width);
            height = int(primary.crtcInfo->height);
            return true;
        }
        // display is null only when XOpenDisplay failed; otherwise open failed on RandR or on
        // finding a lit output.
        if (!primary.display)
            return false;
        // A server without RandR 1.2 still knows its screen size.
        const Size size = currentScreenSize(primary.display.get());
        width = size.width;
        height = size.height;
        return true;
    }

private:
    std::shared_ptr<SessionInfo> session_;
};

} // namespace

std::shared_ptr<DisplayModes> makeLinuxDisplayModes(std::shared_ptr<SessionInfo> session) {
    return std::make_shared<LinuxDisplayModes>(std::move(session));
}
