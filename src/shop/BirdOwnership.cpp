/*
 * Keeps ownership as one integer preference per index: IsOwned accepts 1 or more, while
 * CountBought takes exactly 1, so a stored 2 is owned but not counted.
 */
#include "shop/BirdOwnership.h"

#include "app/PrefsKeys.h"
#include "engine/Prefs.h"

std::string BirdOwnership::Key(int index) {
    return prefskeys::kBirdBought.Name(index);
}

bool BirdOwnership::IsOwned(int index) const {
    return m_prefs.GetInt(Key(index)) >= 1;
}

void BirdOwnership::Own(int index) {
    m_prefs.SetInt(Key(index), 1);
}

int BirdOwnership::CountBought(int count) const {
    int bought = 0;
    for (int index = 0; index < count; ++index) {
        bought += m_prefs.GetInt(Key(index)) == 1 ? 1 : 0;
    }
    return bought;
}
