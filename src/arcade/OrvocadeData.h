#pragma once

#include <string>
#include <utility>

// One game of the arcade: its application id, the display key that also names its icon,
// whether it is installed, and its tag (0 featured, 1 and above a badge, 3 not available); the
// name shown on its card is the list's title, else the display key.
struct OrvocadeData {
    OrvocadeData() = default;
    OrvocadeData(std::string bundleId, std::string gameName, bool installed, int tag)
        : BundleId(std::move(bundleId)),
          GameName(std::move(gameName)),
          isInstalled(installed),
          Tag(tag),
          Title(GameName) {}

    std::string BundleId;
    std::string GameName;
    bool isInstalled = false;
    int Tag = 0;
    std::string Title;
};
