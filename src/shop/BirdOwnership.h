#pragma once

#include <string>

namespace engine {
class Prefs;
}

// Which skins and agents the player owns. Both share one index space: owning index n (a skin
// bought in the shop, or agent n bought on the home screen) sets the key "birdbought" + n, so
// buying agent 3 also gives skin 3.
class BirdOwnership {
public:
    explicit BirdOwnership(engine::Prefs& prefs) : m_prefs(prefs) {}

    // "birdbought" followed by the index in decimal, no leading zeros.
    static std::string Key(int index);

    bool IsOwned(int index) const;
    void Own(int index);
    // Indices below `count` owned by a plain purchase (key value exactly 1).
    int CountBought(int count) const;

private:
    engine::Prefs& m_prefs;
};
