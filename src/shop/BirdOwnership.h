#pragma once

#include <string>

namespace engine {
class Prefs;
}

// Which skins and agents the player owns, the one place both are read from. Both share one
// index space: owning index n (a skin bought or won in the shop, or agent n bought on the home
// screen) sets the key "birdbought" + n, so buying agent 3 also gives skin 3 and winning skin 3
// gives agent 3. A stored value other than 0 or 1 (an edited or damaged store) logs one warning
// and reads as the key's default.
class BirdOwnership {
public:
    explicit BirdOwnership(engine::Prefs& prefs) : m_prefs(prefs) {}

    // "birdbought" followed by the index in decimal, no leading zeros.
    static std::string Key(int index);

    bool IsOwned(int index) const;
    void Own(int index);
    // Indices below `count` that are owned.
    int CountBought(int count) const;
    // The first index below `count` that is not owned; `count` when every one is.
    int FirstUnowned(int count) const;

private:
    engine::Prefs& m_prefs;
};
