// A store is input: a damaged or edited save file must never stop the game. Each stored key of
// a played store is given hostile values (negative, past the end of its list, the int limits,
// text where a number belongs), then the real scene starts and the bot plays it for a while.
#include "JumpGameFixture.h"

#include "app/PrefsKeys.h"
#include "control/GameScene.h"
#include "scene/ModeRoster.h"
#include "shop/HomeShopScene.h"

#include <climits>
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
    for (const IntKeyFamily* family : {&kBirdBought, &kBallBought}) {
        for (int n = 0; n < family->count; ++n) {
            keys.push_back({family->Name(n), family->Rule(n)});
        }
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

struct HostileValue {
    const char* label;
    std::variant<int, std::string> value;
};

const HostileValue kHostileValues[] = {
    {"negative", -7},
    {"past_the_agents", 8},
    {"far_past_every_list", 1000},
    {"int_minimum", INT_MIN},
    {"int_maximum", INT_MAX},
    {"text", std::string("12")},
    {"empty_text", std::string()},
};

class HostileStoreTest : public JumpGameTest, public ::testing::WithParamInterface<HostileValue> {
protected:
    // Gives every key of the stopped game's store the value.
    void StoreEverywhere(const std::variant<int, std::string>& value) {
        auto prefs = engine::Prefs::Open(dataDir() / "prefs.db");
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
        const int agents = int(game.m_listAgents.size());
        if (key.name == prefskeys::kCurrentAgentSelected.name) {
            return key.rule.Below(agents);
        }
        if (key.name == prefskeys::kCurrentAgentUnlocked.name) {
            return key.rule.Below(agents + 1);
        }
        if (key.name == prefskeys::kCurrentBird.name && !game.m_listShopBirds.empty()) {
            return key.rule.Below(int(game.m_listShopBirds.size()));
        }
        return key.rule;
    }
};

TEST_P(HostileStoreTest, TheGameStartsAndPlaysOnWithEveryKeyInItsRange) {
    AcceptPrivacyAndPlay();
    Stop();
    StoreEverywhere(GetParam().value);
    Start();
    EnableAutoplay(host());
    // Long enough for taps, failures, the home screen's agent list and the coin bar.
    host().Step(600);

    ASSERT_NE(GameScene::instance, nullptr);
    ASSERT_TRUE(GameScene::instance->enabled());
    ASSERT_NE(HomeShopScene::instance, nullptr);
    for (const char* counter : {"textTries2", "textScore"}) {
        const std::string text = Text(counter);
        EXPECT_FALSE(text.empty() || (text.front() == '-' && text != "-1"))
            << counter << ": " << text;
    }
    const Answer stored = Prefs();
    const auto lines = engine::LogCapture::Instance().Peek();
    for (const StoredKey& key : StoredKeys()) {
        SCOPED_TRACE(key.name);
        if (key.rule.min != INT_MIN) {
            ASSERT_TRUE(stored.contains(key.name));
            ASSERT_TRUE(stored[key.name].is_number_integer()) << stored[key.name];
            const int value = stored[key.name];
            const prefskeys::IntRule rule = SceneRule(key);
            EXPECT_GE(value, rule.min);
            EXPECT_LE(value, rule.max);
        }
        const auto warnings = std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.starts_with("Prefs: \"" + key.name + "\"");
        });
        EXPECT_LE(warnings, 1);
    }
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
