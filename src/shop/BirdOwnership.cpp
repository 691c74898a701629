/*
 * Reads and writes ownership straight through the preferences without caching, so separate
 * instances over one store agree.
 */
#include "shop/BirdOwnership.h"

#include "app/PrefsKeys.h"
#include "engine/Prefs.h"

std::string BirdOwnership::Key(int index) {
    return prefskeys::kBirdBought.Name(index);
}

bool BirdOwnership::IsOwned(int index) const {
    return prefskeys::ReadInt(m_prefs, Key(index), prefskeys::kBirdBought.Rule(index)) == 1;
}

void BirdOwnership::Own(int index) {
    m_prefs.SetInt(Key(index), 1);
}

int BirdOwnership::CountBought(int count) const {
    int bought = 0;
    for (int index = 0; index < count; ++index) {
        bought += IsOwned(index) ? 1 : 0;
    }
    return bought;
}

// Stops at the first gap: with 0, 1 and 3 owned and `count` 5 it returns 2, while CountBought
// returns 3.
int BirdOwnership::FirstUnowned(int count) const {
    int index = 0;
    while (index < count && IsOwned(index)) {
        ++index;
    }
    return index;
}
