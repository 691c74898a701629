// libFuzzer target: the arcade game list loader on any bytes. It must never crash, hang or
// read out of bounds, and whatever it accepts must keep the documented limits.
#include "engine/services/HouseAdCatalog.h"

#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::HouseAdCatalog;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto unavailable :
         {HouseAdCatalog::Unavailable::Skip, HouseAdCatalog::Unavailable::Keep}) {
        const HouseAdCatalog catalog =
            HouseAdCatalog::Parse(text, "com.orvo.tumbleroost", unavailable);
        if (catalog.size() > HouseAdCatalog::kMaxEntries || catalog.size() > catalog.listLength()) {
            std::abort();
        }
        for (const HouseAdCatalog::Game& game : catalog.games()) {
            if (game.bundleId.empty() || game.gameName.empty() ||
                game.description.size() > HouseAdCatalog::kMaxTextBytes ||
                (unavailable == HouseAdCatalog::Unavailable::Skip &&
                 game.tag == HouseAdCatalog::kTagNotAvailable)) {
                std::abort();
            }
        }
    }
    return 0;
}
