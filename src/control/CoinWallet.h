#pragma once

namespace engine {
class Prefs;
}

// The player's coins: the balance to spend, never outside 0..INT_MAX, and the coins on hold,
// paid on screen for a roulette spin whose skin is not accepted yet. The store keeps the
// balance with the hold added back, so a spin cut short by a quit costs nothing; every change
// is written to the store the wallet was loaded from.
class CoinWallet {
public:
    // Reads the stored balance and keeps `prefs` for the saves that follow.
    void Load(engine::Prefs& prefs);

    int Balance() const { return m_currentHits; }
    bool CanPay(int price) const { return price >= 0 && price <= m_currentHits; }
    // Takes `price` from the balance; a negative price or one above the balance is refused
    // whole: nothing is taken and the answer is false.
    bool Pay(int price);
    // Pays as Pay does, the coins kept on hold until SpendHold().
    bool PayOnHold(int price);
    // The coins on hold are spent for good.
    void SpendHold();
    // Adds `coins` (a negative gain takes away), stopping at 0 and at INT_MAX.
    void Gain(int coins);

private:
    // Pay without the save: false, with a warning and nothing taken, when it cannot pay.
    bool Take(int price);
    // A wallet not loaded yet keeps its changes in memory only.
    void Save() const;

    engine::Prefs* m_prefs = nullptr;
    int m_currentHits = 0;
    int m_coinsOnHold = 0;
};
