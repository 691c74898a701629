#pragma once

#include <array>
#include <climits>
#include <string>
#include <string_view>

namespace engine {
class Prefs;
}

// Every key the game keeps in the prefs store, named once, with its default and the values it
// may hold. A stored value is input like any other (a damaged or edited save file): it is read
// through its rule, and a value the rule refuses logs one warning and is replaced by the
// default. Counters kept under these keys saturate instead of overflowing.
namespace prefskeys {

inline constexpr int kNoLimit = INT_MAX;

// The default of a key (created when missing where the game says so, and the fallback for a
// stored value it refuses) and the closed range of values it accepts.
struct IntRule {
    int fallback = 0;
    int min = 0;
    int max = kNoLimit;

    // The same rule with a tighter upper end, for an index into a list of `count` entries.
    constexpr IntRule Below(int count) const {
        return {fallback, min, count - 1 < max ? count - 1 : max};
    }
};

struct IntKey {
    std::string_view name;
    IntRule rule;
};

// A family of keys: the prefix followed by a decimal index without leading zeros, n = 0 to
// count - 1 (birdbought0 .. birdbought7). A count of 0 means as many as the scene has (one
// per mode).
struct IntKeyFamily {
    std::string_view prefix;
    int count;
    IntRule first;
    IntRule rest;

    std::string Name(int n) const;
    constexpr IntRule Rule(int n) const { return n == 0 ? first : rest; }
};

struct StringKey {
    std::string_view name;
};

// Created at controller creation when missing.
inline constexpr IntKey kHit{"Hit", {}};
inline constexpr IntKey kMode{"Mode", {}};
inline constexpr IntKey kCurrentBird{"currentBird", {}};
inline constexpr IntKey kCurrentPurchaseCount{"currentPurchaseCount", {}};
inline constexpr IntKey kAttempts{"attempts", {}};
inline constexpr IntKey kAchievementOneTries{"achievement_onetries", {}};
inline constexpr IntKey kAchievementLevel{"achievement_level", {}};
inline constexpr IntKey kAchievementLevelCount{"achievement_level_count", {}};
inline constexpr IntKey kCurrentUnlockedBird{"currentUnlockedBird", {}};
inline constexpr std::array<IntKey, 9> kControllerKeys = {kHit,
                                                          kMode,
                                                          kCurrentBird,
                                                          kCurrentPurchaseCount,
                                                          kAttempts,
                                                          kAchievementOneTries,
                                                          kAchievementLevel,
                                                          kAchievementLevelCount,
                                                          kCurrentUnlockedBird};

// Ownership of skins and agents (they share the index space) and of balls: 1 owned, 0 not.
inline constexpr IntKeyFamily kBirdBought{"birdbought", 8, {1, 0, 1}, {0, 0, 1}};
inline constexpr IntKeyFamily kBallBought{"ballbought", 10, {1, 0, 1}, {0, 0, 1}};

// Created when the controller first becomes active.
inline constexpr IntKey kLevel{"Level", {1, INT_MIN, kNoLimit}};
// Tries since the last success, one key per mode.
inline constexpr IntKeyFamily kAttemptsByMode{"Attempts", 0, {}, {}};
// The level a mode reached, stored under the mode's save name. -1 is the first tutorial
// attempt of the first mode, which starts there; the other modes read 0 while missing.
inline constexpr IntRule ModeLevelRule(int mode) {
    return {mode == 0 ? -1 : 0, -1, kNoLimit};
}
// Present once the privacy notice was accepted; only its presence is read.
inline constexpr IntKey kPrivacyPolicy{"PrivacyPolicy", {1, INT_MIN, kNoLimit}};

// Created when the home screen first becomes active. The next agent to buy (every lower one is
// owned) runs up to the number of agents, every agent bought; the shown agent indexes the list.
inline constexpr IntKey kCurrentAgentUnlocked{"currentAgentUnlocked", {1, 0, kNoLimit}};
inline constexpr IntKey kCurrentAgentSelected{"currentAgentSelected", {0, 0, kNoLimit}};

// The rewards' clock base and the update numbers at which social offers were taken. The clock
// base is the first start's local time as "YYYY-MM-DD HH:MM:SS" (RewardDate).
inline constexpr StringKey kRewardDaily{"rewardDaily"};
inline constexpr IntKey kRewardLikeUs{"rewardLikeUs", {}};
inline constexpr IntKey kRewardFollowUs{"rewardFollowUs", {}};
inline constexpr IntKey kRewardMoreGames{"rewardMoreGames", {}};
inline constexpr IntKey kRewardRateUs{"rewardRateUs", {}};
inline constexpr IntKey kRewardSubscribe{"rewardSubscribe", {}};
inline constexpr IntKey kRewardFollowTwitch{"rewardFollowTwitch", {}};
inline constexpr IntKey kRewardsShare{"rewardsShare", {}};
inline constexpr IntKey kUpdateVersion3{"updateVersion3", {1, INT_MIN, kNoLimit}};

// Created by the follow and rate managers when they start.
inline constexpr IntKey kFollowUs{"followus", {}};
inline constexpr IntKey kRateUs{"rateus", {}};

// The player's settings: sound on (1) or off, reduced motion on (1) or off, and the name the
// leaderboards show, 1 to 16 printable characters of UTF-8 text that are not all blanks.
inline constexpr IntKey kSettingSound{"settingSound", {1, 0, 1}};
inline constexpr IntKey kSettingReducedMotion{"settingReducedMotion", {0, 0, 1}};
inline constexpr StringKey kSettingPlayerName{"settingPlayerName"};
inline constexpr std::string_view kDefaultPlayerName = "Player";
inline constexpr size_t kPlayerNameLength = 16;

bool IsPlayerName(std::string_view name);
// The stored name when it is one; the default when it is missing. Anything else logs one
// warning and is replaced in the store by the default, which is returned.
std::string ReadPlayerName(engine::Prefs& prefs);

// Sets the key to the rule's default when it is missing.
void CreateIfMissing(engine::Prefs& prefs, std::string_view name, const IntRule& rule);
inline void CreateIfMissing(engine::Prefs& prefs, const IntKey& key) {
    CreateIfMissing(prefs, key.name, key.rule);
}

// The stored value when the rule accepts it; the default when the key is missing. A value
// outside the range, or text where a number belongs, logs one warning and is replaced in the
// store by the default, which is returned.
int ReadInt(engine::Prefs& prefs, std::string_view name, const IntRule& rule);
inline int ReadInt(engine::Prefs& prefs, const IntKey& key) {
    return ReadInt(prefs, key.name, key.rule);
}

// The stored text; a number where text belongs logs one warning and reads as `fallback`.
std::string ReadString(engine::Prefs& prefs, const StringKey& key, std::string_view fallback);

// Reads every key of the fixed table above through its rule, so that a refused value is
// replaced by its default once, at start-up, whoever reads it later. Keys named by scene data
// (the modes' levels and tries) and indices into scene lists are checked where they are read.
void CheckStoredValues(engine::Prefs& prefs);

// a + b, held at the int limits instead of overflowing.
constexpr int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace prefskeys
