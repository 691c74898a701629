#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace support {

// The largest difference of red, green or blue between two XRGB pixels.
inline int ChannelDifference(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) -
                                         static_cast<int>((b >> shift) & 255)));
    }
    return worst;
}

}  // namespace support
