/*
 * Converts screen-stream pixels from any of the eight byte orders into premultiplied 0xAARRGGBB
 * words. byteOrderOf turns a layout into byte offsets, and convertStreamPixels reads four bytes
 * per pixel through them. StreamPicture::assign walks the source row by row by stride, so any
 * bytes between rows are never read as pixels.
 */
#include "platform/dbus/StreamPixels.h"

#include <cstddef>

namespace {

// Where red, green, blue and alpha sit among the four bytes of a pixel; -1: no alpha.
struct ByteOrder {
    int red, green, blue, alpha;
};

ByteOrder byteOrderOf(StreamPixelLayout layout) {
    switch (layout) {
    case StreamPixelLayout::BGRx:
        return {2, 1, 0, -1};
    case StreamPixelLayout::BGRA:
        return {2, 1, 0, 3};
    case StreamPixelLayout::RGBx:
        return {0, 1, 2, -1};
    case StreamPixelLayout::RGBA:
        return {0, 1, 2, 3};
    case StreamPixelLayout::xRGB:
        return {1, 2, 3, -1};
    case StreamPixelLayout::ARGB:
        return {1, 2, 3, 0};
    case StreamPixelLayout::xBGR:
        return {3, 2, 1, -1};
    case StreamPixelLayout::ABGR:
        return {3, 2, 1, 0};
    }
    // Reached only for a value outside the enum, which then reads as BGRx.
    return {2, 1, 0, -1};
}

uint32_t premultiplied(uint32_t channel, uint32_t alpha) {
    // Rounds to nearest rather than truncating: channel 255 at alpha 128 gives (32640 + 127) / 255
    // = 128.
    return (channel * alpha + 127) / 255;
}

} // namespace

void convertStreamPixels(StreamPixelLayout layout, StreamAlpha alpha, const uint8_t* source, uint32_t* target,
                         int count) {
    const ByteOrder order = byteOrderOf(layout);
    // A layout without an alpha byte counts as opaque even when straight alpha is asked for, so
    // alpha becomes 255 and the colours pass unchanged.
    const bool opaque = alpha == StreamAlpha::Opaque || order.alpha < 0;
    for (int i = 0; i < count; ++i, source += 4) {
        uint32_t red = source[order.red], green = source[order.green], blue = source[order.blue];
        uint32_t a = 255;
        if (!opaque) {
            a = source[order.alpha];
            red = premultiplied(red, a);
            green = premultiplied(green, a);
            blue = premultiplied(blue, a);
        }
        target[i] = a << 24 | red << 16 | green << 8 | blue;
    }
}

void StreamPicture::assign(StreamPixelLayout layout, StreamAlpha alpha, const uint8_t* source, int width,
                           int height, int stride) {
    this->width = width;
    this->height = height;
    // The result is packed width pixels per row, while the source advances stride bytes per row.
    argb.resize(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row)
        convertStreamPixels(layout, alpha, source + ptrdiff_t(row) * stride,
                            argb.data() + size_t(row) * width, width);
}
