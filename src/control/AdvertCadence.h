#pragma once

// When the next interstitial may show: the deaths counted since the last one and the seconds
// left before another is allowed.
struct AdvertCadence {
    int m_currentAds = 0;
    float m_currentAdsTime = 0.f;
};
