/*
 * Keeps the coin balance in memory and writes it through to the prefs after each successful
 * change.
 */
#include "control/CoinWallet.h"

#include "app/PrefsKeys.h"
#include "engine/Prefs.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

void CoinWallet::Load(engine::Prefs& prefs) {
    m_prefs = &prefs;
    m_currentHits = prefskeys::ReadInt(prefs, prefskeys::kHit);
    // The stored figure already includes coins that were on hold, so the hold restarts empty.
    m_coinsOnHold = 0;
}

bool CoinWallet::Pay(int price) {
    if (!Take(price)) {
        return false;
    }
    Save();
    return true;
}

bool CoinWallet::PayOnHold(int price) {
    if (!Take(price)) {
        return false;
    }
    // Paying 30 of 100 leaves a balance of 70 with 30 held, and 100 is stored until SpendHold.
    m_coinsOnHold += price;
    Save();
    return true;
}

bool CoinWallet::Take(int price) {
    if (!CanPay(price)) {
        spdlog::warn("CoinWallet: {} coins cannot be paid from {}; nothing is taken", price,
                     m_currentHits);
        return false;
    }
    m_currentHits -= price;
    return true;
}

void CoinWallet::SpendHold() {
    m_coinsOnHold = 0;
    Save();
}

void CoinWallet::Gain(int coins) {
    // The wider type keeps the sum from overflowing before it is clamped.
    const long long total = static_cast<long long>(m_currentHits) + coins;
    m_currentHits =
        static_cast<int>(std::clamp<long long>(total, 0, std::numeric_limits<int>::max()));
    Save();
}

void CoinWallet::Save() const {
    if (m_prefs) {
        m_prefs->SetInt(prefskeys::kHit.name,
                        prefskeys::SaturatingAdd(m_currentHits, m_coinsOnHold));
    }
}
