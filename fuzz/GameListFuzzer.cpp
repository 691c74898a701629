// libFuzzer target: the arcade game list loader on any bytes, loaded the way the arcade and the
// house adverts load it (a text resource of the host, the app's own id). It must never crash,
// hang or read out of bounds; whatever it accepts keeps the documented limits, and a list it
// refuses gives an empty catalog with exactly one error line.
#include "FuzzLog.h"

#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/platform/Validation.h"
#include "platformservices/HouseAdCatalog.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

engine::Host& TheHost() {
    static engine::Host host;
    return host;
}

bool Fits(const std::string& text) {
    return text.size() <= platformservices::HouseAdCatalog::kMaxTextBytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    TheHost();
    QuietGameLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platformservices::HouseAdCatalog;
    engine::Host& host = TheHost();
    const std::string ownId(host.platform().applicationId());
    host.resources().AddText(std::string(HouseAdCatalog::kResourcePath),
                             std::string(reinterpret_cast<const char*>(data), size));
    size_t unavailableGames = 0;
    size_t skippingSize = 0;
    for (const auto unavailable :
         {HouseAdCatalog::Unavailable::Skip, HouseAdCatalog::Unavailable::Keep}) {
        engine::LogCapture::Instance().Clear();
        const HouseAdCatalog catalog = HouseAdCatalog::Load(
            host.resources(), HouseAdCatalog::kResourcePath, ownId, unavailable);
        if (!catalog.readable() &&
            (!catalog.empty() || engine::LogCapture::Instance().Drain().size() != 1)) {
            std::abort();
        }
        if (catalog.size() > catalog.listLength() ||
            catalog.listLength() > HouseAdCatalog::kMaxEntries ||
            !engine::platform::IsValidHttpUrl(catalog.storePageHost())) {
            std::abort();
        }
        for (const HouseAdCatalog::Game& game : catalog.games()) {
            if (game.bundleId == ownId || !engine::platform::IsValidBundleId(game.bundleId) ||
                game.gameName.empty() || game.title.empty() || !Fits(game.bundleId) ||
                !Fits(game.gameName) || !Fits(game.title) || !Fits(game.description)) {
                std::abort();
            }
            if (game.tag == HouseAdCatalog::kTagNotAvailable) {
                if (unavailable == HouseAdCatalog::Unavailable::Skip) {
                    std::abort();
                }
                ++unavailableGames;
            }
        }
        // Keeping the unavailable games adds them and nothing else.
        if (unavailable == HouseAdCatalog::Unavailable::Skip) {
            skippingSize = catalog.size();
        } else if (catalog.size() != skippingSize + unavailableGames) {
            std::abort();
        }
    }
    return 0;
}
