#pragma once

#include "engine/HostSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// How a rewarded video ended.
enum class ShowResult { Failed, Skipped, Finished };

// The advertising networks: banners and interstitials by ad unit id, and rewarded videos by
// placement name. Handles are positive numbers; callbacks come on the main thread.
class AdNetwork : public HostSystem {
public:
    // A full-width banner at the bottom of the screen, loading at once.
    virtual int CreateBanner(const std::string& unitId) = 0;
    virtual void DestroyBanner(int banner) = 0;
    // An interstitial that starts loading at once.
    virtual int LoadInterstitial(const std::string& unitId,
                                 const std::vector<std::string>& testDevices) = 0;
    virtual bool IsLoaded(int interstitial) const = 0;
    virtual void ShowInterstitial(int interstitial) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void ShowRewarded(const std::string& placement,
                              std::function<void(ShowResult)> done) = 0;
};

}  // namespace engine
