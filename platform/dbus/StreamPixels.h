#pragma once

#include <cstdint>
#include <vector>

// The pixel layouts a screen stream is asked for, named by the order of their bytes in memory.
enum class StreamPixelLayout { BGRx, BGRA, RGBx, RGBA, xRGB, ARGB, xBGR, ABGR };

// Screen pictures are opaque whatever their fourth byte holds; a cursor's alpha comes straight (not
// premultiplied) and is premultiplied on the way in.
enum class StreamAlpha { Opaque, Straight };

// Converts count pixels to premultiplied 0xAARRGGBB.
void convertStreamPixels(StreamPixelLayout layout, StreamAlpha alpha, const uint8_t* source, uint32_t* target,
                         int count);

// A picture of the stream (a frame, or the cursor's image), premultiplied 0xAARRGGBB, row-major.
struct StreamPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;

    bool empty() const { return width <= 0 || height <= 0; }
    // Fills the picture from rows `stride` bytes apart.
    void assign(StreamPixelLayout layout, StreamAlpha alpha, const uint8_t* source, int width, int height,
                int stride);
};
