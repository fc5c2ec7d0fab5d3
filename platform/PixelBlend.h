#pragma once

#include <algorithm>
#include <cstdint>

// A premultiplied 0xAARRGGBB pixel drawn over an opaque one (a cursor over the screen); the result is opaque.
inline uint32_t blendOver(uint32_t dst, uint32_t src) {
    const uint32_t alpha = src >> 24;
    if (alpha == 255)
        return src;
    if (alpha == 0)
        return dst;
    const uint32_t keep = 255 - alpha;
    uint32_t result = 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
        result |= std::min<uint32_t>(255, s + (d * keep + 127) / 255) << shift;
    }
    return result;
}
