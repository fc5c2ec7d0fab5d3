#include "platform/Logging.h"
#include "platform/windows/SystemErrorText.h"
#include "platform/windows/WindowsBackends.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace {
// The screen through GDI: the screen's device context copied with BitBlt into a bitmap of our own, the
// cursor drawn over it with DrawIconEx. The program is aware of each monitor's scale (the toolkit says so at
// start-up), so positions and pixels are the screen's own on a scaled monitor too.
class WindowsScreenCapture : public ScreenCapture {
public:
    ~WindowsScreenCapture() override { freeBitmap(); }

    bool capture(int x, int y, int width, int height, CapturedImage& out) override {
        if (width <= 0 || height <= 0)
            return false;
        if (!bitmapFor(width, height))
            return failed("no bitmap of " + std::to_string(width) + "x" + std::to_string(height));
        const HDC screen = GetDC(nullptr);
        if (!screen)
            return failed("GetDC");
        // Only the part on the desktop is copied; the rest stays black.
        const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
        const int right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
        const int bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
        const int fromX = std::max(x, left), fromY = std::max(y, top);
        const int toX = std::min(x + width, right), toY = std::min(y + height, bottom);
        const bool inside = fromX == x && fromY == y && toX == x + width && toY == y + height;
        if (!inside)
            std::fill_n(bits_, size_t(width) * size_t(height), 0u);
        bool copied = true;
        if (fromX < toX && fromY < toY)
            copied = BitBlt(memory_, fromX - x, fromY - y, toX - fromX, toY - fromY, screen, fromX, fromY,
                            SRCCOPY | CAPTUREBLT) != FALSE;
        const DWORD error = copied ? 0 : GetLastError();
        ReleaseDC(nullptr, screen);
        if (!copied)
            return failed("BitBlt at " + std::to_string(x) + "," + std::to_string(y), error);
        if (failure_.ended())
            qCDebug(lcCapture, "the screen reads again");
        drawCursor(x, y);
        GdiFlush();
        out.width = width;
        out.height = height;
        out.argb.resize(size_t(width) * size_t(height));
        // GDI leaves the alpha byte undefined: every pixel of the screen is opaque.
        std::transform(bits_, bits_ + out.argb.size(), out.argb.begin(),
                       [](uint32_t pixel) { return pixel | 0xff000000u; });
        return true;
    }

    bool cursorPosition(int& x, int& y) override {
        POINT point{};
        if (!GetCursorPos(&point))
            return false;
        x = point.x;
        y = point.y;
        return true;
    }

    // The position is asked for on every tick; there is nothing to watch.
    void watchPointer(bool) override {}

private:
    // Tells the first of a run of failures; false, for the caller to return.
    bool failed(const std::string& step, DWORD error = GetLastError()) {
        if (failure_.first())
            qCWarning(lcCapture, "cannot read the screen: %s: %s", step.c_str(),
                      systemErrorText(error).c_str());
        return false;
    }

    // The cursor's image with its hot spot on the pointer, as the screen shows it.
    void drawCursor(int x, int y) {
        CURSORINFO cursor{};
        cursor.cbSize = sizeof cursor;
        if (!GetCursorInfo(&cursor) || !(cursor.flags & CURSOR_SHOWING) || !cursor.hCursor)
            return;
        if (cursor.hCursor != hotSpotOf_) {
            ICONINFO icon{};
            if (!GetIconInfo(cursor.hCursor, &icon))
                return;
            hotSpot_ = {LONG(icon.xHotspot), LONG(icon.yHotspot)};
            hotSpotOf_ = cursor.hCursor;
            DeleteObject(icon.hbmMask);
            if (icon.hbmColor)
                DeleteObject(icon.hbmColor);
        }
        DrawIconEx(memory_, cursor.ptScreenPos.x - hotSpot_.x - x, cursor.ptScreenPos.y - hotSpot_.y - y,
                   cursor.hCursor, 0, 0, 0, nullptr, DI_NORMAL);
    }

    // One top-down 32-bit bitmap, kept while the size stays, so a live view allocates nothing per frame.
    bool bitmapFor(int width, int height) {
        if (bitmap_ && width == width_ && height == height_)
            return true;
        freeBitmap();
        memory_ = CreateCompatibleDC(nullptr);
        if (!memory_)
            return false;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(memory_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap_ || !bits) {
            freeBitmap();
            return false;
        }
        bits_ = static_cast<uint32_t*>(bits);
        previous_ = SelectObject(memory_, bitmap_);
        width_ = width;
        height_ = height;
        return true;
    }

    void freeBitmap() {
        if (memory_ && previous_)
            SelectObject(memory_, previous_);
        if (bitmap_)
            DeleteObject(bitmap_);
        if (memory_)
            DeleteDC(memory_);
        memory_ = nullptr;
        bitmap_ = nullptr;
        previous_ = nullptr;
        bits_ = nullptr;
        width_ = height_ = 0;
    }

    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    uint32_t* bits_ = nullptr;
    int width_ = 0, height_ = 0;
    HCURSOR hotSpotOf_ = nullptr;
    POINT hotSpot_{};
    RepeatedFailure failure_;
};
} // namespace

std::shared_ptr<ScreenCapture> makeWindowsScreenCapture() {
    return std::make_shared<WindowsScreenCapture>();
}
