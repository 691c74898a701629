/*
 * Reads stored settings and repairs those that break their rule: a value of the wrong type or out
 * of range is logged, overwritten with the fallback and returned as the fallback. A missing key
 * gives the fallback without being written, except in CreateIfMissing. CheckStoredValues runs the
 * same reads over a fixed set of keys for their repairs alone, and ReadPlayerName adds a check of
 * the text on top of ReadString.
 */
#include "app/PrefsKeys.h"

#include "engine/Prefs.h"
#include "engine/Utf8.h"

#include <spdlog/spdlog.h>

#include <optional>

namespace prefskeys {

namespace {

// A stored int reads the same whatever default is asked for; text or a missing key does not.
bool HoldsInt(const engine::Prefs& prefs, std::string_view name) {
    return prefs.GetInt(name, 0) == prefs.GetInt(name, 1);
}

}  // namespace

std::string IntKeyFamily::Name(int n) const {
    return std::string(prefix) + std::to_string(n);
}

// Leaves an existing value alone even when it breaks the rule; ReadInt is what repairs it.
void CreateIfMissing(engine::Prefs& prefs, std::string_view name, const IntRule& rule) {
    if (!prefs.HasKey(name)) {
        prefs.SetInt(name, rule.fallback);
    }
}

int ReadInt(engine::Prefs& prefs, std::string_view name, const IntRule& rule) {
    if (!prefs.HasKey(name)) {
        return rule.fallback;
    }
    // Comes before the range test because GetInt answers text with the default it was given, which
    // could pass for a stored number.
    if (!HoldsInt(prefs, name)) {
        spdlog::warn("Prefs: \"{}\" holds text where a number belongs; using {}", name,
                     rule.fallback);
        prefs.SetInt(name, rule.fallback);
        return rule.fallback;
    }
    const int value = prefs.GetInt(name);
    // Both bounds are allowed: with a rule of 0 to 6, a stored 6 is kept and a 7 becomes the
    // fallback.
    if (value < rule.min || value > rule.max) {
        spdlog::warn("Prefs: \"{}\" = {} is outside {} to {}; using {}", name, value, rule.min,
                     rule.max, rule.fallback);
        prefs.SetInt(name, rule.fallback);
        return rule.fallback;
    }
    return value;
}

void CheckStoredValues(engine::Prefs& prefs) {
    for (const IntKey& key : kControllerKeys) {
        ReadInt(prefs, key);
    }
    for (const IntKeyFamily* family : {&kBirdBought, &kBallBought}) {
        for (int n = 0; n < family->count; ++n) {
            ReadInt(prefs, family->Name(n), family->Rule(n));
        }
    }
    for (const IntKey& key :
         {kLevel, kPrivacyPolicy, kCurrentAgentUnlocked, kCurrentAgentSelected, kRewardLikeUs,
          kRewardFollowUs, kRewardMoreGames, kRewardRateUs, kRewardSubscribe, kRewardFollowTwitch,
          kRewardsShare, kUpdateVersion3, kFollowUs, kRateUs}) {
        ReadInt(prefs, key);
    }
    if (prefs.HasKey(kRewardDaily.name)) {
        ReadString(prefs, kRewardDaily, "");
    }
}

bool IsPlayerName(std::string_view name) {
    // The last test also refuses an empty name, since it finds no character other than a space in
    // it.
    const std::optional<size_t> length = engine::utf8::PrintableLength(name);
    return length && *length <= kPlayerNameLength &&
           name.find_first_not_of(' ') != std::string_view::npos;
}

std::string ReadPlayerName(engine::Prefs& prefs) {
    if (!prefs.HasKey(kSettingPlayerName.name)) {
        return std::string(kDefaultPlayerName);
    }
    // A stored number has already been replaced by the default name here, so the check below
    // judges text alone.
    const std::string stored = ReadString(prefs, kSettingPlayerName, kDefaultPlayerName);
    if (IsPlayerName(stored)) {
        return stored;
    }
    spdlog::warn("Prefs: \"{}\" is not a name of 1 to {} printable characters; using \"{}\"",
                 kSettingPlayerName.name, kPlayerNameLength, kDefaultPlayerName);
    prefs.SetString(kSettingPlayerName.name, kDefaultPlayerName);
    return std::string(kDefaultPlayerName);
}

std::string ReadString(engine::Prefs& prefs, const StringKey& key, std::string_view fallback) {
    if (prefs.HasKey(key.name) && HoldsInt(prefs, key.name)) {
        spdlog::warn("Prefs: \"{}\" holds a number where text belongs; using \"{}\"", key.name,
                     fallback);
        prefs.SetString(key.name, fallback);
        return std::string(fallback);
    }
    return prefs.GetString(key.name, fallback);
}

}  // namespace prefskeys
