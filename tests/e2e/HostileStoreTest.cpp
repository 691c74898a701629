// A store is input: a damaged or edited save file must never stop the game. Each stored key of
// a played store is given hostile values (negative, past the end of its list, the int limits,
// beyond the int range, text where a number belongs, dates no clock reads), then the real scene
// starts and goes through every screen (the agents, the skin shop, the gift, the roulette, the
// unlock screen) and every mode. One start per value gives it to every key at once: each key
// is read by its own code, so a fault of one key still shows.
#include "JumpGameFixture.h"

#include "app/PrefsKeys.h"
#include "control/GameScene.h"
#include "engine/SqliteDatabase.h"
#include "scene/ModeRoster.h"
#include "scene/SkinRoster.h"
#include "shop/BirdOwnership.h"
#include "shop/HomeShopScene.h"
#include "shop/RewardDate.h"
#include "support/ScreenTour.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <random>
#include <variant>
#include <vector>

namespace {

struct StoredKey {
    std::string name;
    prefskeys::IntRule rule;
};

// Every integer key of a played store with the values the game accepts in it.
std::vector<StoredKey> StoredKeys() {
    using namespace prefskeys;
    std::vector<StoredKey> keys;
    for (const IntKey& key : kControllerKeys) {
        keys.push_back({std::string(key.name), key.rule});
    }
    // Every skin's key: the agents' are created at the first start, the others when bought.
    for (int n = 0; n < int(scene::skins::kSkins.size()); ++n) {
        keys.push_back({kBirdBought.Name(n), kBirdBought.Rule(n)});
    }
    for (int n = 0; n < kBallBought.count; ++n) {
        keys.push_back({kBallBought.Name(n), kBallBought.Rule(n)});
    }
    for (const scene::RosterMode& mode : scene::kModeRoster) {
        keys.push_back({kAttemptsByMode.Name(mode.number), kAttemptsByMode.Rule(mode.number)});
        keys.push_back({mode.saveName(), ModeLevelRule(mode.number)});
    }
    for (const IntKey& key :
         {kLevel, kPrivacyPolicy, kCurrentAgentUnlocked, kCurrentAgentSelected, kRewardLikeUs,
          kRewardFollowUs, kRewardMoreGames, kRewardRateUs, kRewardSubscribe, kRewardFollowTwitch,
          kRewardsShare, kUpdateVersion3, kFollowUs, kRateUs}) {
        keys.push_back({std::string(key.name), key.rule});
    }
    // The reward clock's base is text: any number there is just as hostile.
    keys.push_back({std::string(kRewardDaily.name), {INT_MIN, INT_MIN, INT_MAX}});
    return keys;
}

// An int the store API can write, text, or an integer only the file can hold.
using Hostile = std::variant<int, std::string, int64_t>;

struct HostileValue {
    const char* label;
    Hostile value;
};

const HostileValue kHostileValues[] = {
    {"negative", -7},
    {"past_the_agents", 8},
    {"far_past_every_list", 1000},
    {"int_minimum", INT_MIN},
    {"int_maximum", INT_MAX},
    {"one_past_the_int_range", int64_t{INT_MAX} + 1},
    {"int64_maximum", INT64_MAX},
    {"text", std::string("12")},
    {"empty_text", std::string()},
    {"date_of_year_one", std::string("0001-01-01 00:00:00")},
    {"date_of_year_9999", std::string("9999-12-31 23:59:59")},
};

class HostileStoreTest : public JumpGameTest, public ::testing::WithParamInterface<HostileValue> {
protected:
    // Gives every key of the stopped game's store the value.
    void StoreEverywhere(const Hostile& value) {
        const std::filesystem::path file = dataDir() / "prefs.db";
        if (const int64_t* wide = std::get_if<int64_t>(&value)) {
            const engine::SqliteDatabase::Messages messages{"Test", "", ""};
            ASSERT_TRUE(
                engine::SqliteDatabase::Open(file, messages, {}, [&](engine::SqliteDatabase& db) {
                    for (const StoredKey& key : StoredKeys()) {
                        const std::string sql =
                            "INSERT OR REPLACE INTO prefs (key, value) VALUES ('" + key.name +
                            "', " + std::to_string(*wide) + ")";
                        if (!db.Execute(sql.c_str())) {
                            return false;
                        }
                    }
                    return true;
                }));
            return;
        }
        auto prefs = engine::Prefs::Open(file);
        for (const StoredKey& key : StoredKeys()) {
            if (const int* number = std::get_if<int>(&value)) {
                prefs->SetInt(key.name, *number);
            } else {
                prefs->SetString(key.name, std::get<std::string>(value));
            }
        }
        ASSERT_TRUE(prefs->Save());
    }

