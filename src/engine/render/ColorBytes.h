#pragma once

#include "engine/Math.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace engine {

// A colour as the four bytes r, g, b, a in memory order (the layout of SDL_Color), so vertex
// colour arrays can be handed to SDL as they are.
inline uint32_t PackColorBytes(const Color& color) {
    const std::array<uint8_t, 4> bytes{
        static_cast<uint8_t>(std::clamp(color.r, 0.f, 1.f) * 255.f + 0.5f),
        static_cast<uint8_t>(std::clamp(color.g, 0.f, 1.f) * 255.f + 0.5f),
        static_cast<uint8_t>(std::clamp(color.b, 0.f, 1.f) * 255.f + 0.5f),
        static_cast<uint8_t>(std::clamp(color.a, 0.f, 1.f) * 255.f + 0.5f)};
    uint32_t packed = 0;
    std::memcpy(&packed, bytes.data(), sizeof packed);
    return packed;
}

}  // namespace engine
