#pragma once

#include <string>
#include <utility>

// One game of the arcade: its application id, the display key that also names its icon,
// whether it is installed, and its tag (0 featured, 1 and above a badge, 3 not available).
struct OrvocadeData {
    OrvocadeData() = default;
    OrvocadeData(std::string bundleId, std::string gameName, bool installed, int tag)
        : BundleId(std::move(bundleId)),
          GameName(std::move(gameName)),
          isInstalled(installed),
          Tag(tag) {}

    std::string BundleId;
    std::string GameName;
    bool isInstalled = false;
    int Tag = 0;
};