    // The range the scene itself allows: index keys stop at the end of their list.
    static prefskeys::IntRule SceneRule(const StoredKey& key) {
        const GameScene& game = *GameScene::instance;
        const int agents = int(game.shop().m_listAgents.size());
        if (key.name == prefskeys::kCurrentAgentSelected.name) {
            return key.rule.Below(agents);
        }
        if (key.name == prefskeys::kCurrentAgentUnlocked.name) {
            return key.rule.Below(agents + 1);
        }
        if (key.name == prefskeys::kCurrentBird.name && !game.shop().m_listShopBirds.empty()) {
            return key.rule.Below(int(game.shop().m_listShopBirds.size()));
        }
        if (key.name == prefskeys::kMode.name) {
            return key.rule.Below(int(game.modes().m_listGamesceneInstance.size()));
        }
        if (key.name == prefskeys::kCurrentUnlockedBird.name) {
            return key.rule.Below(int(game.shop().m_listToRandomUnlock.size()));
        }
        return key.rule;
    }
};

TEST_P(HostileStoreTest, TheGameGoesThroughEveryScreenAndModeWithEveryKeyInItsRange) {
    AcceptPrivacyAndPlay();
    Stop();
    StoreEverywhere(GetParam().value);
    Start();
    ASSERT_NE(GameScene::instance, nullptr);
    ASSERT_TRUE(GameScene::instance->enabled());
    ASSERT_NE(HomeShopScene::instance, nullptr);
    // A purchase count past the price list (the player bought every priced skin) hides the skin
    // offers.
    const bool skinsPriced = GameScene::instance->HasShopPrice();
    // Long enough in the jump mode for taps, failures, the home screen and the coin bar.
    support::TourEveryScreenAndMode(host(), 240, 600);

    ASSERT_TRUE(GameScene::instance->enabled());
    // The tour took every offer to its end: every agent bought, then a skin from the gift, one
    // from the roulette and one from the unlock screen.
    const GameScene& game = *GameScene::instance;
    const int agents = int(game.shop().m_listAgents.size());
    const BirdOwnership owned(host().prefs());
    EXPECT_EQ(HomeShopScene::instance->GetCurrentAgentUnlocked(), agents);
    EXPECT_EQ(owned.FirstUnowned(agents), agents);
    EXPECT_EQ(owned.CountBought(int(game.shop().m_listShopBirds.size())),
              agents + (skinsPriced ? 3 : 0));
    for (const char* counter : {"textTries2", "textScore"}) {
        const std::string text = Text(counter);
        EXPECT_FALSE(text.empty() || (text.front() == '-' && text != "-1"))
            << counter << ": " << text;
    }
    const Answer stored = Prefs();
    const auto lines = engine::LogCapture::Instance().Peek();
    const bool beyondInt = std::holds_alternative<int64_t>(GetParam().value);
    for (const StoredKey& key : StoredKeys()) {
        SCOPED_TRACE(key.name);
        const auto warnings = std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.starts_with("Prefs: \"" + key.name + "\"");
        });
        EXPECT_LE(warnings, 1);
        if (key.rule.min == INT_MIN) {
            continue;
        }
        // A number beyond the int range reads as missing: a key the game never writes stays so.
        if (beyondInt && !stored.contains(key.name)) {
            continue;
        }
        ASSERT_TRUE(stored.contains(key.name));
        ASSERT_TRUE(stored[key.name].is_number_integer()) << stored[key.name];
        const int value = stored[key.name];
        const prefskeys::IntRule rule = SceneRule(key);
        EXPECT_GE(value, rule.min);
        EXPECT_LE(value, rule.max);
    }
    // The rewards' clock base is a date the clock can have read.
    ASSERT_TRUE(stored[std::string(prefskeys::kRewardDaily.name)].is_string());
    const std::string firstStart = stored[std::string(prefskeys::kRewardDaily.name)];
    const auto date = RewardDate::Parse(firstStart);
    ASSERT_TRUE(date) << firstStart;
    EXPECT_GE(*date, std::chrono::local_days(std::chrono::year(1970) / 1 / 1)) << firstStart;
    EXPECT_LT(*date, std::chrono::local_days(std::chrono::year(9999) / 1 / 1)) << firstStart;
}

INSTANTIATE_TEST_SUITE_P(EveryKey, HostileStoreTest, ::testing::ValuesIn(kHostileValues),
                         [](const auto& info) { return std::string(info.param.label); });

// One flipped byte anywhere in a played store: the store opens, or is moved aside as damaged,
// and the game plays on either way.
TEST_F(JumpGameTest, AFlippedByteOfAPlayedStoreNeverStopsTheGame) {
    AcceptPrivacyAndPlay();
    EnableAutoplay(host());
    host().Step(1200);
    Stop();
    const std::filesystem::path file = dataDir() / "prefs.db";
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> played((std::istreambuf_iterator<char>(in)), {});
    in.close();
    ASSERT_GE(played.size(), 4096u);
    // Bytes drawn over the whole file, most of them from the record area at the end of each
    // page, where the keys and values are.
    constexpr size_t kPage = 4096;
    constexpr int kFlips = 40;
    std::mt19937 draw(5);
    for (int flip = 0; flip < kFlips; ++flip) {
        const size_t page = draw() % (played.size() / kPage);
        const size_t offset = flip % 4 == 0 ? draw() % kPage : kPage - 1 - draw() % 1024;
        const size_t at = page * kPage + offset;
        SCOPED_TRACE("byte " + std::to_string(at));
        std::vector<char> damaged = played;
        damaged[at] = char(damaged[at] ^ 0x5a);
        std::filesystem::remove_all(dataDir());
        std::filesystem::create_directories(dataDir());
        std::ofstream(file, std::ios::binary)
            .write(damaged.data(), std::streamsize(damaged.size()));
        Start();
        host().Step(120);
        ASSERT_NE(GameScene::instance, nullptr);
        ASSERT_TRUE(GameScene::instance->enabled());
        Stop();
    }
}

}  // namespace
